/*
 * Runs a table of command lines through parseOptions and compares either the parsed options or the
 * refusal.
 */
#include <gtest/gtest.h>

#include "gloam/app/engine.h"

namespace gloam {
namespace {

TEST(Options, ParsesTheExecutablesOptionsAndRefusesBadValues) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
    bool headless;
    int fixedFps;
    std::string script;
    std::uint64_t seed;
  };
  // The first argument is the program's name. The first row pins the defaults; the refused rows
  // cover a missing value, zero, a word and a negative seed.
  const Case cases[] = {
      {{"game"}, true, false, 0, "", 0},
      {{"game", "--headless", "--fixed-fps", "60", "--script", "a.txt", "--seed", "42"}, true, true, 60, "a.txt", 42},
      {{"game", "--fixed-fps"}, false, false, 0, "", 0},
      {{"game", "--fixed-fps", "0"}, false, false, 0, "", 0},
      {{"game", "--fixed-fps", "sixty"}, false, false, 0, "", 0},
      {{"game", "--seed", "-1"}, false, false, 0, "", 0},
  };
  for (const auto& c : cases) {
    EngineOptions o;
    std::string error;
    bool ok = parseOptions(static_cast<int>(c.args.size()), c.args.data(), o, error);
    EXPECT_EQ(ok, c.ok) << c.args.size() << " " << error;
    // After a refusal only the error text counts; the options are not looked at.
    if (!ok) {
      EXPECT_FALSE(error.empty());
      continue;
    }
    EXPECT_EQ(o.headless, c.headless);
    EXPECT_EQ(o.fixedFps, c.fixedFps);
    EXPECT_EQ(o.scriptFile, c.script);
    EXPECT_EQ(o.seed, c.seed);
  }
}

}  // namespace
}  // namespace gloam
