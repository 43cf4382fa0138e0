#include "platform/System.h"

#include <SDL.h>

// The page has one canvas and no window manager: the page sizes it (a whole
// scale of the game's pixels, see index.html) and SDL maps the mouse back.
namespace platform::system {

void describe_game_window(SDL_Window*) {}

void describe_message_box(SDL_Window*, SDL_Window*) {}

void release_message_box(SDL_Window*, SDL_Window*) {}

void centre_frame(SDL_Window*, int, std::optional<Point>) {}

Point frame_centre(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {width / 2, height / 2};
}

// A page enters fullscreen only from the browser's own controls.
bool fullscreen_offered(SDL_Window*) {
    return false;
}

void take_back_maximise(SDL_Window*) {}

}  // namespace platform::system
