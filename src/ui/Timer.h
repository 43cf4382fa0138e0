#pragma once
#include "ui/Component.h"
#include "ui/EventHandlers.h"

#include <cstdint>

namespace ui {

class TimerQueue;

// A periodic timer of the form. Its ticks fall on a grid that starts afresh
// each time it is enabled; ticks missed while the program was busy are
// dropped, never made up.
class Timer final : public Component {
public:
    Timer(TimerQueue& queue, std::string name, std::int64_t period_ns);

    bool Enabled() const { return enabled_; }
    // Enabling a disabled timer starts its grid at the current time.
    void SetEnabled(bool enabled);
    std::int64_t Interval() const { return period_ns_; }

    NotifyEvent OnTimer;

private:
    friend class TimerQueue;
    TimerQueue& queue_;
    std::int64_t period_ns_;
    bool enabled_ = false;
    std::uint64_t enable_order_ = 0;
    std::int64_t next_due_ns_ = 0;
};

}  // namespace ui
