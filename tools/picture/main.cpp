// pzq_picturegen: paints the game's pictures into an assets folder.
//   pzq_picturegen ASSETS_DIR [--preview DIR] [NAME...]   all pictures, or those whose path
//                                                         contains a NAME; --preview also writes
//                                                         a PNG copy of each into DIR
//   pzq_picturegen --list                                 path and description of every picture
#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "pictures.hpp"

namespace {

// 32-bit FNV-1a over the bytes of the path; the unsigned product wraps by design. The loop
// variable is unsigned char so that bytes above 0x7F are not sign-extended before the xor. A
// picture's noise follows from its path, so renaming an asset repaints it.
std::uint32_t seedOf(const std::string& path) {
  std::uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const pzq::picture::PictureList pictures = pzq::picture::allPictures();
  if (args.size() == 1 && args[0] == "--list") {
    for (const auto& p : pictures) std::cout << p.path << "\t" << p.description << "\n";
    return 0;
  }
  // The folder must come first: a leading option, or --list with further words, ends here.
  if (args.empty() || args[0].starts_with("-")) {
    std::cerr << "usage: pzq_picturegen ASSETS_DIR [--preview DIR] [NAME...] | --list\n";
    return 2;
  }
  const std::filesystem::path root = args[0];
  args.erase(args.begin());
  std::filesystem::path preview;
  // Both words are erased, so what stays in args is purely name filters.
  if (auto it = std::find(args.begin(), args.end(), "--preview"); it != args.end() && it + 1 != args.end()) {
    preview = *(it + 1);
    args.erase(it, it + 2);
  }
  int made = 0;
  try {
    for (const auto& p : pictures) {
      const bool wanted = args.empty() || std::any_of(args.begin(), args.end(), [&](const std::string& n) {
                            return p.path.find(n) != std::string::npos;
                          });
      if (!wanted) continue;
      // A fresh generator per picture keeps its pixels independent of which others are selected
      // and of their order.
      pzq::picture::Noise noise(seedOf(p.path));
      const pzq::picture::Image img = p.make(noise);
      const std::filesystem::path out = root / p.path;
      if (out.extension() == ".jpg")
        img.saveJpg(out, 90);
      else
        img.savePng(out);
      // The preview comes from the canvas, not from the written JPEG, and is named by stem alone,
      // so stems must differ between folders.
      if (!preview.empty()) img.savePng(preview / (out.stem().string() + ".png"));
      // file_size throws if the output is missing, which ends in the catch below; pictures already
      // written stay.
      std::cout << p.path << "  " << img.width() << "x" << img.height() << "  "
                << std::filesystem::file_size(out) / 1024 << " KiB\n";
      ++made;
    }
  } catch (const std::exception& e) {
    std::cerr << "pzq_picturegen: " << e.what() << "\n";
    return 1;
  }
  if (made == 0) {
    std::cerr << "pzq_picturegen: no picture matches\n";
    return 2;
  }
  return 0;
}
