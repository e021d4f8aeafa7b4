// gloam_textcheck: checks that every text in the scene files and text tables draws with real
// glyphs in the game's font (the one its assets name in texts/font.yaml).
// Usage: gloam_textcheck [--font FAMILY] ASSETS_FOLDER: checks Scenes/ and texts/ below it.
// Prints each missing character with the file, node and property that hold it; exits 1 if any.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "gloam/core/files.h"
#include "gloam/ui/font.h"
#include "gloam/ui/font_locator.h"
#include "gloam/ui/glyph_check.h"

namespace fs = std::filesystem;

namespace {

struct Options {
  std::string family;  ///< empty: the assets' own choice
  fs::path assets;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--font" && i + 1 < argc)
      options.family = argv[++i];
    else if ((!arg.empty() && arg[0] == '-') || !options.assets.empty())
      return false;
    else
      options.assets = arg;
  }
  return !options.assets.empty();
}

std::vector<fs::path> sceneFiles(const std::vector<fs::path>& folders) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& folder : folders)
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".yaml") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// Checks one file; returns the number of problems found.
int checkFile(const fs::path& file, const gloam::Font& font) {
  const auto yaml = gloam::files::readText(file);
  if (!yaml) {
    std::printf("%s: cannot read the file\n", file.c_str());
    return 1;
  }
  std::vector<gloam::SceneText> texts;
  std::string error;
  if (!gloam::collectSceneTexts(*yaml, texts, error)) {
    std::printf("%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  int problems = 0;
  for (const auto& t : texts)
    for (char32_t c : gloam::findMissingGlyphs(font, {t.text})) {
      std::printf("%s: %s: %s: no glyph for %s\n", file.c_str(), t.nodePath.c_str(), t.property.c_str(),
                  gloam::describeCodepoint(c).c_str());
      ++problems;
    }
  return problems;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--font FAMILY] ASSETS_FOLDER\n", argv[0]);
    return 2;
  }
  std::string error;
  if (options.family.empty()) {
    const std::optional<gloam::FontChoice> choice = gloam::readFontChoice(options.assets, error);
    if (!choice) {
      std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
      return 2;
    }
    options.family = choice->family;
  }
  const auto file = gloam::locateFont(options.family, "Regular", error);
  const auto font = file ? gloam::Font::open(*file, error) : nullptr;
  if (!font) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
    return 2;
  }
  int problems = 0;
  const auto files = sceneFiles({options.assets / "Scenes", options.assets / "texts"});
  for (const auto& scene : files) problems += checkFile(scene, *font);
  std::printf("%zu scene and text files checked against %s: %d characters without a glyph\n", files.size(),
              options.family.c_str(), problems);
  return problems == 0 ? 0 : 1;
}
