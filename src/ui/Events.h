/*
 * Defines the callback types for element events; an empty std::function here throws
 * std::bad_function_call when called, so test it first.
 */
#pragma once
#include <functional>

namespace ui {

// Declared only, since the signatures below take both types by reference.
class Component;
class Element;

enum class MouseButton { Left, Right, Middle };

// Modifier keys and buttons held during a mouse event.
struct ShiftState {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool left = false;
    bool right = false;
    bool middle = false;
    bool double_click = false;
};

using NotifyEvent = std::function<void(Component& sender)>;
using MouseEvent = std::function<void(Element& sender, MouseButton button, ShiftState shift, int x, int y)>;
using MouseMoveEvent = std::function<void(Element& sender, ShiftState shift, int x, int y)>;

}  // namespace ui
