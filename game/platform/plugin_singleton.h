#pragma once
// PluginSingleton: the bridge to the platform's advertising plugin, one of the three singletons
// (/root/PluginSingleton). Without a plugin (the desktop build) every request does nothing and
// the game plays the same without adverts.
#include <functional>
#include <string>

#include "game/platform/ad_plugin.h"
#include "gloam/scene/node.h"
#include "gloam/scene/signal.h"

namespace pzq {

class PluginSingleton : public gloam::Node {
  GLOAM_CLASS(PluginSingleton, gloam::Node)

 public:
  PluginSingleton() = default;

  /// Asks for an interstitial advert ("Hello v2!"); never waits and never pauses.
  void showVideo();
  /// Rewarded adverts: each asks the plugin and calls `done` with the result (condition) once
  /// the reward notice has come. revReward pauses the tree first; the notice resumes it.
  /// Without a plugin nothing is asked and `done` is never called.
  void coinReward(std::function<void(bool)> done);
  void revReward(std::function<void(bool)> done);
  /// The handler of the plugin's reward notice.
  void giveReward(const std::string& result);

  bool hasPlugin() const { return androidPlugin != nullptr; }

  AdPlugin* androidPlugin = nullptr;  ///< owned by the tree's AdPluginSlot; null without one
  bool condition = false;             ///< the last reward's result
  /// Raised after each reward notice; the rewarded requests wait for it.
  gloam::Signal<> finish;

  void ready() override;

 private:
  void askReward(const std::string& code, std::function<void(bool)> done);
};

}  // namespace pzq
