#pragma once
#include "app/EventWait.h"

struct SDL_Window;
struct _XDisplay;

namespace base {
class Clock;
}

// Sleeps until the next event or the deadline: no thread of the program
// wakes up before either. On X11 it sleeps on the display's connection and
// asks SDL for its events once per wake-up; SDL's own wait asks several times,
// which a run would pay on every tick.
class SystemEventWait final : public EventWait {
public:
    // `window` tells which connection events come through.
    SystemEventWait(const base::Clock& clock, SDL_Window* window);

    bool wait(SDL_Event& event, std::optional<std::int64_t> deadline_ns) override;

private:
    bool wait_on_sdl(SDL_Event& event, std::optional<std::int64_t> deadline_ns);
    // Milliseconds until the deadline, rounded up so that the wait never ends
    // before it; -1 for none, 0 when it has passed.
    int timeout_ms(std::optional<std::int64_t> deadline_ns) const;

    const base::Clock& clock_;
    _XDisplay* display_ = nullptr;
};
