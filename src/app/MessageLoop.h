#pragma once
#include "app/FormView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace base {
class Clock;
}
namespace ui {
class ClientWindow;
class Desktop;
class EventWait;
struct WindowEvent;
class Form;
class TextRenderer;
class Timer;
}  // namespace ui

namespace app {

class ErrorBox;

// The one thread's loop: input and window events first, then a paint if
// anything changed, then the timers that are due and a paint of their
// changes. While a fast timer runs (a run of the game), the window is painted
// only after input and after that timer's ticks, once per tick. With no timer
// running it blocks on the next event. Before the game's form shows, it runs
// the error boxes alone.
class MessageLoop {
public:
    // The error boxes write with `text`.
    MessageLoop(const base::Clock& clock, ui::EventWait& wait, ui::Desktop& desktop, ui::TextRenderer& text);
    // The loop of a form shown at once in `window`; the boxes write with the
    // form's text renderer.
    MessageLoop(ui::Form& form, ui::ClientWindow& window, ui::EventWait& wait, ui::Desktop& desktop);
    ~MessageLoop();

    // From now on, `form` shows in `window` and takes its events and ticks.
    void show(ui::Form& form, ui::ClientWindow& window);
    // Paints the first frame, then runs rounds until the window is closed.
    void run();
    // One round: the events that are waiting (waiting for the first until a
    // paint or a tick is due), then a paint of what changed, then the ticks
    // of the timers that are due and a paint of what they changed; a fast
    // timer's ticks pace the paints that do not follow input.
    void round();
    // Reports a failure: one line on standard error and, unless a box is open
    // already or the program is ending, an error box. The box's own rounds
    // run here until it closes or the program is asked to end: the form keeps
    // its ticks and paints, its input is ignored.
    void report(const std::string& caption, const std::string& message);

    // Paints what changed at once, as the next round would before its ticks.
    void paint_changes();
    // The picture the game window shows.
    const ui::Canvas& frame() const { return main_->frame(); }

    // The program is asked to end, or its window was closed: no more events,
    // paints or ticks.
    bool quitting() const { return quit_; }
    // The open error box, or null.
    const ErrorBox* box() const { return box_; }
    ui::MouseRouter& router() { return main_->router(); }

    // Asked before each wait whether any timer runs; returns when the loop
    // must wake for the program's own upkeep next (nothing: only for input).
    std::function<std::optional<std::int64_t>(bool timers_running)> before_wait;
    // The family that the error boxes write in.
    std::string message_font_family;

private:
    std::optional<std::int64_t> deadline();
    void handle(const ui::WindowEvent& event);
    void handle_main(const ui::WindowEvent& event);
    // Whether a fast timer runs, whose ticks pace the paints.
    bool paced() const;
    // Ticks the due timers; true when a fast one ticked.
    bool deliver_due_timers();

    const base::Clock& clock_;
    ui::EventWait& wait_;
    ui::Desktop& desktop_;
    ui::TextRenderer& text_;
    std::unique_ptr<FormView> main_;
    ErrorBox* box_ = nullptr;
    bool quit_ = false;
};

}  // namespace app
