#pragma once
#include <cstdint>
#include <optional>

union SDL_Event;

// How the message loop waits for its next event: the program sleeps until the
// window system has one for SDL's queue; a test stands in with a manual clock
// that jumps instead.
class EventWait {
public:
    virtual ~EventWait() = default;

    // Takes the next event into `event`, waiting for one until `deadline_ns`
    // on the loop's clock at the most, or for ever when there is no deadline.
    // False when the deadline came first.
    virtual bool wait(SDL_Event& event, std::optional<std::int64_t> deadline_ns) = 0;
};
