#pragma once
// The SDL2 backend: a window with an OpenGL 3.3 core context, devices (keyboard, mouse, game
// controllers, touch) and the renderer. Audio opens its own device in the audio module.
#include <memory>

#include "gloam/app/backend.h"
#include "gloam/app/engine.h"

namespace gloam {

/// Uses options.windowTitle; the window starts at 1280x720. start() fails without a display.
std::unique_ptr<Backend> makeSdlBackend(const EngineOptions& options);

}  // namespace gloam
