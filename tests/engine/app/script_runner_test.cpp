/*
 * Runs small text scripts against a headless engine and judges them as a caller of the game would,
 * by the exit code and the last console line. The fixture builds a tiny world whose counters
 * record the calls they get, so a script's effects can be checked by the script itself. A failing
 * command gives exit code 1 and a message with file, line and command. Tests that need to prepare
 * the engine load the script and step the frames themselves, since run() starts from a new engine
 * each time.
 */
#include "gloam/app/script_runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "gloam/app/engine.h"
#include "gloam/scene/call_counter.h"

namespace gloam {
namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // The variable is set before the options are returned, so it is in place when the Engine
  // constructor runs.
  static EngineOptions headless() {
    ::setenv("GLOAM_ASSETS", ASSETS_DIR, 1);
    EngineOptions o;
    o.headless = true;
    o.fixedFps = 60;
    return o;
  }
  ScriptRunnerTest() { reset(); }
  /// A fresh engine with a small world: /root/World/{House/Floor/Counter, Car/Counter}.
  void reset() {
    // The new engine is constructed before the assignment destroys the old one, so for a moment
    // both exist.
    engine_ = std::make_unique<Engine>(headless());
    engine_->tree().console().setEcho(false);
    Node* world = engine_->tree().root().add<Node>("World");
    // House is added before Car, so its counter comes first in tree order; the pattern test
    // depends on this.
    world->add<Node>("House")->add<Node>("Floor")->add<CallCounter>("Counter");
    world->add<Node>("Car")->add<CallCounter>("Counter");
  }
  /// Runs a script to its end on a fresh engine; returns the exit code the game would have.
  int run(const std::string& script) {
    reset();
    engine_->scripts().loadText(script, "test.txt");
    // step() returns false once the game is to end. The limit of 1000 frames keeps a script that
    // never finishes from hanging the tests.
    for (int frame = 0; frame < 1000 && engine_->step(); ++frame) {
    }
    return engine_->tree().exitCode();
  }
  // Needs at least one line on the console, since back() on an empty container is undefined.
  std::string lastLine() { return engine_->tree().console().lines().back(); }

  std::unique_ptr<Engine> engine_;
};

TEST_F(ScriptRunnerTest, PatternsFindTheFirstMatchInTreeOrder) {
  struct Case {
    const char* pattern;
    const char* path;  // nullptr: no match
  };
  const Case cases[] = {
      {"/root/World/Car/Counter", "/root/World/Car/Counter"},
      {"/root/*/Car", "/root/World/Car"},
      {"/root/**/Counter", "/root/World/House/Floor/Counter"},
      {"/root/World/*/Counter", "/root/World/Car/Counter"},
      {"/root/**/Floor/**/Counter", "/root/World/House/Floor/Counter"},
      {"World/House", "/root/World/House"},
      {"/root/**/Boat", nullptr},
  };
  for (const auto& c : cases) {
    // A node that is not found is compared as "none", so an unexpected null fails its case instead
    // of crashing the run.
    Node* n = engine_->scripts().findNode(c.pattern);
    if (!c.path)
      EXPECT_EQ(n, nullptr) << c.pattern;
    else
      EXPECT_EQ(n ? n->path() : "none", c.path) << c.pattern;
  }
}

TEST_F(ScriptRunnerTest, ExpectationsCompareAndAFailureNamesTheLine) {
  EXPECT_EQ(run("call /root/World/Car/Counter hitWith [0, 3, 99]\n"
                "expect /root/World/Car/Counter:lastArgument contains 99\n"
                "expect /root/World/Car/Counter:calls >= 1\n"
                "expect /root/World/Car/Counter:name == Counter\n"
                "# a comment\n"
                "call /root/World/Car/Counter hitWith \"two words\"\n"
                "expect /root/World/Car/Counter:lastArgument contains \"o w\"\n"
                "expect /root/World/Boat:exists == false\n"),
            0);
  // The counter starts at zero again because run() builds a new world, so two hits give the 2
  // named in the message below.
  EXPECT_EQ(run("call /root/World/Car/Counter hit\ncall /root/World/Car/Counter hit\n"
                "expect /root/World/Car/Counter:calls < 1\n"),
            1);
  EXPECT_NE(lastLine().find("test.txt:3: expect /root/World/Car/Counter:calls < 1: expected < 1, saw 2"),
            std::string::npos)
      << lastLine();
}

TEST_F(ScriptRunnerTest, CommandsNamingMissingThingsFail) {
  // Shows that the exit code 1 below comes from the missing names and not from the form of the
  // commands.
  EXPECT_EQ(run("set /root/World/Car/Counter calls 1"), 0);  // the same commands on things that exist
  const char* scripts[] = {"set /root/World/Boat calls 1",
                           "set /root/World/Car/Counter speed 1",
                           "call /root/World/Car/Counter explode",
                           "press no_such_action",
                           "dance",
                           "expect /root/World:colour == 1",
                           "wait soon"};
  for (const char* s : scripts) {
    EXPECT_EQ(run(s), 1) << s;
  }
}

TEST_F(ScriptRunnerTest, NumbersOutOfRangeFailWithTheirLineInsteadOfHanging) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Several values are well-formed numbers that do not fit their target: 1e20 exceeds a 64-bit
  // integer and 1e40 exceeds a float. nan needs a check of its own, as comparisons such as nan < 0
  // are false.
  const Case cases[] = {
      {"frames -1", "test.txt:1: frames -1: usage: frames N"},
      {"frames 2\nframes 1e300", "test.txt:2: frames 1e300: usage: frames N"},
      {"frames 1.5", "usage: frames N"},
      {"wait -1", "test.txt:1: wait -1: usage: wait SECONDS"},
      {"wait 1e300", "usage: wait SECONDS"},
      {"wait nan", "usage: wait SECONDS"},
      {"quit 1e20", "test.txt:1: quit 1e20: usage: quit [CODE]"},
      {"quit -1", "usage: quit [CODE]"},
      {"mouse 1e300 0", "usage: mouse DX DY"},
      {"click 5 inf", "usage: click X Y"},
      {"pad leftx 1e40", "usage: pad BUTTON|AXIS VALUE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.script), 1) << c.script;
    EXPECT_NE(lastLine().find(c.message), std::string::npos) << c.script << " said " << lastLine();
  }
  EXPECT_EQ(run("frames 0\nwait 0\nquit 3"), 3) << "the edges of the ranges are accepted";
}

TEST_F(ScriptRunnerTest, ScriptFilesThatHoldNoCommandsAreRefused) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gloam-scripts-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Returns the full path so that the table below can create each file where it names it. The
  // temporary stream closes at the end of its statement, so the text is on disk before the path is
  // used.
  const auto write = [&](const char* name, const std::string& text) {
    std::ofstream(folder / name) << text;
    return (folder / name).string();
  };
  struct Case {
    std::string file;
    const char* message;
  };
  const Case cases[] = {
      {write("empty.txt", ""), "empty.txt:1: the script holds no command"},
      {write("comments.txt", "# only a comment\n\n"), "comments.txt:1: the script holds no command"},
      {folder.string(), ":0: cannot read the script (not a plain file)"},
      {"/dev/zero", "/dev/zero:0: cannot read the script (not a plain file)"},
      {(folder / "missing.txt").string(), "missing.txt:0: cannot read the script (no such file)"},
      {write("huge.txt", std::string(2 << 20, '#')), "huge.txt:0: cannot read the script (over 1 MB)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine_->scripts().loadFile(c.file, error)) << c.file;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << " said " << error;
  }
  std::string error;
  EXPECT_TRUE(engine_->scripts().loadFile(write("one.txt", "# a comment\nframes 1\n"), error)) << error;
  std::filesystem::remove_all(folder);
}

TEST_F(ScriptRunnerTest, IncludedScriptsRunInPlaceAndTheirFailuresNameTheirOwnLines) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("gloam-includes-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "parts");
  const auto write = [&](const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; };
  write("parts/two_hits.txt", "# two hits\ncall /root/World/Car/Counter hit\ncall /root/World/Car/Counter hit\n");
  // The name is relative to the including file, so two_hits.txt is looked up in parts and not
  // beside main.txt.
  write("parts/nested.txt", "include two_hits.txt\nexpect /root/World/Car/Counter:calls == 2\n");
  write("parts/wrong.txt", "frames 1\nexpect /root/World/Car/Counter:calls == 5\n");
  write("parts/itself.txt", "include itself.txt\n");
  const auto runFile = [&](const std::string& script) {
    write("main.txt", script);
    reset();
    std::string error;
    // Loading succeeds even when an include is missing or malformed; such a failure appears only
    // when the line is run, as exit code 1.
    EXPECT_TRUE(engine_->scripts().loadFile((folder / "main.txt").string(), error)) << error;
    for (int frame = 0; frame < 1000 && engine_->step(); ++frame) {
    }
    return engine_->tree().exitCode();
  };
  struct Case {
    std::string script;
    int exitCode;
    const char* message;  // in the last console line when the script fails
  };
  // In the first case two nested hits and one more make 3. In the second, including one file twice
  // in a row is no recursion and gives 2 + 2 = 4. The file that includes itself is stopped by the
  // depth limit, so it ends with an error and not an endless loop.
  const Case cases[] = {
      // The included lines run where the include stands, before the lines after it.
      {"include parts/nested.txt\ncall /root/World/Car/Counter hit\nexpect /root/World/Car/Counter:calls == 3\n", 0,
       nullptr},
      {"include parts/two_hits.txt\ninclude parts/two_hits.txt\nexpect /root/World/Car/Counter:calls == 4\n", 0,
       nullptr},
      {"frames 1\ninclude parts/wrong.txt\n", 1, "parts/wrong.txt:2: expect"},
      {"include parts/missing.txt\n", 1, "parts/missing.txt (no such file)"},
      {"include parts/itself.txt\n", 1, "itself.txt:1: include itself.txt: includes nest deeper than 8"},
      {"include\n", 1, "main.txt:1: include: usage: include FILE"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runFile(c.script), c.exitCode) << c.script;
    if (c.message) {
      EXPECT_NE(lastLine().find(c.message), std::string::npos) << c.script << " said " << lastLine();
    }
  }
  std::filesystem::remove_all(folder);
}

TEST_F(ScriptRunnerTest, AliasesComeFromTheGameAndNoneIsBuiltIn) {
  // Without an alias the short form NAME.FIELD cannot be resolved, even though nodes named Counter
  // exist.
  EXPECT_EQ(run("expect Counter.calls == 0"), 1);
  EXPECT_NE(lastLine().find("expected NAME.FIELD"), std::string::npos) << lastLine();
  reset();
  // The alias belongs to this engine, so the script is loaded directly; run() would replace the
  // engine and lose it.
  engine_->scripts().addAlias("Counter", "/root/World/Car/Counter");
  engine_->scripts().loadText("call /root/World/Car/Counter hit\nexpect Counter.calls == 1\n", "test.txt");
  for (int frame = 0; frame < 10 && engine_->step(); ++frame) {
  }
  EXPECT_EQ(engine_->tree().exitCode(), 0);
}

}  // namespace
}  // namespace gloam
