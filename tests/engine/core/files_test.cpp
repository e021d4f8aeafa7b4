/*
 * Checks the file helpers against a real folder: atomic writes, listings, resource names, cleanup
 * of leftover temporaries and the documents folder lookup. The fixture gives each of its tests a
 * fresh folder under the system's temporary directory and deletes it afterwards. Results are read
 * back through the same helpers, so a broken readText or listFolder also fails the write tests.
 * The name check touches no disk and runs without the fixture.
 */
#include "gloam/core/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace gloam {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id plus test name keeps test processes that run in parallel out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("gloam_files_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // One test takes write permission away from this folder; unless it is given back, remove_all
    // cannot delete the entries inside.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  fs::path file = dir_ / "deep" / "folder" / "save.json";
  // Neither deep nor folder exists yet, so the first write has to create them. The second text is
  // shorter, so old bytes left at the end would show.
  ASSERT_TRUE(files::writeTextAtomic(file, "[0, 1]"));
  ASSERT_TRUE(files::writeTextAtomic(file, "[0]"));
  EXPECT_EQ(files::readText(file), "[0]");
  EXPECT_EQ(files::listFolder(file.parent_path()), std::vector<std::string>{"save.json"});
}

TEST_F(FilesTest, AFolderThatCannotBeWrittenKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
  fs::path file = dir_ / "save.json";
  ASSERT_TRUE(files::writeTextAtomic(file, "[0, 2]"));
  // Read and execute stay so that the old file can still be opened; without write no new entry can
  // be made in the folder.
  fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_FALSE(files::writeTextAtomic(file, "[0]"));
  EXPECT_EQ(files::readText(file), "[0, 2]");
}

TEST_F(FilesTest, WritingOverAFolderFailsAndReportsIt) {
  fs::create_directories(dir_ / "save.json");
  EXPECT_FALSE(files::writeTextAtomic(dir_ / "save.json", "[0]"));
  // The folder save.json is not in the expected list either: listFolder leaves subfolders out.
  EXPECT_EQ(files::listFolder(dir_), std::vector<std::string>{});  // no temporary left behind
}

TEST(Files, ResourceNamesStayInsideTheRoot) {
  struct Case {
    std::string name;
    bool inside;
  };
  // Only a whole ".." component is refused, so "..hidden.png" passes. The explicit length in the
  // last row keeps the characters after the embedded null; a plain literal would end at a.png.
  const Case cases[] = {
      {"Imports/Textures/wall.png", true},
      {"Imports/Textures/..hidden.png", true},
      {"Imports/Textures/../../../../etc/passwd", false},
      {"../assets/Scenes/main.yaml", false},
      {"Imports/..", false},
      {"/etc/passwd", false},
      {"", false},
      {std::string("Imports/a.png\0/../../x", 23), false},
  };
  for (const Case& c : cases) EXPECT_EQ(files::isResourceName(c.name), c.inside) << c.name;
}

TEST_F(FilesTest, TemporariesAreCreatedExclusivelyAndStaleOnesRemoved) {
  const fs::path file = dir_ / "save.json";
  const fs::path victim = dir_ / "victim";
  ASSERT_TRUE(files::writeTextAtomic(victim, "keep"));
  fs::create_symlink(victim, dir_ / ("save.json.tmp" + std::to_string(::getpid())));
  std::string error;
  ASSERT_TRUE(files::writeTextAtomic(file, "[0]", error)) << error;
  EXPECT_EQ(files::readText(victim), "keep") << "a planted link is never written through";
  EXPECT_EQ(files::readText(file), "[0]");
  // 4194304 is above the largest process id Linux hands out: no such process is alive.
  ASSERT_TRUE(files::writeTextAtomic(dir_ / "save.json.tmp4194304", "[0, 1"));
  ASSERT_TRUE(files::writeTextAtomic(dir_ / "save.json.tmpx", "not ours"));
  // Only the name ending in a dead process id counts; "x" is no number, so that file stays.
  EXPECT_EQ(files::removeStaleTemporaries(file), 1);
  EXPECT_EQ(files::listFolder(dir_), (std::vector<std::string>{"save.json", "save.json.tmpx", "victim"}));
}

TEST_F(FilesTest, ReadingAndListingMissingThingsGivesEmptyResults) {
  EXPECT_FALSE(files::readText(dir_ / "missing"));
  EXPECT_TRUE(files::listFolder(dir_ / "missing").empty());
  EXPECT_FALSE(files::exists(dir_ / "missing"));
}

TEST_F(FilesTest, DocumentsFolderFollowsXdgThenFallsBack) {
  const char* oldHome = std::getenv("HOME");
  // Copied before setenv runs, because that call may invalidate the pointer from getenv.
  std::string keepHome = oldHome ? oldHome : "";
  ::setenv("HOME", dir_.c_str(), 1);
  ::unsetenv("XDG_DOCUMENTS_DIR");
  ::setenv("XDG_CONFIG_HOME", (dir_ / "config").c_str(), 1);
  EXPECT_EQ(files::documentsDir(), dir_ / "Documents");
  // $HOME is stored literally here and has to be expanded with the HOME set above.
  ASSERT_TRUE(files::writeTextAtomic(dir_ / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"));
  EXPECT_EQ(files::documentsDir(), dir_ / "Dokumente");
  ::setenv("HOME", keepHome.c_str(), 1);
  ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace gloam
