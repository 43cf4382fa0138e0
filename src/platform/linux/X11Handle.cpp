/*
 * Unwraps an SDL window into its X11 parts.
 */
#include "platform/linux/X11Handle.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::x11 {

X11Handle x11_handle(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL refuses the query unless the caller's version is filled in first.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return {info.info.x11.display, info.info.x11.window};
}

}  // namespace platform::x11
