/*
 * Plays short runs against a real save file and checks that endings survive damaged content,
 * missing rights, failed writes and a second writer. Each run loads the file, records an ending
 * and saves; the test then compares the record in memory, the file on disk, the console lines and
 * any copy kept of a damaged file. Rows that depend on permissions run in a child process, which
 * sends its outcome back through a pipe. Later tests cover temporary files and links, and Global's
 * use of the save file.
 */
#include "game/core/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/core/global.h"
#include "gloam/core/files.h"
#include "gloam/core/text_form.h"
#include "tests/support/tree_fixture.h"

namespace pzq {
namespace {

namespace fs = std::filesystem;

class SaveFileTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The process id keeps test programs that run at the same time apart. Anything an earlier
    // process left under the same name is cleared first.
    folder = fs::temp_directory_path() / ("pzq-save-test-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    std::error_code ignored;
    // A row may have made the folder read-only, and then its files could not be deleted. The error
    // code versions keep a failed cleanup from throwing.
    fs::permissions(folder, fs::perms::all, ignored);
    fs::remove_all(folder, ignored);
  }
  fs::path save() const { return folder / "save.json"; }
  void put(const std::string& text) const { ASSERT_TRUE(gloam::files::writeTextAtomic(save(), text)); }
  // "none" stands for a file that cannot be read, which no written record can look like.
  std::string onDisk() const { return gloam::files::readText(save()).value_or("none"); }
  fs::path folder;
};

// What one run does with the file: load at start, reach ending 5, save.
struct RunOutcome {
  EndingRecord loaded;
  EndingRecord after;
  bool saved = false;
  std::string console;
};

RunOutcome playOneEnding(const fs::path& path, const std::function<void()>& meanwhile) {
  RunOutcome outcome;
  const SaveFile::Report report = [&outcome](const std::string& line) { outcome.console += line + "\n"; };
  SaveFile file(path);
  outcome.loaded = file.load(report);
  outcome.after = outcome.loaded;
  // Runs after the load and before the save, the moment when another copy of the game could change
  // the file.
  if (meanwhile) meanwhile();
  recordEnding(outcome.after, 5);
  // Saving may also add to the record: endings that another copy wrote in the meantime are merged
  // into it. The outcome is therefore read after this call.
  outcome.saved = file.save(outcome.after, report);
  return outcome;
}

// Permissions mean nothing to root, so those rows run in a child that gives root up.
RunOutcome playOneEndingUnprivileged(const fs::path& path) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // The group is given up before the user, because without root the process could no longer
    // change its group. _exit leaves at once, so the child does not run the exit handlers it
    // inherited from the test program.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    const RunOutcome outcome = playOneEnding(path, {});
    // One line each for the loaded record, the later record and the saved flag, then the console
    // text. The console comes last because it can have any number of lines.
    const std::string text = gloam::text_form::writeIntList(outcome.loaded) + "\n" +
                             gloam::text_form::writeIntList(outcome.after) + "\n" + (outcome.saved ? "1" : "0") + "\n" +
                             outcome.console;
    const bool sent = ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(sent ? 0 : 4);
  }
  ::close(pipeEnds[1]);
  std::string text;
  char buffer[512];
  // The read ends when no write end is open any more, which is why the parent closed its own
  // first. Reading comes before waiting, since a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  RunOutcome outcome;
  std::istringstream lines(text);
  std::string loaded, after, saved;
  std::getline(lines, loaded);
  std::getline(lines, after);
  std::getline(lines, saved);
  // A child that sent nothing gives empty records. They match no row, as each expected record
  // holds at least 0, so the failure shows.
  outcome.loaded = gloam::text_form::parseIntList(loaded).value_or(EndingRecord{});
  outcome.after = gloam::text_form::parseIntList(after).value_or(EndingRecord{});
  outcome.saved = saved == "1";
  for (std::string line; std::getline(lines, line);) outcome.console += line + "\n";
  return outcome;
}

TEST_F(SaveFileTest, NoRecordedEndingIsEverLost) {
  struct Case {
    const char* name;
    std::function<void(SaveFileTest&)> prepare;
    EndingRecord loads;
    std::string diskAfter;  ///< the file after one new ending (5); "none" for no file
    EndingRecord memoryAfter;
    const char* console;  ///< a part of what the console says; "" for nothing
    std::string kept;     ///< what save.json.damaged-1 holds; "" for no kept copy
    bool unprivileged = false;
    std::function<void(SaveFileTest&)> meanwhile = {};
  };
  // A 0 followed by fifty pairs of 7 and 1, which load as {0, 7, 1}.
  std::string hundredAndOne = "[0";
  for (int i = 0; i < 100; ++i) hundredAndOne += i % 2 ? ", 1" : ", 7";
  hundredAndOne += "]";
  // The record at the end is well formed; the 70 KB of spaces before it are what takes the file
  // over the limit. The whole text must turn up again in the kept copy.
  const std::string huge = std::string(70 * 1024, ' ') + "[0, 2, 99]";
  // Expected orders follow from the steps of a run. In the last row {0, 1} is loaded, ending 5
  // makes it {0, 1, 5, 99}, and the 3 written by the other copy is appended on saving.
  const Case cases[] = {
      {"no file", [](auto&) {}, {0}, "[0, 5, 99]", {0, 5, 99}, "", ""},
      {"a sound record",
       [](auto& t) { t.put("[0, 1, 99, 98]"); },
       {0, 1, 99, 98},
       "[0, 1, 99, 98, 5]",
       {0, 1, 99, 98, 5},
       "",
       ""},
      {"a stray entry",
       [](auto& t) { t.put("[0, 3, 150]"); },
       {0, 3},
       "[0, 3, 5, 99]",
       {0, 3, 5, 99},
       "left out 1 entry",
       ""},
      {"a negative number",
       [](auto& t) { t.put("[0, -2, 1]"); },
       {0, 1},
       "[0, 1, 5, 99]",
       {0, 1, 5, 99},
       "left out 1",
       ""},
      {"101 entries", [&](auto& t) { t.put(hundredAndOne); }, {0, 7, 1}, "[0, 7, 1, 5, 99]", {0, 7, 1, 5, 99}, "", ""},
      {"a byte-order mark",
       [](auto& t) { t.put("\xEF\xBB\xBF[0, 6, 99]"); },
       {0, 6, 99},
       "[0, 6, 99, 5]",
       {0, 6, 99, 5},
       "",
       ""},
      {"cut short", [](auto& t) { t.put("[0, 3"); }, {0}, "[0, 5, 99]", {0, 5, 99}, "kept as", "[0, 3"},
      {"not a list",
       [](auto& t) { t.put("{\"endings\": [0, 4]}"); },
       {0},
       "[0, 5, 99]",
       {0, 5, 99},
       "does not hold a list",
       "{\"endings\": [0, 4]}"},
      {"over 64 KB", [&](auto& t) { t.put(huge); }, {0}, "[0, 5, 99]", {0, 5, 99}, "too large", huge},
      {"unreadable (a link to itself)",
       [](auto& t) { fs::create_symlink("save.json", t.save()); },
       {0},
       "[0, 5, 99]",
       {0, 5, 99},
       "kept as",
       ""},
      {"unreadable (no permission)",
       [](auto& t) {
         t.put("[0, 2, 99]");
         fs::permissions(t.save(), fs::perms::none);
         // The child may run as another user and must still be able to rename and create files in
         // the folder.
         fs::permissions(t.folder, fs::perms::all);
       },
       {0},
       "[0, 5, 99]",
       {0, 5, 99},
       "kept as",
       "[0, 2, 99]",
       true},
      {"a folder in its place",
       [](auto& t) { fs::create_directories(t.save() / "inside"); },
       {0},
       "none",
       {0, 5, 99},
       "cannot save",
       ""},
      {"a read-only folder",
       [](auto& t) {
         t.put("[0, 1]");
         // Without the write right the folder can be entered and its file read, but nothing can be
         // created or renamed in it.
         fs::permissions(
             t.folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
       },
       {0, 1},
       "[0, 1]",
       {0, 1, 5, 99},
       "cannot save",
       "",
       true},
      {"a second copy writing meanwhile",
       [](auto& t) { t.put("[0, 1]"); },
       {0, 1},
       "[0, 1, 5, 99, 3]",
       {0, 1, 5, 99, 3},
       "",
       "",
       false,
       [](auto& t) { t.put("[0, 1, 3, 99]"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Google Test calls these two only around the whole test, so each row renews the folder
    // itself.
    TearDown();
    SetUp();
    c.prepare(*this);
    const RunOutcome outcome = c.unprivileged ? playOneEndingUnprivileged(save()) : playOneEnding(save(), [&] {
      if (c.meanwhile) c.meanwhile(*this);
    });
    EXPECT_EQ(outcome.loaded, c.loads);
    EXPECT_EQ(outcome.after, c.memoryAfter);
    // The text on disk alone does not tell whether saving worked: in the read-only row the old
    // file is still there. The word "cannot" in the expected console text marks the failures.
    EXPECT_EQ(outcome.saved, c.diskAfter != "none" && std::string(c.console).find("cannot") == std::string::npos);
    // The rights are given back first, or the checks below could not read what the row left
    // behind.
    fs::permissions(folder, fs::perms::all);
    if (fs::is_regular_file(save())) fs::permissions(save(), fs::perms::owner_all);
    EXPECT_EQ(fs::is_regular_file(save()) ? onDisk() : "none", c.diskAfter);
    if (*c.console) {
      EXPECT_NE(outcome.console.find(c.console), std::string::npos) << outcome.console;
    } else {
      EXPECT_EQ(outcome.console, "");
    }
    const fs::path kept = folder / "save.json.damaged-1";
    if (!c.kept.empty()) {
      // The kept copy may still have the rights of the damaged file, which in one row allow nobody
      // to read it.
      fs::permissions(kept, fs::perms::owner_all);
      EXPECT_EQ(gloam::files::readText(kept).value_or("none"), c.kept);
    } else if (std::string(c.console) != "kept as") {
      // The link row has no readable copy but does keep one, so it is left out here.
      // symlink_status looks at the entry itself and would also notice a link that leads nowhere.
      EXPECT_FALSE(fs::exists(fs::symlink_status(kept))) << "no copy kept of a usable file";
    }
  }
}

TEST_F(SaveFileTest, LeftOverTemporariesGoAndPlantedLinksAreNeverWrittenThrough) {
  // A temporary of a run that was killed (its process is gone) is removed at start.
  const pid_t gone = ::fork();
  // The child exits at once and is waited for, which leaves the id of a process that has ended.
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const fs::path leftOver = folder / ("save.json.tmp" + std::to_string(gone));
  std::ofstream(leftOver) << "[0, 1";
  const fs::path ours = folder / ("save.json.tmp" + std::to_string(::getpid()));
  const fs::path victim = folder / "victim.txt";
  std::ofstream(victim) << "precious";
  // The link has the name of this process's own temporary. Writing through it would replace the
  // text in the victim file.
  fs::create_symlink(victim, ours);

  SaveFile file(save());
  EndingRecord record = file.load([](const std::string&) {});
  EXPECT_FALSE(fs::exists(leftOver));
  EXPECT_TRUE(fs::exists(fs::symlink_status(ours))) << "a live process's temporary stays";
  recordEnding(record, 2);
  ASSERT_TRUE(file.save(record, [](const std::string&) {}));
  EXPECT_EQ(onDisk(), "[0, 2, 99]");
  EXPECT_EQ(gloam::files::readText(victim).value(), "precious");
  EXPECT_FALSE(fs::exists(fs::symlink_status(ours)));
}

// Global's part: setEnd records and writes, a second game keeps the run's settings and record.
TEST_F(SaveFileTest, GlobalRecordsEndingsAndRestartsGamesWithoutLosingTheRun) {
  gloam::testing::TreeFixture fixture;
  // Global is named before it enters the tree, and the tree then owns it.
  auto owned = std::make_unique<Global>();
  owned->setName("Global");
  auto* global = static_cast<Global*>(fixture.tree.root().addChild(std::move(owned)));
  global->setSavePath(save());
  global->loadData();
  EXPECT_EQ(global->totalEndings, emptyRecord());

  // The first two are settings that a new game keeps. Those after them belong to the single run
  // and must be cleared.
  global->sensitivity = 0.8;
  global->afterLag = true;
  global->Task = "Home";
  global->murderFound = true;
  global->audioDistort = true;
  global->end = 3;
  global->setEnd();
  EXPECT_EQ(onDisk(), "[0, 3, 99]");

  global->reStart();
  EXPECT_TRUE(global->Task.isNil());
  EXPECT_TRUE(global->end.isNil());
  EXPECT_FALSE(global->murderFound);
  EXPECT_FALSE(global->audioDistort);
  EXPECT_EQ(global->sensitivity, 0.8);
  EXPECT_TRUE(global->afterLag);
  EXPECT_EQ(global->totalEndings, (EndingRecord{0, 3, 99}));

  // No ending code in `end`: nothing is added, but the file is still written whole.
  fs::remove(save());
  // The file was just deleted, so its whole content must come from the record in memory.
  global->setEnd();
  EXPECT_EQ(onDisk(), "[0, 3, 99]");

  // A failed write is told on the console, and the record lives on.
  fs::remove(save());
  // A folder under the save file's name makes the write fail.
  fs::create_directories(save());
  global->end = 6;
  global->setEnd();
  EXPECT_EQ(global->totalEndings, (EndingRecord{0, 3, 99, 6}));
  EXPECT_NE(fixture.tree.console().lines().back().find("cannot save the record of endings"), std::string::npos);
}

}  // namespace
}  // namespace pzq
