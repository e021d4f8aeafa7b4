/*
 * Checks that text tables load from YAML and are refused when broken. The first test loads the
 * game's own tables with the key lists its components declare, so a key missing from an asset
 * fails here. The second writes small faulty files and looks for the file name and the fault in
 * the error message.
 */
#include "game/core/text_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <span>
#include <string_view>

#include "game/menus/menu_flow.h"
#include "game/player/player_texts.h"
#include "game/story/tasks.h"
#include "game/world/world_texts.h"
#include "gloam/core/files.h"

namespace pzq {
namespace {

namespace fs = std::filesystem;

TEST(TextTable, EachTableHoldsEveryKeyItsComponentsUse) {
  struct Case {
    const char* file;
    std::span<const std::string_view> keys;
    const char* key;
    const char* text;  ///< as the game shows it, byte for byte
  };
  // The samples include line breaks, quotes and Chinese text, which show that loading leaves
  // escapes and UTF-8 bytes as they should appear.
  const Case cases[] = {
      {kMenuTextsFile, kMenuTextKeys, "backToTitle", "返回主菜单"},
      {kMenuTextsFile, kMenuTextKeys, "nextPage", "Next"},
      {kPlayerTextsFile, kPlayerTextKeys, "noTorch", "你没有手电筒!"},
      {kStoryTextsFile, kStoryTextKeys, "task2", "任务:\n点单PlimZarnQuab"},
      {kWorldTextsFile, kWorldTextKeys, "doorLocked", "Locked"},
      {kWorldTextsFile, kWorldTextKeys, "deadSwitch", "[\"Nothing happened...\"]"},
      {kWorldTextsFile, kWorldTextKeys, "notWalking", "我不想走路!"},
  };
  for (const Case& c : cases) {
    TextTable table;
    std::string error;
    ASSERT_TRUE(table.load(fs::path(PZQ_TEST_ASSETS) / c.file, c.keys, error)) << error;
    EXPECT_EQ(table.text(c.key), c.text) << c.file;
    EXPECT_EQ(table.text("noSuchKey"), "noSuchKey") << "a missing text shows its key, never nothing";
  }
}

TEST(TextTable, BrokenTablesAreRefusedWithTheFileAndTheFault) {
  // The folder carries the process id so that parallel runs do not share it. The file name is
  // fixed because the error messages are searched for it.
  const fs::path file = fs::temp_directory_path() / ("pzq-texts-" + std::to_string(::getpid())) / "menus.yaml";
  struct Case {
    const char* yaml;  ///< nullptr: no file
    const char* fault;
  };
  // The last file is valid YAML and holds "back". It is refused only because the wanted key "want"
  // has no text.
  const Case cases[] = {
      {nullptr, "cannot read the file"},          {"- just\n- a list\n", "not a map of texts"},
      {"back: [1, 2]\n", "back: not a text"},     {"back: \"unclosed\n", "menus.yaml: "},
      {"back: \"返回\"\n", "no text for 'want'"},
  };
  const std::string_view wanted[] = {"back", "want"};
  for (const Case& c : cases) {
    // Removed before each row, so the row without a file does not find one left by another row.
    fs::remove(file);
    if (c.yaml) {
      ASSERT_TRUE(gloam::files::writeTextAtomic(file, c.yaml));
    }
    TextTable table;
    std::string error;
    EXPECT_FALSE(table.load(file, wanted, error)) << (c.yaml ? c.yaml : "no file");
    // Only a part of the message is compared, which leaves the rest of its wording free.
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_NE(error.find("menus.yaml"), std::string::npos) << error;
  }
  fs::remove_all(file.parent_path());
}

}  // namespace
}  // namespace pzq
