/*
 * Makes waiting repeatable by putting the test's events in one first-in, first-out queue, from
 * which both wait and poll take the front. A click is two entries, so the loop needs two
 * successful calls to see all of it.
 */
#include "support/ManualEventWait.h"

#include "base/Clock.h"

bool ManualEventWait::wait(ui::WindowEvent& event, std::optional<std::int64_t> deadline_ns) {
    last_deadline = deadline_ns;
    // The hook runs before the queue is looked at, so an event that it pushes is returned by this
    // same wait.
    if (on_wait) on_wait();
    if (poll(event)) return true;
    // Time never runs back: at 100, a deadline of 150 sets the clock to 150 and one of 80 leaves
    // it.
    if (deadline_ns && *deadline_ns > clock_.now_ns()) clock_.set(*deadline_ns);
    return false;
}

bool ManualEventWait::poll(ui::WindowEvent& event) {
    if (events_.empty()) return false;
    event = events_.front();
    events_.pop_front();
    return true;
}

void ManualEventWait::press(std::uint32_t window, int x, int y, std::optional<ui::MouseButton> button) {
    push({.kind = ui::WindowEvent::Kind::press, .window = window, .x = x, .y = y, .button = button});
}

void ManualEventWait::release(std::uint32_t window, int x, int y, std::optional<ui::MouseButton> button) {
    push({.kind = ui::WindowEvent::Kind::release, .window = window, .x = x, .y = y, .button = button});
}

void ManualEventWait::click(std::uint32_t window, int x, int y) {
    press(window, x, y);
    release(window, x, y);
}

void ManualEventWait::move(std::uint32_t window, int x, int y) {
    push({.kind = ui::WindowEvent::Kind::move, .window = window, .x = x, .y = y});
}

void ManualEventWait::window_event(std::uint32_t window, ui::WindowEvent::Kind kind) {
    push({.kind = kind, .window = window});
}

void ManualEventWait::key(std::uint32_t window, ui::Key key) {
    push({.kind = ui::WindowEvent::Kind::key, .window = window, .key = key});
}

void ManualEventWait::quit() {
    push({.kind = ui::WindowEvent::Kind::quit});
}
