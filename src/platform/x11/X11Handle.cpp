/*
 * Finds the X11 display and window behind an SDL window, remembering the display for
 * program_connection.
 */
#include "platform/x11/X11Handle.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::x11 {

namespace {

_XDisplay* connection = nullptr;

}  // namespace

X11Handle x11_handle(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    // Reached only on success, so a failed lookup keeps the earlier connection.
    connection = info.info.x11.display;
    return {info.info.x11.display, info.info.x11.window};
}

_XDisplay* program_connection() {
    return connection;
}

}  // namespace platform::x11
