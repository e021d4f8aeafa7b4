// frame_clock: a preloaded library that times every frame of an SDL2 program without touching
// it, so builds of different ages are measured the same way. A frame runs from the first event
// poll after a swap to the end of the next swap; the frame cap's wait, which lies between the
// two, is left out. Each frame goes to the file named by GLOAM_FRAME_LOG as a line of two
// numbers, the milliseconds from the start of the first frame to the end of this one and the
// frame's own milliseconds, written as they happen (the program may leave without running
// destructors). The first number lets a reader skip a stretch of wall time, cap waits included.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point firstFrameStart;
Clock::time_point frameStart;
bool started = false;
bool inFrame = false;
int logFile = -2;  // -2: not opened yet; -1: no log asked for

void logFrame(double sinceFirst, double milliseconds) {
  if (logFile == -2) {
    const char* name = std::getenv("GLOAM_FRAME_LOG");
    logFile = name ? open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -1;
  }
  if (logFile < 0) return;
  char line[64];
  const int length = std::snprintf(line, sizeof line, "%.4f %.4f\n", sinceFirst, milliseconds);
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
    if (!started) firstFrameStart = frameStart;
    started = true;
  }
  return next(event);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto next = real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  next(window);
  if (!inFrame) return;
  const Clock::time_point end = Clock::now();
  using Milliseconds = std::chrono::duration<double, std::milli>;
  logFrame(Milliseconds(end - firstFrameStart).count(), Milliseconds(end - frameStart).count());
  inFrame = false;
}
}
