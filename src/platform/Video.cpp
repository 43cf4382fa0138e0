#include "platform/Video.h"

#include "platform/System.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace platform {

namespace {

std::string environment_text(const char* name) {
    const char* value = SDL_getenv(name);
    return std::string(name) + (value && *value ? "=" + std::string(value) : " not set");
}

std::string no_display_text(const std::string& reason) {
    return "cannot open a window: no display (" + environment_text("DISPLAY") + ", " +
           environment_text("WAYLAND_DISPLAY") + "; " + reason + ")";
}

}  // namespace

void start_video() {
    // A software-composed 400 x 430 window needs no GPU renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A game waiting on its title screen must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    system::prepare_video();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(no_display_text(SDL_GetError()));
}

void stop_video() {
    SDL_Quit();
}

}  // namespace platform
