#pragma once
#include "ui/Timer.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace base {
class Clock;
}

namespace ui {

// The form's timers and the rule by which they tick.
class TimerQueue {
public:
    explicit TimerQueue(const base::Clock& clock) : clock_(clock) {}

    Timer& add(std::string name, std::int64_t period_ns);
    const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

    // The earliest due time of an enabled timer, or none when all are off.
    std::optional<std::int64_t> next_due_ns() const;

    // Ticks every timer that is due, once each, in the order in which they
    // were enabled; `deliver` runs the tick's handler. A timer disabled by an
    // earlier handler of the same round does not tick. Returns the ticks given.
    int fire_due(const std::function<void(Timer&)>& deliver);

private:
    friend class Timer;
    void enabled(Timer& timer);

    const base::Clock& clock_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::uint64_t enable_count_ = 0;
};

}  // namespace ui
