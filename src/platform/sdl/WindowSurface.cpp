#include "platform/System.h"

#include <SDL.h>

// Frames through SDL's own window surface, for the desktops: SDL puts them on
// the screen in the window system's way.
namespace platform::system {

SDL_Surface* frame_surface(SDL_Window* window) {
    return SDL_GetWindowSurface(window);
}

void show_frame(SDL_Window* window, std::span<const SDL_Rect> areas) {
    if (areas.empty())
        SDL_UpdateWindowSurface(window);
    else
        SDL_UpdateWindowSurfaceRects(window, areas.data(), static_cast<int>(areas.size()));
}

void release_frame(SDL_Window*) {}

}  // namespace platform::system
