#pragma once
#include "ui/WindowEvent.h"

#include <cstdint>
#include <optional>

namespace ui {

// How the message loop waits for its next event: the program sleeps until
// the window system has one; a test hands over the events it made and moves
// a manual clock instead.
class EventWait {
public:
    virtual ~EventWait() = default;

    // Takes the next event into `event`, waiting for one until `deadline_ns`
    // on the loop's clock at the most, or for ever when there is no deadline.
    // False when the deadline came first.
    virtual bool wait(WindowEvent& event, std::optional<std::int64_t> deadline_ns) = 0;
    // Takes an event that is there already into `event`, without waiting.
    virtual bool poll(WindowEvent& event) = 0;
};

}  // namespace ui
