// frame_clock: a preloaded library that times every frame of an SDL2 program without touching
// it, so builds of different ages are measured the same way. A frame runs from the first event
// poll after a swap to the end of the next swap; the frame cap's wait, which lies between the
// two, is left out. Each frame's milliseconds go to the file named by GLOAM_FRAME_LOG, one a
// line, written as they happen (the program may leave without running destructors).
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point frameStart;
bool inFrame = false;
int logFile = -2;  // -2: not opened yet; -1: no log asked for

void logFrame(double milliseconds) {
  if (logFile == -2) {
    const char* name = std::getenv("GLOAM_FRAME_LOG");
    logFile = name ? open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }
  if (logFile < 0) return;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%.4f\n", milliseconds);
  if (length > 0 && write(logFile, line, static_cast<std::size_t>(length)) < 0) logFile = -1;
}

template <class Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
  static auto next = real<int (*)(SDL_Event*)>("SDL_PollEvent");
  if (!inFrame) {
    frameStart = Clock::now();
    inFrame = true;
  }
  return next(event);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto next = real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  next(window);
  if (!inFrame) return;
  logFrame(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
  inFrame = false;
}
}
