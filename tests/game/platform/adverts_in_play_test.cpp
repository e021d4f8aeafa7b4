// The two adverts in a whole game: the police ending played by its own scenario script, once with
// a fake advertising plugin and once without. With the plugin the bridge asks for an advert when
// the house phone's dialogue starts and when the ending screen comes up; without it the same
// script passes all the same, so the game plays exactly alike.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/global.h"
#include "game/game_types.h"
#include "game/platform/ad_plugin.h"
#include "gloam/app/engine.h"
#include "gloam/app/script_runner.h"
#include "gloam/scene/scene_tree.h"
#include "gloam/ui/label.h"

namespace pzq {
namespace {

// What the game was doing when it asked for an advert.
struct AdvertMoment {
  std::string text;
  bool paused = false;
  std::string lookedAt;  // the name on the HUD of the object in the player's sight
  std::string ending;    // Global.end in text form, "" before an ending
};

class RecordingAdPlugin : public AdPlugin {
 public:
  explicit RecordingAdPlugin(gloam::SceneTree& tree) : tree_(tree) {}
  std::string name() const override { return "RecordingAds"; }
  void showInterAd(const std::string& text) override { shown.push_back(moment(text)); }
  void showReward(const std::string&) override { ++rewardsAsked; }
  void showLog(bool) override {}

  std::vector<AdvertMoment> shown;
  int rewardsAsked = 0;

 private:
  AdvertMoment moment(const std::string& text) const {
    AdvertMoment m{text, tree_.paused(), "", ""};
    if (auto* state = dynamic_cast<Global*>(tree_.root().findChild("Global")); state && !state->end.isNil())
      m.ending = std::to_string(state->end.asInt());
    if (auto* label = dynamic_cast<gloam::Label*>(
            tree_.root().getNode("SceneManager/Overworld/Player/HeadX/HeadY/Camera/onScreen/Object")))
      m.lookedAt = label->text;
    return m;
  }
  gloam::SceneTree& tree_;
};

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct PlayedScript {
  bool passed = false;
  std::string lastLine;               // the console's last line, which names a failed expect
  std::vector<AdvertMoment> adverts;  // what the recording plugin saw, when there was one
  int rewardsAsked = 0;
};

// Points the game at its own save file for one play, then removes it and gives the other tests of
// this process the save file they had.
class SaveFileFor {
 public:
  explicit SaveFileFor(std::filesystem::path file) : file_(std::move(file)) {
    if (const char* before = std::getenv("PZQ_SAVE_FILE")) previous_ = before;
    ::setenv("PZQ_SAVE_FILE", file_.c_str(), 1);
  }
  ~SaveFileFor() {
    std::filesystem::remove(file_);
    if (previous_)
      ::setenv("PZQ_SAVE_FILE", previous_->c_str(), 1);
    else
      ::unsetenv("PZQ_SAVE_FILE");
  }
  SaveFileFor(const SaveFileFor&) = delete;
  SaveFileFor& operator=(const SaveFileFor&) = delete;

 private:
  std::filesystem::path file_;
  std::optional<std::string> previous_;
};

// Plays the scenario as the test runner does (headless, 1/60 s a frame), with a save file of its
// own; with `withPlugin` the platform offers a recording advertising plugin.
PlayedScript play(const std::filesystem::path& script, bool withPlugin) {
  const std::filesystem::path save =
      std::filesystem::temp_directory_path() /
      ("pzq_adverts_" + std::to_string(::getpid()) + (withPlugin ? "_ads" : "") + ".json");
  const SaveFileFor saveFile(save);
  std::string error;
  RecordingAdPlugin* plugin = nullptr;
  auto engine = startHeadlessGame(kMainScene, error, [&](gloam::Engine& e) {
    if (!withPlugin) return;
    auto owned = std::make_unique<RecordingAdPlugin>(e.tree());
    plugin = owned.get();
    e.tree().addService(std::make_unique<AdPluginSlot>(std::move(owned)));
  });
  if (!engine) return {false, error, {}, 0};
  applyStartSettings(*engine, false);  // as the game starts: full screen, the mouse held
  addGameCommands(*engine);
  engine->scripts().loadText(readFile(script), script.string());
  // A whole ending takes minutes of game time; an hour of frames is a hang.
  for (int frame = 0; frame < 60 * 3600 && engine->scripts().active() && engine->step(); ++frame) {
  }
  const auto& lines = engine->tree().console().lines();
  PlayedScript played{
      !engine->scripts().active() && engine->tree().exitCode() == 0, lines.empty() ? "" : lines.back(), {}, 0};
  if (plugin) {
    played.adverts = plugin->shown;
    played.rewardsAsked = plugin->rewardsAsked;
  }
  return played;
}

const std::filesystem::path kScript = std::filesystem::path(PZQ_SCENARIOS_DIR) / "ending_police_bodies.txt";

TEST(AdvertsInPlay, AskedAtThePhoneAndAtTheEndingScreenAndNowhereElse) {
  const PlayedScript played = play(kScript, true);
  ASSERT_TRUE(played.passed) << played.lastLine;
  // The script starts the house phone's dialogue three times (the call, then two calls for help)
  // and reaches one ending.
  ASSERT_EQ(played.adverts.size(), 4u);
  for (std::size_t i = 0; i + 1 < played.adverts.size(); ++i) {
    const AdvertMoment& phone = played.adverts[i];
    EXPECT_EQ(phone.text, "Hello v2!") << i;
    EXPECT_EQ(phone.lookedAt, "电话") << i << ": asked as the player starts the house phone's dialogue";
    EXPECT_FALSE(phone.paused) << i << ": the phone's advert never pauses the game";
    EXPECT_EQ(phone.ending, "") << i;
  }
  const AdvertMoment& ending = played.adverts.back();
  EXPECT_EQ(ending.text, "Hello v2!");
  EXPECT_TRUE(ending.paused) << "asked right after the ending screen has paused the game";
  EXPECT_EQ(ending.ending, "5");
  EXPECT_EQ(played.rewardsAsked, 0) << "no component asks for a rewarded advert";
}

TEST(AdvertsInPlay, WithoutAPluginTheSameEndingPlaysTheSame) {
  const PlayedScript played = play(kScript, false);
  EXPECT_TRUE(played.passed) << played.lastLine;
}

}  // namespace
}  // namespace pzq
