#include "app/MessageLoop.h"

#include "app/BoundedMessage.h"
#include "app/ClientWindow.h"
#include "app/ErrorBox.h"
#include "app/EventWait.h"
#include "base/Clock.h"
#include "base/Errors.h"
#include "ui/Form.h"

#include <SDL.h>
#include <iostream>

MessageLoop::MessageLoop(ui::Form& form, ClientWindow& window, EventWait& wait)
    : form_(form), window_(window), wait_(wait), router_(form), frame_(form.ClientWidth(), form.ClientHeight()) {}

void MessageLoop::run() {
    if (!quit_) paint();
    while (!quit_) round();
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
    SDL_Event event;
    bool took_events = false;
    for (bool got = wait_.wait(event, deadline()); got && !quit_; got = SDL_PollEvent(&event)) {
        handle(event);
        took_events = true;
    }
    if (quit_) return;
    if (took_events || !paced()) paint();
    if (box_) box_->paint_if_needed();
    const bool paced_tick = deliver_due_timers();
    // The ticks' frame goes out in the same round: one more look at the
    // window system's events first would cost a second wake-up per tick.
    if (paced_tick || !paced()) paint();
}

void MessageLoop::report(const std::string& caption, const std::string& message) {
    const std::string text = base::report_text(message);
    std::cerr << caption << ": " << bounded_message::for_stderr(text) << std::endl;
    // One box at a time: a handler that fails on every tick would otherwise
    // stack a box in a box until the stack runs out.
    if (box_ || quit_) return;
    // The game window's events stop here: a left button held on an element
    // would otherwise never be released for it.
    router_.end_hold();
    ErrorBox box(caption, text, window_.handle(), window_.desktop_scale());
    box_ = &box;
    while (box.open() && !quit_) round();
    box_ = nullptr;
}

std::optional<std::int64_t> MessageLoop::deadline() {
    std::optional<std::int64_t> due = form_.timers().next_due_ns();
    if (before_wait) {
        const auto upkeep = before_wait(due.has_value());
        if (upkeep && (!due || *upkeep < *due)) due = upkeep;
    }
    // A paced change is painted by the next tick, which `due` already holds.
    if (form_.needs_paint() && !paced()) return form_.clock().now_ns();
    return due;
}

bool MessageLoop::paced() const {
    for (const auto& timer : form_.timers().timers())
        if (timer->Enabled() && paces_paints(*timer)) return true;
    return false;
}

bool MessageLoop::deliver_due_timers() {
    bool paced_tick = false;
    form_.timers().fire_due([&](ui::Timer& timer) {
        paced_tick |= paces_paints(timer);
        if (timer.OnTimer && !quit_) form_.dispatch([&] { timer.OnTimer(timer); });
    });
    return paced_tick;
}

namespace {

// The game knows the left, right and middle buttons; the others (a mouse's
// thumb buttons) do nothing in it.
std::optional<ui::MouseButton> button_of(std::uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return ui::MouseButton::left;
        case SDL_BUTTON_RIGHT:
            return ui::MouseButton::right;
        case SDL_BUTTON_MIDDLE:
            return ui::MouseButton::middle;
        default:
            return std::nullopt;
    }
}

ui::ShiftState shift_state() {
    ui::ShiftState shift;
    SDL_Keymod keys = SDL_GetModState();
    std::uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    shift.shift = keys & KMOD_SHIFT;
    shift.ctrl = keys & KMOD_CTRL;
    shift.alt = keys & KMOD_ALT;
    shift.left = buttons & SDL_BUTTON_LMASK;
    shift.right = buttons & SDL_BUTTON_RMASK;
    shift.middle = buttons & SDL_BUTTON_MMASK;
    return shift;
}

std::uint32_t window_of(const SDL_Event& event) {
    switch (event.type) {
        case SDL_WINDOWEVENT:
            return event.window.windowID;
        case SDL_MOUSEMOTION:
            return event.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return event.key.windowID;
        default:
            return 0;
    }
}

}  // namespace

void MessageLoop::handle(const SDL_Event& event) {
    // Closing the game ends it at once, box or no box.
    if (event.type == SDL_QUIT) {
        quit_ = true;
        return;
    }
    if (box_ && window_of(event) == box_->id()) {
        box_->handle(event);
        return;
    }
    if (window_of(event) != window_.id()) return;
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
                // The window's own pixels may be gone: everything again.
                repaint_window();
                break;
            case SDL_WINDOWEVENT_LEAVE:
                if (!box_) router_.leave();
                break;
            default:
                break;
        }
        return;
    }
    // A modal box keeps the game's input away, as a disabled owner window does.
    if (box_) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // Presses on the black around a fullscreen picture reach nothing.
            const auto button = button_of(event.button.button);
            const auto at = window_.to_client(event.button.x, event.button.y);
            if (button && at.inside) router_.press(*button, at.x, at.y, shift_state());
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            const auto button = button_of(event.button.button);
            const auto at = window_.to_client(event.button.x, event.button.y);
            if (button) router_.release(*button, at.x, at.y, shift_state());
            break;
        }
        case SDL_MOUSEMOTION: {
            const auto at = window_.to_client(event.motion.x, event.motion.y);
            router_.move(at.x, at.y, shift_state());
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
                window_.toggle_fullscreen();
                repaint_window();
            }
            break;
        default:
            break;
    }
}

void MessageLoop::repaint_window() {
    form_.set_client_size(window_.client_width(), window_.client_height());
    form_.invalidate();
    repaint_window_ = true;
}

void MessageLoop::paint() {
    if (!form_.needs_paint()) return;
    const std::vector<ui::Rect> changed = form_.compose_changes(frame_);
    if (repaint_window_)
        window_.present(frame_, {});
    else
        window_.present(frame_, changed);
    repaint_window_ = false;
}
