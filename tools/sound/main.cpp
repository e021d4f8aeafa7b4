// pzq_soundgen: renders the game's sounds into an assets folder.
//   pzq_soundgen ASSETS_DIR [NAME...]   all recipes, or those whose path contains a NAME
//   pzq_soundgen --list                 path and description of every recipe
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "recipes.hpp"
#include "sound_file.hpp"

namespace {

using pzq::sound::Recipe;

std::uint64_t seedOf(const std::string& path) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : path) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Rendering is the slow part and each recipe is independent, so it runs on all cores; the
// encoders then write the files one after another.
std::vector<pzq::sound::Sound> renderAll(const std::vector<const Recipe*>& chosen) {
  std::vector<pzq::sound::Sound> sounds(chosen.size());
  std::atomic<std::size_t> next{0};
  const unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w)
    pool.emplace_back([&] {
      for (std::size_t i = next++; i < chosen.size(); i = next++) {
        pzq::sound::Rng rng(seedOf(chosen[i]->path));
        sounds[i] = chosen[i]->make(rng);
      }
    });
  for (std::thread& t : pool) t.join();
  return sounds;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const pzq::sound::RecipeList recipes = pzq::sound::allRecipes();
  if (args.size() == 1 && args[0] == "--list") {
    for (const Recipe& r : recipes) std::cout << r.path << "\t" << r.description << "\n";
    return 0;
  }
  if (args.empty() || args[0].starts_with("-")) {
    std::cerr << "usage: pzq_soundgen ASSETS_DIR [NAME...] | --list\n";
    return 2;
  }
  const std::filesystem::path root = args[0];
  std::vector<const Recipe*> chosen;
  for (const Recipe& r : recipes) {
    const bool wanted = args.size() == 1 || std::any_of(args.begin() + 1, args.end(), [&](const std::string& n) {
                          return r.path.find(n) != std::string::npos;
                        });
    if (wanted) chosen.push_back(&r);
  }
  if (chosen.empty()) {
    std::cerr << "pzq_soundgen: no recipe matches\n";
    return 2;
  }
  try {
    const std::vector<pzq::sound::Sound> sounds = renderAll(chosen);
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      const std::filesystem::path out = root / chosen[i]->path;
      pzq::sound::writeSound(out, sounds[i]);
      std::cout << chosen[i]->path << "  " << std::filesystem::file_size(out) / 1024 << " KiB\n";
    }
  } catch (const std::exception& e) {
    std::cerr << "pzq_soundgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
