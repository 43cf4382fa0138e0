#include "app/MessageLoop.h"

#include "app/BoundedMessage.h"
#include "app/ErrorBox.h"
#include "base/Clock.h"
#include "base/Errors.h"
#include "ui/ClientWindow.h"
#include "ui/Desktop.h"
#include "ui/EventWait.h"
#include "ui/Form.h"
#include "ui/WindowEvent.h"

#include <iostream>

namespace app {

MessageLoop::MessageLoop(const base::Clock& clock, ui::EventWait& wait, ui::Desktop& desktop, ui::TextRenderer& text)
    : clock_(clock), wait_(wait), desktop_(desktop), text_(text) {}

MessageLoop::MessageLoop(ui::Form& form, ui::ClientWindow& window, ui::EventWait& wait, ui::Desktop& desktop)
    : MessageLoop(form.clock(), wait, desktop, form.text()) {
    show(form, window);
}

MessageLoop::~MessageLoop() = default;

void MessageLoop::show(ui::Form& form, ui::ClientWindow& window) {
    main_ = std::make_unique<FormView>(form, window, desktop_.double_click());
}

void MessageLoop::run() {
    if (!quit_) paint_changes();
    while (!quit_) round();
}

void MessageLoop::paint_changes() {
    if (main_) main_->paint();
}

namespace {

// While a timer at least this fast runs, the window is painted with its ticks:
// a change made between two of them by a slower timer waits for the next one,
// so that a run costs one frame per tick. Input is painted at once.
constexpr std::int64_t frame_pace_ns = 20'000'000;

bool paces_paints(const ui::Timer& timer) {
    return timer.Interval() <= frame_pace_ns;
}

}  // namespace

void MessageLoop::round() {
    ui::WindowEvent event;
    bool took_events = false;
    for (bool got = wait_.wait(event, deadline()); got && !quit_; got = wait_.poll(event)) {
        handle(event);
        took_events = true;
    }
    if (quit_) return;
    if (took_events || !paced()) paint_changes();
    if (box_) box_->paint_if_needed();
    const bool paced_tick = deliver_due_timers();
    // The ticks' frame goes out in the same round: one more look at the
    // window system's events first would cost a second wake-up per tick.
    if (paced_tick || !paced()) paint_changes();
}

void MessageLoop::report(const std::string& caption, const std::string& message) {
    const std::string text = base::report_text(message);
    std::cerr << caption << ": " << message_for_stderr(text) << std::endl;
    // One box at a time: a handler that fails on every tick would otherwise
    // stack a box in a box until the stack runs out.
    if (box_ || quit_) return;
    // The game window's events stop here: a left button held on an element
    // would otherwise never be released for it.
    if (main_) main_->router().end_hold();
    const ui::ClientWindow* owner = main_ ? &main_->window() : nullptr;
    ErrorBox box({.caption = caption,
                  .message = text,
                  .font_family = message_font_family,
                  .owner = owner,
                  .scale = owner ? owner->desktop_scale() : 1},
                 desktop_, clock_, text_);
    box_ = &box;
    while (box.open() && !quit_) round();
    box_ = nullptr;
}

std::optional<std::int64_t> MessageLoop::deadline() {
    std::optional<std::int64_t> due;
    if (main_) due = main_->form().timers().next_due_ns();
    if (before_wait) {
        const auto upkeep = before_wait(due.has_value());
        if (upkeep && (!due || *upkeep < *due)) due = upkeep;
    }
    // A paced change is painted by the next tick, which `due` already holds.
    if (main_ && main_->form().needs_paint() && !paced()) return clock_.now_ns();
    return due;
}

bool MessageLoop::paced() const {
    if (!main_) return false;
    for (const auto& timer : main_->form().timers().timers())
        if (timer->Enabled() && paces_paints(*timer)) return true;
    return false;
}

bool MessageLoop::deliver_due_timers() {
    if (!main_) return false;
    ui::Form& form = main_->form();
    bool paced_tick = false;
    form.timers().fire_due([&](ui::Timer& timer) {
        paced_tick |= paces_paints(timer);
        if (timer.OnTimer && !quit_) form.dispatch([&] { timer.OnTimer(timer); });
    });
    return paced_tick;
}

void MessageLoop::handle(const ui::WindowEvent& event) {
    // Asked to end, the program ends at once, box or no box.
    if (event.kind == ui::WindowEvent::Kind::quit) {
        quit_ = true;
        return;
    }
    if (box_ && event.window == box_->id()) {
        box_->handle(event);
        return;
    }
    if (main_ && event.window == main_->window().id()) handle_main(event);
}

void MessageLoop::handle_main(const ui::WindowEvent& event) {
    switch (event.kind) {
        case ui::WindowEvent::Kind::close:
            // Closing the game ends it at once, box or no box.
            quit_ = true;
            return;
        case ui::WindowEvent::Kind::repaint:
            main_->repaint_window();
            return;
        case ui::WindowEvent::Kind::leave:
            if (!box_) main_->router().leave();
            return;
        default:
            break;
    }
    // A modal box keeps the game's input away, as a disabled owner window does.
    if (box_) return;
    if (event.kind == ui::WindowEvent::Kind::key) {
        if (event.key == ui::Key::f11 && !event.repeat) {
            main_->window().toggle_fullscreen();
            main_->repaint_window();
        }
        return;
    }
    main_->handle_mouse(event);
}

}  // namespace app
