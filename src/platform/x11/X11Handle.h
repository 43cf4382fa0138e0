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

// SDL's connection to the X server, the same for every window of the
// program: known once a window of the program was looked up; null before,
// and where the windows are not on X11.
_XDisplay* program_connection();

}  // namespace platform::x11
