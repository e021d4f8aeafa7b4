/*
 * Brings the display in line with the stored window settings, switching fullscreen only when the
 * current mode differs.
 */
#include "game/settings/display_settings.h"

#include "game/core/global.h"
#include "gloam/platform/display.h"

namespace pzq {

// Turning the limit off passes 0, which replaces an earlier cap of 30.
void applyFrameCap(gloam::Display& display, bool limited) { display.setFrameCap(limited ? kCappedFps : 0); }

void applyDisplaySettings(gloam::Display& display, const Global& state) {
  if (display.fullscreen() != state.fullscreen) display.setFullscreen(state.fullscreen);
  applyFrameCap(display, state.limitFPS);
}

}  // namespace pzq
