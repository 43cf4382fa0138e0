/*
 * Reports only a change from off to on to the queue, so enabling a running timer keeps its grid.
 */
#include "ui/Timer.h"

#include "ui/TimerQueue.h"

namespace ui {

Timer::Timer(TimerQueue& queue, std::string name, std::int64_t period_ns)
    : Component(std::move(name)), queue_(queue), period_ns_(period_ns) {}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled_) queue_.enabled(*this);
}

}  // namespace ui
