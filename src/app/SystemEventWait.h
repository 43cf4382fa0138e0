#pragma once
#include "app/EventWait.h"

namespace base {
class Clock;
}

// Sleeps on SDL's event queue: no thread of the program wakes up before the
// next event or the deadline.
class SystemEventWait final : public EventWait {
public:
    explicit SystemEventWait(const base::Clock& clock) : clock_(clock) {}

    bool wait(SDL_Event& event, std::optional<std::int64_t> deadline_ns) override;

private:
    const base::Clock& clock_;
};
