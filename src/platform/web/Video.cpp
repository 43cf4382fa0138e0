#include "platform/System.h"

#include <SDL.h>

namespace platform::system {

void prepare_video() {
    // Keys are the canvas's only: the page's other keys stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
}

std::string no_video_text(const std::string& reason) {
    return "cannot open a window: " + reason;
}

}  // namespace platform::system
