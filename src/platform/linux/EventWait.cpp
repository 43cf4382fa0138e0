#include "platform/System.h"
#include "platform/linux/X11Handle.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace platform::system {

// On X11 the program sleeps on the display's connection: SDL's own wait asks
// for events several times per wake-up, which a run would pay on every tick.
bool wait_for_events(SDL_Window* window, int timeout_ms) {
    Display* display = x11::x11_handle(window).display;
    if (!display) return SDL_WaitEventTimeout(nullptr, timeout_ms) == 1;
    // Events the library has read already would not wake the poll.
    if (XEventsQueued(display, QueuedAlready) > 0) return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    // An interrupted or readable connection is pumped by the caller.
    return poll(&connection, 1, timeout_ms) != 0;
}

void let_system_run() {}

}  // namespace platform::system
