#pragma once
// The SDL2 backend: a window with an OpenGL 3.3 core context, devices (keyboard, mouse, game
// controllers, touch) and the renderer. Audio opens its own device in the audio module.
#include <memory>

#include "gloam/platform/backend.h"

namespace gloam {

/// The window opens as `window` says. start() fails without a display.
std::unique_ptr<Backend> makeSdlBackend(const WindowSettings& window);

}  // namespace gloam
