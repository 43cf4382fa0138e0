/*
 * Steps a TimerQueue through rounds with a manual clock and checks which timers tick, in what
 * order, and when the next one is due. Time moves only when a test moves the clock, and timers
 * tick only inside fire(), which runs one round. The later tests let handlers switch timers on and
 * off in the middle of a round, where the queue must neither tick a disabled timer nor pull a
 * newly enabled one into the same round.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "ui/TimerQueue.h"

namespace {

constexpr std::int64_t ms = 1'000'000;

class TimerQueueTest : public testing::Test {
protected:
    // Fires the due timers and returns the names that ticked, in order.
    std::vector<std::string> fire() {
        // The name is noted before the handler runs, so a timer that disables itself is still
        // listed. The count that fire_due() returns has to match the calls it made.
        std::vector<std::string> ticked;
        int count = queue.fire_due([&](ui::Timer& timer) {
            ticked.push_back(timer.Name());
            // Timers without a handler are used in many tests, and the guard lets them tick too.
            if (timer.OnTimer) timer.OnTimer(timer);
        });
        EXPECT_EQ(count, static_cast<int>(ticked.size()));
        return ticked;
    }

    base::ManualClock clock;
    ui::TimerQueue queue{clock};
};

using Names = std::vector<std::string>;

TEST_F(TimerQueueTest, NoTimerIsDueWhileNoneIsEnabled) {
    EXPECT_FALSE(queue.next_due_ns());
    ui::Timer& timer = queue.add("t", 10 * ms);
    EXPECT_FALSE(timer.Enabled());
    // Adding a timer does not schedule it; only enabling does.
    EXPECT_FALSE(queue.next_due_ns());
    clock.advance(1000 * ms);
    EXPECT_TRUE(fire().empty());

    timer.SetEnabled(true);
    timer.SetEnabled(false);
    EXPECT_FALSE(queue.next_due_ns());
    clock.advance(1000 * ms);
    EXPECT_TRUE(fire().empty());
}

TEST_F(TimerQueueTest, FirstTickComesOnePeriodAfterEnabling) {
    ui::Timer& timer = queue.add("t", 100 * ms);
    const std::int64_t start = clock.now_ns();
    timer.SetEnabled(true);
    EXPECT_EQ(queue.next_due_ns(), start + 100 * ms);

    // One nanosecond early must not tick, while the exact due time must.
    clock.set(start + 100 * ms - 1);
    EXPECT_TRUE(fire().empty());
    clock.set(start + 100 * ms);
    EXPECT_EQ(fire(), Names{"t"});
    EXPECT_TRUE(fire().empty()) << "ticked twice at one time";
}

TEST_F(TimerQueueTest, TicksStayOnTheGridOfTheEnableTime) {
    ui::Timer& timer = queue.add("t", 100 * ms);
    const std::int64_t start = clock.now_ns();
    timer.SetEnabled(true);
    // Rounds that run late do not shift the grid.
    for (std::int64_t k = 1; k <= 5; ++k) {
        // Round 1 runs at 130 ms, and the next tick is due at 200 ms, not at 230 ms.
        clock.set(start + k * 100 * ms + 30 * ms);
        EXPECT_EQ(fire(), Names{"t"}) << "round " << k;
        EXPECT_EQ(queue.next_due_ns(), start + (k + 1) * 100 * ms);
    }
}

TEST_F(TimerQueueTest, ALateRoundTicksOnceAndDropsTheMissedGridPoints) {
    ui::Timer& timer = queue.add("t", 100 * ms);
    const std::int64_t start = clock.now_ns();
    timer.SetEnabled(true);

    // The points from 100 to 700 ms have all passed, yet there is one tick, and the next is due at
    // 800 ms.
    clock.set(start + 750 * ms);
    EXPECT_EQ(fire(), Names{"t"});
    EXPECT_EQ(queue.next_due_ns(), start + 800 * ms);
    EXPECT_TRUE(fire().empty());

    // Exactly on a later grid point: that point is taken, the next is one period on.
    clock.set(start + 1000 * ms);
    EXPECT_EQ(fire(), Names{"t"});
    EXPECT_EQ(queue.next_due_ns(), start + 1100 * ms);
}

TEST_F(TimerQueueTest, ReEnablingStartsANewGrid) {
    ui::Timer& timer = queue.add("t", 100 * ms);
    const std::int64_t start = clock.now_ns();
    timer.SetEnabled(true);
    clock.set(start + 130 * ms);
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    // 130 ms, the time of enabling, plus one period. The old grid would have given 200 ms.
    EXPECT_EQ(queue.next_due_ns(), start + 230 * ms);
    clock.set(start + 200 * ms);
    EXPECT_TRUE(fire().empty()) << "the old grid point must be gone";
    clock.set(start + 230 * ms);
    EXPECT_EQ(fire(), Names{"t"});

    // Enabling an enabled timer keeps its grid.
    timer.SetEnabled(true);
    // The tick at 230 ms leads to 330 ms, and the second enabling changes nothing.
    EXPECT_EQ(queue.next_due_ns(), start + 330 * ms);
}

TEST_F(TimerQueueTest, DueTimersTickInTheOrderTheyWereEnabled) {
    ui::Timer& a = queue.add("a", 10 * ms);
    ui::Timer& b = queue.add("b", 10 * ms);
    ui::Timer& c = queue.add("c", 10 * ms);
    c.SetEnabled(true);
    a.SetEnabled(true);
    b.SetEnabled(true);
    clock.advance(10 * ms);
    // The order of enabling, not a, b, c as they were added.
    EXPECT_EQ(fire(), (Names{"c", "a", "b"}));

    // Re-enabling moves a timer to the end of the order, whatever its due time.
    c.SetEnabled(false);
    c.SetEnabled(true);
    // All three have missed several points by now; they tick once, in order of enabling.
    clock.advance(50 * ms);
    EXPECT_EQ(fire(), (Names{"a", "b", "c"}));
}

TEST_F(TimerQueueTest, TimersWithDifferentPeriodsTickOnlyWhenDue) {
    ui::Timer& slow = queue.add("slow", 100 * ms);
    // 15.625 ms goes into one second exactly 64 times. The clock moves in whole milliseconds, so
    // most ticks run a little late; counting periods from the late tick would stretch them to 16
    // ms and give only 62.
    ui::Timer& fast = queue.add("fast", 15'625'000);
    slow.SetEnabled(true);
    fast.SetEnabled(true);
    EXPECT_EQ(queue.next_due_ns(), clock.now_ns() + 15'625'000);
    int slow_ticks = 0, fast_ticks = 0;
    for (int step = 0; step < 1000; ++step) {
        clock.advance(ms);
        for (const auto& name : fire()) (name == "slow" ? slow_ticks : fast_ticks)++;
    }
    EXPECT_EQ(slow_ticks, 10);
    EXPECT_EQ(fast_ticks, 64);
}

TEST_F(TimerQueueTest, AHandlerThatDisablesALaterDueTimerPreventsItsTick) {
    ui::Timer& first = queue.add("first", 10 * ms);
    ui::Timer& second = queue.add("second", 10 * ms);
    ui::Timer& third = queue.add("third", 10 * ms);
    first.SetEnabled(true);
    second.SetEnabled(true);
    third.SetEnabled(true);
    first.OnTimer = [&](ui::Component&) {
        // second is due in this very round but has not had its turn, so the queue has to look at a
        // timer's state just before ticking it, not only when the round begins.
        second.SetEnabled(false);
        // Disabled and enabled again: due one period from now, not in this round.
        third.SetEnabled(false);
        third.SetEnabled(true);
    };
    clock.advance(10 * ms);
    EXPECT_EQ(fire(), Names{"first"});
    EXPECT_FALSE(second.Enabled());
    EXPECT_EQ(queue.next_due_ns(), clock.now_ns() + 10 * ms);
}

TEST_F(TimerQueueTest, AHandlerThatEnablesATimerDoesNotTickItInTheSameRound) {
    ui::Timer& first = queue.add("first", 10 * ms);
    ui::Timer& other = queue.add("other", 10 * ms);
    first.SetEnabled(true);
    // other is enabled at 10 ms and so first due at 20 ms, where it ticks after first, which was
    // enabled earlier.
    first.OnTimer = [&](ui::Component&) { other.SetEnabled(true); };
    clock.advance(10 * ms);
    EXPECT_EQ(fire(), Names{"first"});
    clock.advance(10 * ms);
    EXPECT_EQ(fire(), (Names{"first", "other"}));
}

TEST_F(TimerQueueTest, AHandlerThatDisablesItselfStopsItsTicks) {
    ui::Timer& timer = queue.add("t", 10 * ms);
    timer.SetEnabled(true);
    // The queue must not schedule the timer again once its handler returns, so nothing is due
    // afterwards.
    timer.OnTimer = [&](ui::Component&) { timer.SetEnabled(false); };
    clock.advance(10 * ms);
    EXPECT_EQ(fire(), Names{"t"});
    EXPECT_FALSE(queue.next_due_ns());
    clock.advance(100 * ms);
    EXPECT_TRUE(fire().empty());
}

}  // namespace
