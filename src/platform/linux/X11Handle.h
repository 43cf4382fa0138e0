#pragma once

struct SDL_Window;
struct _XDisplay;

namespace platform::x11 {

// The X11 connection and window behind an SDL window; both empty when the
// window is not on X11.
struct X11Handle {
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};

X11Handle x11_handle(SDL_Window* window);

}  // namespace platform::x11
