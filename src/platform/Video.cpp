#include "platform/Video.h"

#include "platform/System.h"

#include <SDL.h>

#include <stdexcept>

namespace platform {

void start_video() {
    // A software-composed 400 x 430 window needs no GPU renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A game waiting on its title screen must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    system::prepare_video();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(system::no_video_text(SDL_GetError()));
}

void stop_video() {
    SDL_Quit();
}

}  // namespace platform
