// Registers the settings subsystem's components by name for the scene files.
#include "game/game_types.h"
#include "game/settings/environment_brightness.h"
#include "game/settings/screen_filter.h"
#include "game/settings/set_checkbox.h"
#include "game/settings/set_slider.h"

namespace pzq {

void registerSettingsTypes(gloam::ClassRegistry& classes) {
  classes.add<SetCheckbox>();
  classes.add<SetSlider>();
  classes.add<ScreenFilter>();
  classes.add<EnvironmentBrightness>();
}

}  // namespace pzq
