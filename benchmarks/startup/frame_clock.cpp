// frame_clock: a preloaded library that times every frame of an SDL2 program without touching
// it, so builds of different ages are measured the same way. A frame runs from the first event
// poll after the last frame to the end of its swap, and on from there to where the frame cap
// starts to wait (its first sleep on the swapping thread) or, without a wait, to the next poll:
// a program may hand the GL its next picture after the swap, and that is the frame's work too,
// while the cap's wait is left out. Each frame goes to the file named by GLOAM_FRAME_LOG as a line
// of two numbers, the milliseconds from the start of the first frame to the end of this one and
// the frame's own milliseconds, written as they happen (the program may leave without running
// destructors). The first number lets a reader skip a stretch of wall time, cap waits included.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point firstFrameStart;
Clock::time_point frameStart;
Clock::time_point swapEnd;  // of the frame being timed
double untilSwap = 0.0;     // its milliseconds from its first poll to the end of its swap
bool started = false;
bool inFrame = false;     // polled, not swapped yet
bool afterSwap = false;   // swapped, its work after the swap still being timed
std::thread::id swapper;  // the thread that swaps
int logFile = -2;         // -2: not opened yet; -1: no log asked for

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

using Milliseconds = std::chrono::duration<double, std::milli>;

// The frame that swapped is over at `end`: its time until the swap and from the swap to `end`.
void endFrame(Clock::time_point end) {
  if (!afterSwap) return;
  afterSwap = false;
  logFrame(Milliseconds(end - firstFrameStart).count(), untilSwap + Milliseconds(end - swapEnd).count());
}

}  // namespace

extern "C" {

int SDL_PollEvent(SDL_Event* event) {
  static auto next = real<int (*)(SDL_Event*)>("SDL_PollEvent");
  if (!started) {
    swapper = std::this_thread::get_id();  // the first poll's: the main thread
    frameStart = firstFrameStart = Clock::now();
    inFrame = started = true;
  } else if (!inFrame && std::this_thread::get_id() == swapper) {
    frameStart = Clock::now();
    endFrame(frameStart);
    inFrame = true;
  }
  return next(event);
}

void SDL_Delay(Uint32 ms) {
  static auto next = real<void (*)(Uint32)>("SDL_Delay");
  if (std::this_thread::get_id() == swapper) endFrame(Clock::now());
  next(ms);
}

void SDL_GL_SwapWindow(SDL_Window* window) {
  static auto next = real<void (*)(SDL_Window*)>("SDL_GL_SwapWindow");
  next(window);
  if (!inFrame) return;
  swapEnd = Clock::now();
  untilSwap = Milliseconds(swapEnd - frameStart).count();
  inFrame = false;
  afterSwap = true;
}
}
