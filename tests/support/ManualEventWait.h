#pragma once
#include "app/EventWait.h"

#include <functional>

namespace base {
class ManualClock;
}

// The loop's wait in tests: takes the events pushed onto SDL's queue, and
// with none, moves the manual clock to the deadline instead of sleeping.
// With neither it returns at once, where the program would sleep for ever.
class ManualEventWait final : public EventWait {
public:
    explicit ManualEventWait(base::ManualClock& clock) : clock_(clock) {}

    bool wait(SDL_Event& event, std::optional<std::int64_t> deadline_ns) override;

    // Runs at the start of every wait, also inside an error box's loop: a
    // test pushes its next events or checks the game from here.
    std::function<void()> on_wait;
    // The deadline of the last wait: none where the program would sleep
    // until the next event.
    std::optional<std::int64_t> last_deadline;

private:
    base::ManualClock& clock_;
};
