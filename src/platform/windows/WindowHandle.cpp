/*
 * Asks SDL for the native window behind its own, giving null unless that is a Windows one.
 */
#include "platform/windows/WindowHandle.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::windows {

HWND__* window_handle(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return nullptr;
    return info.info.win.window;
}

}  // namespace platform::windows
