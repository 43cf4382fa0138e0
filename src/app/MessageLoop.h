#pragma once
#include "ui/Canvas.h"
#include "ui/MouseRouter.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

union SDL_Event;
class ClientWindow;
class ErrorBox;
class EventWait;

namespace ui {
class Form;
}

// The one thread's loop: input and window events first, then a paint if
// anything changed, then the timers that are due and a paint of their
// changes. While a fast timer runs (a run of the game), the window is painted
// only after input and after that timer's ticks, once per tick. With no timer
// running it blocks on the next event.
class MessageLoop {
public:
    MessageLoop(ui::Form& form, ClientWindow& window, EventWait& wait);

    // Paints the first frame, then runs rounds until the window is closed.
    void run();
    // One round: the events that are waiting (waiting for the first until a
    // paint or a tick is due), then a paint of what changed, then the ticks
    // of the timers that are due and a paint of what they changed; a fast
    // timer's ticks pace the paints that do not follow input.
    void round();
    // Reports a failure: one line on standard error and, unless a box is open
    // already or the window was closed, an error box. The box's own loop runs
    // here until it closes or the window is closed: the form keeps its ticks
    // and paints, its input is ignored.
    void report(const std::string& caption, const std::string& message);

    // Paints what changed at once, as the next round would before its ticks.
    void paint_changes() { paint(); }
    // The picture the window shows, kept up to date by painting only what changed.
    const ui::Canvas& frame() const { return frame_; }

    // The window was closed: no more events, paints or ticks.
    bool quitting() const { return quit_; }
    // The open error box, or null.
    const ErrorBox* box() const { return box_; }
    ui::MouseRouter& router() { return router_; }

    // Asked before each wait whether any timer runs; returns when the loop
    // must wake for the program's own upkeep next (nothing: only for input).
    std::function<std::optional<std::int64_t>(bool timers_running)> before_wait;

private:
    std::optional<std::int64_t> deadline();
    void handle(const SDL_Event& event);
    void paint();
    // Takes the window's size and paints all of it next.
    void repaint_window();
    // Whether a fast timer runs, whose ticks pace the paints.
    bool paced() const;
    // Ticks the due timers; true when a fast one ticked.
    bool deliver_due_timers();

    ui::Form& form_;
    ClientWindow& window_;
    EventWait& wait_;
    ui::MouseRouter router_;
    ui::Canvas frame_;
    ErrorBox* box_ = nullptr;
    bool quit_ = false;
    // The next paint covers the whole window, not only what changed.
    bool repaint_window_ = true;
};
