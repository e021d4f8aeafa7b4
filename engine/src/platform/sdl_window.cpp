#include "sdl_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <link.h>

#include <string_view>

namespace gloam {
namespace {

// Mesa's drivers keep caches for the life of the process. When the window closes they are
// unloaded, and those caches then look like leaks from a nameless module that no sanitizer
// suppression can match; kept loaded until exit, they stay reachable and named.
void keepGlDriversLoaded() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void*) {
        const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
        if (name.find("/dri/") != std::string_view::npos && name.ends_with("_dri.so"))
          dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}

// On X11, full screen is a request to the window manager. With none running (a bare X server,
// a kiosk, a virtual one) nothing answers it, and SDL waits a tenth of a second for an answer
// each time it asks. An EWMH manager names its check window on the root.
bool withoutX11WindowManager(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return true;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &data) == Success &&
                     count == 1;
  if (data) XFree(data);
  return !named;
}

}  // namespace

SdlWindow::~SdlWindow() { close(); }

bool SdlWindow::open(const std::string& title, glm::ivec2 size, std::string& error) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The 3D view has its own depth and multisampled buffers; the window needs colour only.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  windowedSize_ = size;
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  keepGlDriversLoaded();
  coversDisplayByHand_ = withoutX11WindowManager(window_);
  return true;
}

void SdlWindow::close() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

void SdlWindow::setFullscreen(bool on) {
  if (!window_) return;
  if (coversDisplayByHand_) {
    // What a window manager would do: the window laid over the whole display, or back to its
    // own size in the middle.
    SDL_Rect bounds{0, 0, windowedSize_.x, windowedSize_.y};
    if (on) SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    if (on)
      SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    else
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    return;
  }
  if (on) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &desktop) == 0)
      SDL_SetWindowDisplayMode(window_, &desktop);
  }
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN : 0);
  // Without a window manager (or with some) the window keeps the desktop's size: give it back its own.
  if (!on) SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

bool SdlWindow::setVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

glm::ivec2 SdlWindow::drawableSize() const {
  glm::ivec2 size(0);
  if (window_) SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

Vec2 SdlWindow::windowSize() const {
  int w = 0;
  int h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace gloam
