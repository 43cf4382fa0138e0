/*
 * Turns one SDL event into the loop's own window event, or into nothing when the program does not
 * answer it. translate chooses by event type and leaves the button, key and window codes to small
 * mapping helpers; mouse events also take a snapshot of the held modifiers and buttons.
 */
#include "platform/EventTranslation.h"

#include <SDL.h>

namespace platform {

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

// Unlisted keys come out as other rather than as nothing, so each key-down yields an event. The
// main and keypad Enter keys are not told apart.
ui::Key key_of(SDL_Keycode key) {
    switch (key) {
        case SDLK_F11:
            return ui::Key::f11;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return ui::Key::enter;
        case SDLK_ESCAPE:
            return ui::Key::escape;
        case SDLK_SPACE:
            return ui::Key::space;
        default:
            return ui::Key::other;
    }
}

ui::ShiftState shift_state() {
    ui::ShiftState shift;
    SDL_Keymod keys = SDL_GetModState();
    // The null pointers skip the cursor position, which the mouse events carry themselves.
    std::uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
    // Each of these key masks covers the left and the right key, so either one sets the flag.
    shift.shift = keys & KMOD_SHIFT;
    shift.ctrl = keys & KMOD_CTRL;
    shift.alt = keys & KMOD_ALT;
    shift.left = buttons & SDL_BUTTON_LMASK;
    shift.right = buttons & SDL_BUTTON_RMASK;
    shift.middle = buttons & SDL_BUTTON_MMASK;
    return shift;
}

std::optional<ui::WindowEvent::Kind> window_event_kind(std::uint8_t what) {
    switch (what) {
        case SDL_WINDOWEVENT_CLOSE:
            return ui::WindowEvent::Kind::close;
        // A new size and an uncovered area both ask for a fresh drawing, so they share one kind.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
            return ui::WindowEvent::Kind::repaint;
        case SDL_WINDOWEVENT_LEAVE:
            return ui::WindowEvent::Kind::leave;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<ui::WindowEvent> translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return ui::WindowEvent{.kind = ui::WindowEvent::Kind::quit};
        case SDL_WINDOWEVENT:
            if (const auto kind = window_event_kind(event.window.event))
                return ui::WindowEvent{.kind = *kind, .window = event.window.windowID};
            return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // A thumb button still produces a press or release, but with an empty button, so the
            // receiver has to test it before use.
            return ui::WindowEvent{.kind = event.type == SDL_MOUSEBUTTONDOWN ? ui::WindowEvent::Kind::press
                                                                             : ui::WindowEvent::Kind::release,
                                   .window = event.button.windowID,
                                   .x = event.button.x,
                                   .y = event.button.y,
                                   .button = button_of(event.button.button),
                                   .shift = shift_state()};
        case SDL_MOUSEMOTION:
            return ui::WindowEvent{.kind = ui::WindowEvent::Kind::move,
                                   .window = event.motion.windowID,
                                   .x = event.motion.x,
                                   .y = event.motion.y,
                                   .shift = shift_state()};
        case SDL_KEYDOWN:
            // SDL sends further key-downs while a key is held; repeat tells those from the first
            // press. Key releases fall to the default case and yield nothing.
            return ui::WindowEvent{.kind = ui::WindowEvent::Kind::key,
                                   .window = event.key.windowID,
                                   .key = key_of(event.key.keysym.sym),
                                   .repeat = event.key.repeat != 0};
        default:
            return std::nullopt;
    }
}

}  // namespace platform
