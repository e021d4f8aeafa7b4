#include "game/game_types.h"

#include "game/core/bonus.h"
#include "game/core/global.h"
#include "game/core/scene_manager.h"
#include "game/core/set_button.h"
#include "game/core/signal_bus.h"
#include "game/core/startup_title.h"
#include "game/endings/ending.h"
#include "game/endings/ending_icons.h"
#include "game/endings/environment_brightness.h"
#include "game/endings/screen_filter.h"
#include "game/endings/set_checkbox.h"
#include "game/endings/set_slider.h"
#include "game/platform/plugin_singleton.h"

namespace pzq {

void registerGameTypes(gloam::ClassRegistry& classes) {
  classes.add<Global>();
  classes.add<SignalBus>();
  classes.add<PluginSingleton>();
  classes.add<SceneManager>();
  classes.add<StartupTitle>();
  classes.add<Bonus>();
  classes.add<SetButton>();
  classes.add<Ending>();
  classes.add<EndingIcons>();
  classes.add<SetCheckbox>();
  classes.add<SetSlider>();
  classes.add<ScreenFilter>();
  classes.add<EnvironmentBrightness>();
}

std::vector<gloam::Autoload> gameAutoloads() {
  return {{"Global", "Global"}, {"SignalBus", "SignalBus"}, {"PluginSingleton", "PluginSingleton"}};
}

}  // namespace pzq
