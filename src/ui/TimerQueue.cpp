/*
 * Owns the timers and decides which of them tick. enabled() gives a timer its place in the order
 * and its first due time, one period ahead; fire_due() then moves that time along the grid.
 */
#include "ui/TimerQueue.h"

#include "base/Clock.h"

#include <algorithm>

namespace ui {

Timer& TimerQueue::add(std::string name, std::int64_t period_ns) {
    timers_.push_back(std::make_unique<Timer>(*this, std::move(name), period_ns));
    return *timers_.back();
}

void TimerQueue::enabled(Timer& timer) {
    timer.enable_order_ = ++enable_count_;
    timer.next_due_ns_ = clock_.now_ns() + timer.period_ns_;
}

std::optional<std::int64_t> TimerQueue::next_due_ns() const {
    std::optional<std::int64_t> next;
    for (const auto& timer : timers_)
        if (timer->enabled_ && (!next || timer->next_due_ns_ < *next)) next = timer->next_due_ns_;
    return next;
}

int TimerQueue::fire_due(const std::function<void(Timer&)>& deliver) {
    const std::int64_t now = clock_.now_ns();
    std::vector<Timer*> due;
    for (const auto& timer : timers_)
        if (timer->enabled_ && timer->next_due_ns_ <= now) due.push_back(timer.get());
    std::sort(due.begin(), due.end(),
              [](const Timer* a, const Timer* b) { return a->enable_order_ < b->enable_order_; });
    int ticks = 0;
    for (Timer* timer : due) {
        // An earlier handler may have switched this timer off, or off and on again, which starts a
        // new grid after now.
        if (!timer->enabled_ || timer->next_due_ns_ > now) continue;
        // Grid points missed while busy are dropped: the next one after now.
        std::int64_t missed = (now - timer->next_due_ns_) / timer->period_ns_;
        // Due at 100 with period 10 and now 135: missed is 3 and the next due time 140. It is set
        // before the handler runs, so that enabling the timer afresh in there can replace it.
        timer->next_due_ns_ += (missed + 1) * timer->period_ns_;
        ++ticks;
        deliver(*timer);
    }
    return ticks;
}

}  // namespace ui
