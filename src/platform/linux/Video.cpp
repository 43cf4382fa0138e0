#include "platform/System.h"

#include <SDL.h>
#include <X11/Xlib.h>

namespace platform::system {

namespace {

std::string environment_text(const char* name) {
    const char* value = SDL_getenv(name);
    return std::string(name) + (value && *value ? "=" + std::string(value) : " not set");
}

using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction previous_error_handler = nullptr;

int ignore_gone_window(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previous_error_handler ? previous_error_handler(display, error) : 0;
}

}  // namespace

void prepare_video() {
    // A game in a window must not turn the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL wakes its event wait through a second X connection; a wake-up still
    // in flight when a window closes arrives for a window that is gone, and
    // Xlib's default handler would end the program with an error for it. Set
    // before SDL starts, so that SDL keeps this handler when it shuts down.
    if (!previous_error_handler) previous_error_handler = XSetErrorHandler(ignore_gone_window);
    // Left to choose, the library would fall back to a driver that draws off
    // screen, and the game would run on with no window.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
}

std::string no_video_text(const std::string& reason) {
    return "cannot open a window: no display (" + environment_text("DISPLAY") + ", " +
           environment_text("WAYLAND_DISPLAY") + "; " + reason + ")";
}

}  // namespace platform::system
