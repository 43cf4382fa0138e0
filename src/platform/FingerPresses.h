#pragma once
#include "ui/WindowEvent.h"

#include <cstdint>
#include <deque>
#include <optional>

union SDL_Event;

namespace platform {

// Fingers on a touch screen as the left button of the loop's events: each
// finger that comes down presses at its own point, so a tap is a press and a
// release where it lands, and the pointer leaves the window when the finger
// is lifted (a finger does not hover). The game knows one pointer, whose left
// button holds the element that it went down on: a finger that comes down
// while another holds the button first lifts that one where it is, so that
// its own press goes where it lands. SDL's mouse made from a finger is passed
// over.
class FingerPresses {
public:
    // Adds the loop's events for one of SDL's to `out` (none, or up to a
    // release, a leave and a press); false for an event that is not a
    // finger's.
    bool translate(const SDL_Event& event, std::deque<ui::WindowEvent>& out);

private:
    // A point in a window's own pixels.
    struct Spot {
        std::uint32_t window = 0;
        int x = 0;
        int y = 0;
    };

    // The finger that holds the left button, and where it last was.
    std::optional<std::int64_t> holder_;
    Spot held_at_;
};

}  // namespace platform
