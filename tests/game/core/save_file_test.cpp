#include "game/core/save_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "game/core/global.h"
#include "gloam/core/files.h"
#include "tests/support/tree_fixture.h"

namespace pzq {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("pzq-save-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }
  fs::path folder;
};

TEST_F(SaveFileTest, RecordSurvivesAWriteAndARead) {
  SaveFile file(folder / "save.json");
  ASSERT_TRUE(file.write({0, 3, 99, 98}));
  EXPECT_EQ(gloam::files::readText(file.path()).value(), "[0, 3, 99, 98]");
  EXPECT_EQ(file.load(), (EndingRecord{0, 3, 99, 98}));
}

TEST_F(SaveFileTest, MissingBrokenOrHugeFilesGiveTheEmptyRecord) {
  EXPECT_EQ(SaveFile(folder / "missing.json").load(), emptyRecord());
  SaveFile broken(folder / "broken.json");
  ASSERT_TRUE(gloam::files::writeTextAtomic(broken.path(), "[0, 3"));
  EXPECT_EQ(broken.load(), emptyRecord());
  SaveFile huge(folder / "huge.json");
  ASSERT_TRUE(gloam::files::writeTextAtomic(huge.path(), std::string(1 << 20, ' ') + "[0, 3]"));
  EXPECT_EQ(huge.load(), emptyRecord());
  EXPECT_EQ(SaveFile(folder).load(), emptyRecord()) << "a folder is not a save file";
}

TEST_F(SaveFileTest, AFolderThatCannotHoldTheFileFailsQuietly) {
  std::ofstream(folder / "blocker") << "";
  EXPECT_FALSE(SaveFile(folder / "blocker" / "save.json").write({0, 1}));
}

// Global's part: setEnd records and writes, a second game keeps the run's settings and record.
TEST_F(SaveFileTest, GlobalRecordsEndingsAndRestartsGamesWithoutLosingTheRun) {
  gloam::testing::TreeFixture fixture;
  auto owned = std::make_unique<Global>();
  owned->setName("Global");
  auto* global = static_cast<Global*>(fixture.tree.root().addChild(std::move(owned)));
  global->setSavePath(folder / "save.json");
  global->loadData();
  EXPECT_EQ(global->totalEndings, emptyRecord());

  global->sensitivity = 0.8;
  global->afterLag = true;
  global->Task = "Home";
  global->murderFound = true;
  global->audioDistort = true;
  global->end = 3;
  global->setEnd();
  EXPECT_EQ(gloam::files::readText(folder / "save.json").value(), "[0, 3, 99]");

  global->reStart();
  EXPECT_TRUE(global->Task.isNil());
  EXPECT_TRUE(global->end.isNil());
  EXPECT_FALSE(global->murderFound);
  EXPECT_FALSE(global->audioDistort);
  EXPECT_EQ(global->sensitivity, 0.8);
  EXPECT_TRUE(global->afterLag);
  EXPECT_EQ(global->totalEndings, (EndingRecord{0, 3, 99}));

  // No ending code in `end`: nothing is added, but the file is still written whole.
  fs::remove(folder / "save.json");
  global->setEnd();
  EXPECT_EQ(gloam::files::readText(folder / "save.json").value(), "[0, 3, 99]");
}

}  // namespace
}  // namespace pzq
