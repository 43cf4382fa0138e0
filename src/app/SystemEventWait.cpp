#include "app/SystemEventWait.h"

#include "base/Clock.h"

#include <SDL.h>

bool SystemEventWait::wait(SDL_Event& event, std::optional<std::int64_t> deadline_ns) {
    if (!deadline_ns) return SDL_WaitEvent(&event) == 1;
    const std::int64_t wait_ns = *deadline_ns - clock_.now_ns();
    // Rounded up, so that the wait never ends before the deadline.
    const int timeout_ms = wait_ns <= 0 ? 0 : static_cast<int>((wait_ns + 999'999) / 1'000'000);
    return SDL_WaitEventTimeout(&event, timeout_ms) == 1;
}
