#include "gloam/app/script_runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "gloam/app/engine.h"
#include "gloam/scene/call_counter.h"

namespace gloam {
namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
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
    engine_ = std::make_unique<Engine>(headless());
    engine_->tree().console().setEcho(false);
    Node* world = engine_->tree().root().add<Node>("World");
    world->add<Node>("House")->add<Node>("Floor")->add<CallCounter>("Counter");
    world->add<Node>("Car")->add<CallCounter>("Counter");
  }
  /// Runs a script to its end on a fresh engine; returns the exit code the game would have.
  int run(const std::string& script) {
    reset();
    engine_->scripts().loadText(script, "test.txt");
    for (int frame = 0; frame < 1000 && engine_->step(); ++frame) {
    }
    return engine_->tree().exitCode();
  }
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
    Node* n = engine_->scripts().findNode(c.pattern);
    if (!c.path) EXPECT_EQ(n, nullptr) << c.pattern;
    else EXPECT_EQ(n ? n->path() : "none", c.path) << c.pattern;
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
  EXPECT_EQ(run("call /root/World/Car/Counter hit\ncall /root/World/Car/Counter hit\n"
                "expect /root/World/Car/Counter:calls < 1\n"),
            1);
  EXPECT_NE(lastLine().find("test.txt:3: expect /root/World/Car/Counter:calls < 1: expected < 1, saw 2"),
            std::string::npos)
      << lastLine();
}

TEST_F(ScriptRunnerTest, CommandsNamingMissingThingsFail) {
  EXPECT_EQ(run("set /root/World/Car/Counter calls 1"), 0);  // the same commands on things that exist
  const char* scripts[] = {"set /root/World/Boat calls 1", "set /root/World/Car/Counter speed 1",
                           "call /root/World/Car/Counter explode", "press no_such_action", "dance",
                           "expect /root/World:colour == 1", "wait soon"};
  for (const char* s : scripts) {
    EXPECT_EQ(run(s), 1) << s;
  }
}

}  // namespace
}  // namespace gloam
