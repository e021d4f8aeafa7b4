#pragma once
// The window settings of Global (fullscreen, limitFPS) applied to the display: at start-up, so
// a player who never opens the options gets them, and by the settings check boxes.
namespace gloam {
class Display;
}

namespace pzq {

class Global;

/// The frame cap of limitFPS, in frames per second.
inline constexpr int kCappedFps = 30;

void applyFrameCap(gloam::Display& display, bool limited);
/// Full screen or a window, and the frame cap, as Global's fields say.
void applyDisplaySettings(gloam::Display& display, const Global& state);

}  // namespace pzq
