/*
 * Tests the bridge between the game and an advertising plugin, with a fake plugin offered as a
 * service of the tree. Requests travel from the bridge to the fake, which records them; results
 * travel back as rewardNotice strings that the test emits. The plugin has to be in place before
 * the bridge joins the tree, because the bridge looks for it then and prints what it found. The
 * tree owns both, and the fixture keeps plain pointers to them.
 */
#include "game/platform/plugin_singleton.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/tree_fixture.h"

namespace pzq {
namespace {

class FakeAdPlugin : public AdPlugin {
 public:
  std::string name() const override { return "FakeAds"; }
  void showInterAd(const std::string& text) override { interstitials.push_back(text); }
  void showReward(const std::string& code) override { rewards.push_back(code); }
  void showLog(bool success) override { logged.push_back(success); }

  std::vector<std::string> interstitials;
  std::vector<std::string> rewards;
  std::vector<bool> logged;
};

struct BridgeFixture {
  explicit BridgeFixture(bool withPlugin) {
    if (withPlugin) {
      auto owned = std::make_unique<FakeAdPlugin>();
      // The pointer is taken before the move, since the slot owns the plugin afterwards.
      plugin = owned.get();
      tree.tree.addService(std::make_unique<AdPluginSlot>(std::move(owned)));
    }
    auto owned = std::make_unique<PluginSingleton>();
    owned->setName("PluginSingleton");
    bridge = static_cast<PluginSingleton*>(tree.tree.root().addChild(std::move(owned)));
  }
  const std::deque<std::string>& console() { return tree.tree.console().lines(); }

  gloam::testing::TreeFixture tree;
  FakeAdPlugin* plugin = nullptr;
  PluginSingleton* bridge = nullptr;
};

// A reward request with a plugin pauses the game until a notice comes. Without one no notice could
// ever come, so the request is dropped: no pause and no answer, not even false.
TEST(PluginSingleton, WithoutAPluginEveryRequestDoesNothing) {
  BridgeFixture f(false);
  EXPECT_EQ(f.console(), (std::deque<std::string>{"have android plugin?", "false"}));
  f.bridge->showVideo();
  bool answered = false;
  f.bridge->revReward([&](bool) { answered = true; });
  EXPECT_FALSE(f.tree.tree.paused()) << "no plugin: the reward request must not pause for ever";
  EXPECT_FALSE(answered);
}

TEST(PluginSingleton, InterstitialNeitherPausesNorWaits) {
  BridgeFixture f(true);
  EXPECT_EQ(f.console(), (std::deque<std::string>{"have android plugin?", "true", "FakeAds"}));
  f.bridge->showVideo();
  EXPECT_EQ(f.plugin->interstitials, (std::vector<std::string>{"Hello v2!"}));
  EXPECT_FALSE(f.tree.tree.paused());
}

TEST(PluginSingleton, RewardNoticeSetsConditionLogsAndResumes) {
  // The result is compared exactly and by case: "Succ" and "9952" are successes, while "succ" and
  // the empty string are not.
  const std::pair<const char*, bool> cases[] = {
      {"Succ", true}, {"9952", true}, {"succ", false}, {"", false}, {"Failed", false}};
  for (auto [result, success] : cases) {
    BridgeFixture f(true);
    // The notice lifts the pause whoever set it, and does so after a failure too.
    f.tree.tree.setPaused(true);  // an ending screen or the options overlay paused it
    int finished = 0;
    f.bridge->finish.connect(nullptr, [&] { ++finished; });
    f.plugin->rewardNotice.emit(result);
    EXPECT_EQ(f.bridge->condition, success) << result;
    EXPECT_EQ(f.plugin->logged, (std::vector<bool>{success})) << result;
    EXPECT_FALSE(f.tree.tree.paused()) << result;
    EXPECT_EQ(finished, 1) << result;
    EXPECT_EQ(f.console().back(), result);
  }
}

// Each request hands the plugin its own code and waits for one notice. The coin request is
// answered by the first and then forgotten, so the second, "closed early", reaches the other
// callback alone, with false.
TEST(PluginSingleton, RewardedRequestsAnswerOnceWithTheResult) {
  BridgeFixture f(true);
  std::vector<bool> coin, rev;
  f.bridge->coinReward([&](bool ok) { coin.push_back(ok); });
  EXPECT_EQ(f.plugin->rewards, (std::vector<std::string>{"Succ"}));
  f.plugin->rewardNotice.emit("Succ");
  f.bridge->revReward([&](bool ok) { rev.push_back(ok); });
  EXPECT_TRUE(f.tree.tree.paused());
  EXPECT_EQ(f.plugin->rewards, (std::vector<std::string>{"Succ", "9952"}));
  f.plugin->rewardNotice.emit("closed early");
  EXPECT_EQ(coin, (std::vector<bool>{true})) << "the coin request heard only its own notice";
  EXPECT_EQ(rev, (std::vector<bool>{false}));
  EXPECT_FALSE(f.tree.tree.paused());
}

}  // namespace
}  // namespace pzq
