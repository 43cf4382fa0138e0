#include "support/ManualEventWait.h"

#include "base/Clock.h"

#include <SDL.h>

bool ManualEventWait::wait(SDL_Event& event, std::optional<std::int64_t> deadline_ns) {
    last_deadline = deadline_ns;
    if (on_wait) on_wait();
    if (SDL_PollEvent(&event) == 1) return true;
    if (deadline_ns && *deadline_ns > clock_.now_ns()) clock_.set(*deadline_ns);
    return false;
}
