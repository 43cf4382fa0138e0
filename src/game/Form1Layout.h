#pragma once
#include <cstdint>

namespace game {

// The clock's period, and the one period of the three fast timers: the rate
// that 10 ms message timers really get on the default system clock of the
// platform the game was made for (64 ticks a second). The ranks are balanced
// for it; at 100 ticks a second good play reaches the top rank too easily.
inline constexpr std::int64_t clock_timer_period_ns = 100'000'000;
inline constexpr std::int64_t fast_timer_period_ns = 15'625'000;

}  // namespace game
