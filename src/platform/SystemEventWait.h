#pragma once
#include "platform/FingerPresses.h"
#include "ui/EventWait.h"

#include <deque>
#include <optional>

namespace base {
class Clock;
}

namespace platform {

class SystemDesktop;

// Sleeps until the next event or the deadline, in the way of the system
// (see system::wait_for_events): no thread of the program wakes up before
// either. Each of SDL's events is translated into the loop's; those that the
// program does not answer are passed over.
class SystemEventWait final : public ui::EventWait {
public:
    // Sleeps on the connection of the desktop's game window once it is made.
    SystemEventWait(const base::Clock& clock, const SystemDesktop& desktop);

    bool wait(ui::WindowEvent& event, std::optional<std::int64_t> deadline_ns) override;
    bool poll(ui::WindowEvent& event) override;

private:
    // Takes a translated event from SDL's queue, without asking the window
    // system for more.
    bool take(ui::WindowEvent& event);
    // Milliseconds until the deadline, rounded up so that the wait never ends
    // before it; -1 for none, 0 when it has passed.
    int timeout_ms(std::optional<std::int64_t> deadline_ns) const;

    const base::Clock& clock_;
    const SystemDesktop& desktop_;
    // Where the system's fingers press for themselves (system::traits.fingers_press).
    std::optional<FingerPresses> fingers_;
    // Translated events not taken yet: one of SDL's may give two.
    std::deque<ui::WindowEvent> pending_;
};

}  // namespace platform
