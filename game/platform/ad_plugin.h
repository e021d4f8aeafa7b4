#pragma once
// AdPlugin: what the game needs of a platform's advertising plugin (a closed library on phones).
// A platform that has one offers it through an AdPluginSlot service in the tree before the
// singletons enter; the desktop build offers none, so the ad bridge stays inert.
#include <memory>
#include <string>

#include "gloam/scene/scene_tree.h"
#include "gloam/scene/signal.h"

namespace pzq {

class AdPlugin {
 public:
  virtual ~AdPlugin() = default;
  /// The plugin's registered name, written to the console when the bridge finds it.
  virtual std::string name() const = 0;
  /// Shows an interstitial advert; returns at once.
  virtual void showInterAd(const std::string& text) = 0;
  /// Shows a rewarded advert; the plugin later emits rewardNotice with its result text.
  virtual void showReward(const std::string& resultCode) = 0;
  /// Takes note of a reward's result.
  virtual void showLog(bool success) = 0;

  /// The reward notice, with the result text ("Succ" and "9952" mean success).
  gloam::Signal<std::string> rewardNotice;
};

/// Holds the platform's plugin for the run; the bridge looks for it with tree.service<>().
class AdPluginSlot : public gloam::TreeService {
 public:
  explicit AdPluginSlot(std::unique_ptr<AdPlugin> plugin) : plugin_(std::move(plugin)) {}
  AdPlugin& plugin() { return *plugin_; }

 private:
  std::unique_ptr<AdPlugin> plugin_;
};

}  // namespace pzq
