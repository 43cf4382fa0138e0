#pragma once

struct SDL_Window;
struct HWND__;

namespace platform::windows {

// The Windows window behind an SDL window; null when there is none.
HWND__* window_handle(SDL_Window* window);

}  // namespace platform::windows
