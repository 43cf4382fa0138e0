#include "platform/System.h"

#include <SDL.h>

namespace platform::system {

void prepare_video() {
    // Left to choose, the library could fall back to a driver without a window.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "windows");
}

std::string no_video_text(const std::string& reason) {
    return "cannot open a window: " + reason;
}

}  // namespace platform::system
