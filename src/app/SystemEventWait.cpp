#include "app/SystemEventWait.h"

#include "app/X11Handle.h"
#include "base/Clock.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <poll.h>

SystemEventWait::SystemEventWait(const base::Clock& clock, SDL_Window* window)
    : clock_(clock), display_(x11_handle(window).display) {}

int SystemEventWait::timeout_ms(std::optional<std::int64_t> deadline_ns) const {
    if (!deadline_ns) return -1;
    const std::int64_t wait_ns = *deadline_ns - clock_.now_ns();
    return wait_ns <= 0 ? 0 : static_cast<int>((wait_ns + 999'999) / 1'000'000);
}

bool SystemEventWait::wait(SDL_Event& event, std::optional<std::int64_t> deadline_ns) {
    if (!display_) return wait_on_sdl(event, deadline_ns);
    const auto take = [&event] { return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1; };
    for (;;) {
        if (take()) return true;
        // Also flushes what the program asked of the display, and turns a
        // signal received meanwhile into a quit event.
        SDL_PumpEvents();
        if (take()) return true;
        const int timeout = timeout_ms(deadline_ns);
        if (timeout == 0) return false;
        // Events the library has read already would not wake the poll.
        if (XEventsQueued(display_, QueuedAlready) > 0) continue;
        pollfd connection{ConnectionNumber(display_), POLLIN, 0};
        // Nothing came before the deadline; an interrupted or readable
        // connection is pumped on the next turn.
        if (poll(&connection, 1, timeout) == 0) return false;
    }
}

bool SystemEventWait::wait_on_sdl(SDL_Event& event, std::optional<std::int64_t> deadline_ns) {
    if (!deadline_ns) return SDL_WaitEvent(&event) == 1;
    return SDL_WaitEventTimeout(&event, timeout_ms(deadline_ns)) == 1;
}
