/*
 * Bridges the game to the advert plugin. A reward request first waits on finish and then asks the
 * plugin; the notice later arrives in giveReward, which stores the outcome in condition and emits
 * finish to run the waiting callback. Without a plugin slot, requests return without calling back.
 */
#include "game/platform/plugin_singleton.h"

#include <memory>

#include "gloam/scene/scene_tree.h"

namespace pzq {

const gloam::ClassInfo& PluginSingleton::staticClassInfo() {
  static const gloam::ClassInfo info =
      gloam::ClassBuilder<PluginSingleton>("PluginSingleton", &gloam::Node::staticClassInfo(), false)
          .field("condition", &PluginSingleton::condition)
          .method("showVideo", &PluginSingleton::showVideo)
          .method("giveReward", &PluginSingleton::giveReward)
          .method("hasPlugin", &PluginSingleton::hasPlugin)
          .signal("finish", &PluginSingleton::finish)
          .build();
  return info;
}

void PluginSingleton::ready() {
  gloam::Console& console = tree()->console();
  auto* slot = tree()->service<AdPluginSlot>();
  console.line("have android plugin?");
  console.line(slot ? "true" : "false");
  if (!slot) return;
  androidPlugin = &slot->plugin();
  androidPlugin->rewardNotice.connect(this, [this](const std::string& result) { giveReward(result); });
  console.line(androidPlugin->name());
}

void PluginSingleton::showVideo() {
  if (androidPlugin) androidPlugin->showInterAd("Hello v2!");
}

void PluginSingleton::coinReward(std::function<void(bool)> done) { askReward("Succ", std::move(done)); }

void PluginSingleton::revReward(std::function<void(bool)> done) {
  // Checked before pausing, because it is giveReward that lifts the pause and no notice would
  // come.
  if (!androidPlugin) return;
  tree()->setPaused(true);
  askReward("9952", std::move(done));
}

// The handler is built before connect returns its id, so both share a cell that is filled in
// afterwards.
void PluginSingleton::askReward(const std::string& code, std::function<void(bool)> done) {
  if (!androidPlugin) return;
  // A one-shot wait for the next finish: the connection removes itself when it fires.
  auto id = std::make_shared<gloam::ConnectionId>(0);
  *id = finish.connect(this, [this, id, done = std::move(done)] {
    finish.disconnect(*id);
    if (done) done(condition);
  });
  // Asked last, so even an immediate notice finds the wait in place.
  androidPlugin->showReward(code);
}

void PluginSingleton::giveReward(const std::string& result) {
  tree()->console().line(result);
  // Set before finish is emitted, since the waiting callbacks read it.
  condition = result == "Succ" || result == "9952";
  if (androidPlugin) androidPlugin->showLog(condition);
  tree()->setPaused(false);
  finish.emit();
}

}  // namespace pzq
