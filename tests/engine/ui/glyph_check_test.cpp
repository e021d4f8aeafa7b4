// The glyph check finds characters a font cannot draw: a Latin-only font misses the game's
// Chinese, the game's font misses none of the texts in the scene files.
#include "gloam/ui/glyph_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include "gloam/core/files.h"
#include "gloam/ui/font.h"
#include "gloam/ui/font_locator.h"
#include "ui_test_tree.h"

namespace gloam {
namespace {

// Returns null when the font is not installed or cannot be opened, so callers have to test the
// result. The error text is dropped because a missing font is no failure here.
std::shared_ptr<Font> latinOnlyFont() {
  std::string error;
  const auto file = locateFont("DejaVu Sans", "Book", error);
  if (!file) return nullptr;
  return Font::open(*file, error);
}

// Gathers the texts of all .yaml files below the two asset folders. A file that fails to parse is
// reported by the EXPECT, but the walk goes on, so one run names each bad file. An absent folder
// makes the iterator throw.
std::vector<std::string> allSceneTexts() {
  std::vector<std::string> texts;
  for (const char* folder : {"Scenes", "texts"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::assetsRoot() / folder)) {
      if (entry.path().extension() != ".yaml") continue;
      std::vector<SceneText> found;
      std::string error;
      EXPECT_TRUE(collectSceneTexts(files::readText(entry.path()).value_or(""), found, error)) << entry.path() << error;
      for (auto& t : found) texts.push_back(std::move(t.text));
    }
  return texts;
}

TEST(GlyphCheck, ALatinOnlyFontMissesTheChineseOfTheMenu) {
  const auto wrong = latinOnlyFont();
  if (!wrong) {
    GTEST_SKIP() << "DejaVu Sans is not installed (package fonts-dejavu-core)";
  }
  // The strings are checked as one set. The eight Chinese characters are reported, while the line
  // break in the last string is not.
  const auto missing = findMissingGlyphs(*wrong, {"开始游戏", "Plim Zarn Quab", "亮度 (25)\n退出"});
  // In code point order; the Latin letters, digits and brackets are all there.
  EXPECT_EQ(missing, (std::vector<char32_t>{U'亮', U'出', U'始', U'度', U'开', U'戏', U'游', U'退'}));
}

TEST(GlyphCheck, TheGameFontDrawsEveryTextOfTheScenes) {
  const auto texts = allSceneTexts();
  // An empty list would have no missing glyphs either and let the next check pass without testing
  // anything.
  ASSERT_FALSE(texts.empty());
  EXPECT_TRUE(findMissingGlyphs(*test::gameFonts().regular, texts).empty());
  if (const auto wrong = latinOnlyFont()) {
    // A counter-check: the same texts must defeat a Latin-only font, or the check above would say
    // little.
    EXPECT_FALSE(findMissingGlyphs(*wrong, texts).empty());
  }
}

TEST(GlyphCheck, ControlCharactersAreNotLookedUp) {
  EXPECT_TRUE(findMissingGlyphs(*test::gameFonts().regular, {"一\n二\t三\r"}).empty());
}

TEST(GlyphCheck, TheGameFontIsTheSimplifiedChineseFace) {
  std::string error;
  const std::optional<FontChoice> choice = readFontChoice(test::assetsRoot(), error);
  ASSERT_TRUE(choice) << error;
  EXPECT_EQ(choice->family, "Noto Sans CJK SC");
  EXPECT_EQ(choice->package, "fonts-noto-cjk");
  const auto file = locateFont(choice->family, "Regular", error);
  ASSERT_TRUE(file) << error;
  // Font matching can answer with another family, so the family of the file found is compared with
  // the one asked for.
  EXPECT_EQ(file->family, choice->family);
  // In the collection the Simplified Chinese face is not the first (the Japanese one is).
  if (file->path.extension() == ".ttc") {
    EXPECT_GT(file->faceIndex, 0);
  }
}

TEST(FontLocator, AnAssetsFolderWithoutAFontFamilyIsNamed) {
  // The process id keeps test processes running at the same time out of each other's folders.
  const auto root = std::filesystem::temp_directory_path() / ("gloam-font-choice-" + std::to_string(::getpid()));
  std::string error;
  // Nothing exists under this root yet, so the error has to name the file that was looked for. The
  // second call finds the file but no family in it and must give a different message.
  EXPECT_FALSE(readFontChoice(root, error));
  EXPECT_NE(error.find("texts/font.yaml"), std::string::npos) << error;
  ASSERT_TRUE(files::writeTextAtomic(root / "texts" / "font.yaml", "package: fonts-none\n"));
  EXPECT_FALSE(readFontChoice(root, error));
  EXPECT_NE(error.find("no font family"), std::string::npos) << error;
  std::filesystem::remove_all(root);
}

TEST(FontFile, AMissingOrBrokenFileIsRefusedByName) {
  const auto folder = std::filesystem::temp_directory_path() / ("gloam-font-file-" + std::to_string(::getpid()));
  ASSERT_TRUE(files::writeTextAtomic(folder / "notAFont.ttf", "plain text, no font tables"));
  for (const char* name : {"missing.ttc", "notAFont.ttf"}) {
    SCOPED_TRACE(name);
    std::string error;
    // One file does not exist and the other holds plain text. Both must give a null font and an
    // error that contains the file name.
    EXPECT_EQ(Font::open(FontFile{folder / name, 0, "X"}, error), nullptr);
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
  std::filesystem::remove_all(folder);
}

TEST(FontLocator, FindsTheFacesAgainAfterFontconfigWasLetGoOnAnotherThread) {
  std::string error;
  const auto regular = locateFont("Noto Sans CJK SC", "Regular", error);
  ASSERT_TRUE(regular) << error;
  // Threads that look up and let go at once, as two trees loading their fonts side by side do.
  std::vector<std::string> found(4);
  std::vector<std::thread> threads;
  for (std::string& path : found)
    threads.emplace_back([&path] {
      // Each round looks up and then releases, so lookups keep meeting a configuration that this
      // or another thread has just let go.
      for (int round = 0; round < 5; ++round) {
        std::string lookupError;
        const auto file = locateFont("Noto Sans CJK SC", "Regular", lookupError);
        // On failure the error text takes the place of the path, so the comparison at the end
        // prints the reason.
        path = file ? file->path.string() : lookupError;
        if (!file) return;
        releaseFontConfig();
      }
    });
  // All threads are joined before the results are read. Until then each writes only its own
  // element of a vector that is never resized, so no lock is needed.
  for (std::thread& t : threads) t.join();
  for (const std::string& path : found) EXPECT_EQ(path, regular->path.string());
}

TEST(FontLocator, RefusesASubstituteForAMissingFamily) {
  std::string error;
  // Fontconfig normally offers the closest font it has for an unknown family. locateFont must turn
  // that into a failure that names the family.
  EXPECT_FALSE(locateFont("No Such Font Family", "Regular", error));
  EXPECT_NE(error.find("No Such Font Family"), std::string::npos);
}

TEST(SceneTexts, CollectsTextPropertiesAndChineseValuesWithTheirNodes) {
  const char* yaml = R"(
root:
  name: Menu
  type: Control
  children:
    - {name: Play, type: Button, props: {text: "Play", size: [10, 10]}}
    - name: Talk
      type: Node
      props: {texts: "[\"你好\", \"$|BREAK\"]", key: plain}
    - name: Popup
      instance: Scenes/popup
      overrides: {"Box/Label": {text: "退出"}}
)";
  std::vector<SceneText> texts;
  std::string error;
  ASSERT_TRUE(collectSceneTexts(yaml, texts, error)) << error;
  // Three values qualify: the text of Play, the Chinese in the texts property of Talk, and the
  // overridden text in Popup. The size list and the plain Latin value of key are left out.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].nodePath, "Menu/Play");
  EXPECT_EQ(texts[0].text, "Play");
  EXPECT_EQ(texts[1].property, "texts");
  // The path of an override is appended to that of the instancing node, so "Box/Label" under
  // Menu/Popup gives the full path.
  EXPECT_EQ(texts[2].nodePath, "Menu/Popup/Box/Label");
  EXPECT_EQ(texts[2].text, "退出");
  // The bracket is never closed, so the YAML does not parse and the call has to return false.
  EXPECT_FALSE(collectSceneTexts("root: [unclosed", texts, error));
}

}  // namespace
}  // namespace gloam
