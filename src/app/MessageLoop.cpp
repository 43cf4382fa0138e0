#include "app/MessageLoop.h"

#include "app/ErrorBox.h"
#include "app/GameWindow.h"
#include "base/Clock.h"
#include "ui/Form.h"

#include <SDL.h>

MessageLoop::MessageLoop(ui::Form& form, GameWindow& window)
    : form_(form), window_(window), router_(form), frame_(form.ClientWidth(), form.ClientHeight()) {}

void MessageLoop::run() {
    paint();
    while (!quit_) round(nullptr);
}

void MessageLoop::run_modal(ErrorBox& box) {
    while (box.open() && !quit_) round(&box);
}

void MessageLoop::round(ErrorBox* modal) {
    std::optional<std::int64_t> due = form_.timers().next_due_ns();
    if (before_wait) {
        const auto upkeep = before_wait(due.has_value());
        if (upkeep && (!due || *upkeep < *due)) due = upkeep;
    }
    int timeout_ms = -1;
    if (form_.needs_paint()) {
        timeout_ms = 0;
    } else if (due) {
        std::int64_t wait = *due - form_.clock().now_ns();
        timeout_ms = wait <= 0 ? 0 : static_cast<int>((wait + 999'999) / 1'000'000);
    }
    SDL_Event event;
    bool got = timeout_ms < 0 ? SDL_WaitEvent(&event) : SDL_WaitEventTimeout(&event, timeout_ms);
    while (got) {
        handle(event, modal);
        got = SDL_PollEvent(&event);
    }
    if (quit_) return;
    paint();
    if (modal) modal->paint_if_needed();
    form_.timers().fire_due([this](ui::Timer& timer) {
        if (timer.OnTimer) form_.dispatch([&] { timer.OnTimer(timer); });
    });
}

namespace {

ui::MouseButton button_of(std::uint8_t button) {
    if (button == SDL_BUTTON_RIGHT) return ui::MouseButton::Right;
    if (button == SDL_BUTTON_MIDDLE) return ui::MouseButton::Middle;
    return ui::MouseButton::Left;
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

void MessageLoop::handle(const SDL_Event& event, ErrorBox* modal) {
    if (modal && window_of(event) == modal->id()) {
        modal->handle(event);
        return;
    }
    if (event.type == SDL_QUIT) {
        if (!modal) quit_ = true;
        return;
    }
    if (window_of(event) != window_.id()) return;
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                if (!modal) quit_ = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_EXPOSED:
                // The window's own pixels may be gone: everything again.
                form_.set_client_size(window_.client_width(), window_.client_height());
                form_.invalidate();
                repaint_window_ = true;
                break;
            case SDL_WINDOWEVENT_LEAVE:
                if (!modal) router_.leave();
                break;
            default:
                break;
        }
        return;
    }
    // A modal box keeps the game's input away, as a disabled owner window does.
    if (modal) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: {
            // Presses on the black around a fullscreen picture reach nothing.
            const auto at = window_.to_client(event.button.x, event.button.y);
            if (at.inside) router_.press(button_of(event.button.button), at.x, at.y, shift_state());
            break;
        }
        case SDL_MOUSEBUTTONUP: {
            const auto at = window_.to_client(event.button.x, event.button.y);
            router_.release(button_of(event.button.button), at.x, at.y, shift_state());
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
                form_.set_client_size(window_.client_width(), window_.client_height());
                form_.invalidate();
                repaint_window_ = true;
            }
            break;
        default:
            break;
    }
}

void MessageLoop::paint() {
    if (!form_.needs_paint()) return;
    const std::vector<ui::Rect> changed = form_.compose_changes(frame_);
    if (repaint_window_)
        window_.present(frame_);
    else
        window_.present(frame_, changed);
    repaint_window_ = false;
}
