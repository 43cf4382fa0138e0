#include "platform/FingerPresses.h"

#include <SDL.h>
#include <cmath>

namespace platform {

namespace {

// SDL's mouse events made from a finger, besides the finger's own.
bool made_from_finger(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            return event.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return event.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return event.wheel.which == SDL_TOUCH_MOUSEID;
        default:
            return false;
    }
}

bool is_finger(std::uint32_t type) {
    return type == SDL_FINGERDOWN || type == SDL_FINGERMOTION || type == SDL_FINGERUP;
}

}  // namespace

bool FingerPresses::translate(const SDL_Event& event, std::deque<ui::WindowEvent>& out) {
    if (made_from_finger(event)) return true;
    if (!is_finger(event.type)) return false;
    const SDL_TouchFingerEvent& finger = event.tfinger;
    SDL_Window* window = SDL_GetWindowFromID(finger.windowID);
    // The mouse's own touches, if SDL makes any: the mouse presses for itself.
    if (finger.touchId == SDL_MOUSE_TOUCHID || !window) return true;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // SDL gives the point as a share of the window's width and height.
    const Spot at{.window = finger.windowID,
                  .x = static_cast<int>(std::floor(finger.x * static_cast<float>(width))),
                  .y = static_cast<int>(std::floor(finger.y * static_cast<float>(height)))};
    const auto left = [&out](ui::WindowEvent::Kind kind, const Spot& spot) {
        out.push_back(ui::WindowEvent{
            .kind = kind,
            .window = spot.window,
            .x = spot.x,
            .y = spot.y,
            .button = kind == ui::WindowEvent::Kind::move ? std::nullopt : std::optional(ui::MouseButton::left),
            .shift = ui::ShiftState{.left = kind != ui::WindowEvent::Kind::release}});
    };
    // A lifted finger points nowhere: what it slid over is left.
    const auto lift = [&](const Spot& spot) {
        left(ui::WindowEvent::Kind::release, spot);
        out.push_back(ui::WindowEvent{.kind = ui::WindowEvent::Kind::leave, .window = spot.window});
    };
    if (event.type == SDL_FINGERDOWN) {
        if (holder_) lift(held_at_);
        left(ui::WindowEvent::Kind::press, at);
        holder_ = finger.fingerId;
    } else if (holder_ != finger.fingerId) {
        return true;
    } else if (event.type == SDL_FINGERMOTION) {
        left(ui::WindowEvent::Kind::move, at);
    } else {
        lift(at);
        holder_.reset();
    }
    held_at_ = at;
    return true;
}

}  // namespace platform
