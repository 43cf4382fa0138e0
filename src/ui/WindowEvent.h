#pragma once
#include "ui/EventHandlers.h"

#include <cstdint>
#include <optional>

namespace ui {

// The keys that the program answers; any other is `other`.
enum class Key { other, f11, enter, escape, space };

// What the window system tells the message loop, in the loop's own terms:
// the platform translates its events into these, once, and drops the rest.
// What an element hands its handlers is EventHandlers.h.
struct WindowEvent {
    enum class Kind {
        quit,     // the program is asked to end
        close,    // a window's close button
        repaint,  // a window's pixels are gone or its size changed
        leave,    // the pointer left a window
        press,    // a mouse button went down
        release,  // a mouse button came up
        move,     // the pointer moved
        key,      // a key went down
    };

    Kind kind = Kind::quit;
    // The window's id; none for quit.
    std::uint32_t window = 0;
    // press, release, move: where, in the window's own pixels.
    int x = 0;
    int y = 0;
    // press, release: which button; none for one that the game has not (a
    // mouse's thumb buttons).
    std::optional<MouseButton> button{};
    // press, release, move: the keys and buttons held.
    ShiftState shift{};
    // key: which, and whether it repeats while held down.
    Key key = Key::other;
    bool repeat = false;
};

}  // namespace ui
