#pragma once
#include "ui/Events.h"

#include <cstdint>
#include <map>
#include <string>

namespace ui {

class Form;

// The window's size in client pixels.
constexpr int layout_client_width = 400;
constexpr int layout_client_height = 430;

// The clock's period, and the one period of the three fast timers: the rate
// that 10 ms message timers really get on the default system clock of the
// platform the game was made for (64 ticks a second). The ranks are balanced
// for it; at 100 ticks a second good play reaches the top rank too easily.
constexpr std::int64_t clock_timer_period_ns = 100'000'000;
constexpr std::int64_t fast_timer_period_ns = 15'625'000;

// The game's handlers, by the names that the layout binds to its events.
struct Handlers {
    std::map<std::string, NotifyEvent> notify;
    std::map<std::string, MouseEvent> mouse;
    std::map<std::string, MouseMoveEvent> move;
};

// Creates every element and timer of the window in its first state, in
// stacking order, and binds the named handlers. Fails when a handler that the
// layout names is missing.
void load_layout(Form& form, const Handlers& handlers);

}  // namespace ui
