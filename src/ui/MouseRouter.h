#pragma once
#include "ui/DoubleClick.h"
#include "ui/EventHandlers.h"

#include <cstdint>

namespace ui {

class Element;
class Form;

// Hands the window's mouse events, in client coordinates, to the form's
// elements: the left button captures the element it went down on until it
// comes up; otherwise the topmost visible, enabled element under the pointer
// gets the event; an element without a handler swallows it.
class MouseRouter {
public:
    explicit MouseRouter(Form& form, DoubleClick double_click = {}) : form_(form), double_click_(double_click) {}

    void press(MouseButton button, int x, int y, ShiftState shift = {});
    void release(MouseButton button, int x, int y, ShiftState shift = {});
    void move(int x, int y, ShiftState shift = {});
    // The pointer left the client area.
    void leave();
    // A modal box took the mouse: the element that the left button holds
    // gets no more events and no click, and the next press goes where it
    // lands.
    void end_hold();

    // The topmost visible element under the point; `enabled_only` passes
    // over disabled ones.
    Element* element_at(int x, int y, bool enabled_only) const;

private:
    void deliver_leave(Element* element);

    Form& form_;
    DoubleClick double_click_;
    Element* captured_ = nullptr;
    Element* current_ = nullptr;
    bool release_gives_click_ = false;
    bool last_press_valid_ = false;
    std::int64_t last_press_ns_ = 0;
    int last_press_x_ = 0;
    int last_press_y_ = 0;
};

}  // namespace ui
