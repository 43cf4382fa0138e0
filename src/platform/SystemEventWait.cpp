#include "platform/SystemEventWait.h"

#include "base/Clock.h"
#include "platform/EventTranslation.h"
#include "platform/System.h"
#include "platform/SystemDesktop.h"

#include <SDL.h>

namespace platform {

SystemEventWait::SystemEventWait(const base::Clock& clock, const SystemDesktop& desktop)
    : clock_(clock), desktop_(desktop) {
    if (system::traits.fingers_press) fingers_.emplace();
}

int SystemEventWait::timeout_ms(std::optional<std::int64_t> deadline_ns) const {
    if (!deadline_ns) return -1;
    const std::int64_t wait_ns = *deadline_ns - clock_.now_ns();
    return wait_ns <= 0 ? 0 : static_cast<int>((wait_ns + 999'999) / 1'000'000);
}

bool SystemEventWait::take(ui::WindowEvent& event) {
    SDL_Event raw;
    while (pending_.empty() && SDL_PeepEvents(&raw, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        if (fingers_ && fingers_->translate(raw, pending_)) continue;
        if (const auto translated = translate(raw)) pending_.push_back(*translated);
    }
    if (pending_.empty()) return false;
    event = pending_.front();
    pending_.pop_front();
    return true;
}

bool SystemEventWait::wait(ui::WindowEvent& event, std::optional<std::int64_t> deadline_ns) {
    for (;;) {
        if (take(event)) return true;
        // Also flushes what the program asked of the display, and turns a
        // signal received meanwhile into a quit event.
        SDL_PumpEvents();
        if (take(event)) return true;
        const int timeout = timeout_ms(deadline_ns);
        if (timeout == 0) return false;
        // A system's timeout may run out a little early (SDL's counts whole
        // milliseconds): the wait is over when the clock says so.
        if (!system::wait_for_events(desktop_.game_handle(), timeout) && timeout_ms(deadline_ns) == 0) return false;
    }
}

bool SystemEventWait::poll(ui::WindowEvent& event) {
    if (take(event)) return true;
    SDL_PumpEvents();
    return take(event);
}

}  // namespace platform
