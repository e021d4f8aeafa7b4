// The window in and out of full screen, as the X server itself lays it out. The tests run on a
// virtual X server without a window manager, where SDL's own full screen leaves the window as it
// was: the window must still cover the display, and come back to its size afterwards.
#include "sdl_window.h"

#include <gtest/gtest.h>
// Xlib's macros (None, Bool) would break gtest's templates: it comes after.
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace gloam {
namespace {

struct Geometry {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where the X server has the window, not where SDL believes it is.
Geometry serverGeometry(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  ::Display* display = info.info.x11.display;
  XSync(display, False);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display, info.info.x11.window, &attributes);
  Window child = 0;
  Geometry g{0, 0, attributes.width, attributes.height};
  XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &g.x, &g.y, &child);
  return g;
}

TEST(SdlWindow, FullScreenCoversTheDisplayAndComesBack) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  {
    SdlWindow window;
    std::string error;
    ASSERT_TRUE(window.open("test", {640, 360}, error)) << error;
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    ASSERT_GT(display.w, 640) << "the display must be larger than the window to tell the two apart";

    window.setFullscreen(true);
    const Geometry full = serverGeometry(window.handle());
    EXPECT_EQ(full.x, display.x);
    EXPECT_EQ(full.y, display.y);
    EXPECT_EQ(full.width, display.w);
    EXPECT_EQ(full.height, display.h);
    EXPECT_EQ(window.drawableSize(), glm::ivec2(display.w, display.h));

    window.setFullscreen(false);
    const Geometry windowed = serverGeometry(window.handle());
    EXPECT_EQ(windowed.width, 640);
    EXPECT_EQ(windowed.height, 360);
    EXPECT_EQ(window.drawableSize(), glm::ivec2(640, 360));
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace gloam
