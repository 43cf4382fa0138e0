#pragma once
#include "ui/EventWait.h"
#include "ui/WindowEvent.h"

#include <deque>
#include <functional>

namespace base {
class ManualClock;
}

// The loop's wait in tests: hands over the events that the test made, as the
// system would deliver them to a window, and with none, moves the manual
// clock to the deadline instead of sleeping. With neither it returns at once,
// where the program would sleep for ever.
class ManualEventWait final : public ui::EventWait {
public:
    explicit ManualEventWait(base::ManualClock& clock) : clock_(clock) {}

    bool wait(ui::WindowEvent& event, std::optional<std::int64_t> deadline_ns) override;
    bool poll(ui::WindowEvent& event) override;

    // Events for the loop to take in its next round.
    void push(const ui::WindowEvent& event) { events_.push_back(event); }
    void press(std::uint32_t window, int x, int y, std::optional<ui::MouseButton> button = ui::MouseButton::left);
    void release(std::uint32_t window, int x, int y, std::optional<ui::MouseButton> button = ui::MouseButton::left);
    // A press and a release of the left button.
    void click(std::uint32_t window, int x, int y);
    void move(std::uint32_t window, int x, int y);
    void window_event(std::uint32_t window, ui::WindowEvent::Kind kind);
    void key(std::uint32_t window, ui::Key key);
    void quit();

    // Runs at the start of every wait, also inside an error box's rounds: a
    // test makes its next events or checks the game from here.
    std::function<void()> on_wait;
    // The deadline of the last wait: none where the program would sleep
    // until the next event.
    std::optional<std::int64_t> last_deadline;

private:
    base::ManualClock& clock_;
    std::deque<ui::WindowEvent> events_;
};
