/*
 * Chooses one element for each mouse event and calls its handler through form_.dispatch(), with
 * the point relative to the element's corner. A left press stores its target in captured_, which
 * takes later presses and moves until release() or end_hold() clears it. current_ is the element
 * last found under the pointer, kept so that it can be told when the pointer goes.
 */
#include "ui/MouseRouter.h"

#include "base/Clock.h"
#include "ui/Element.h"
#include "ui/Form.h"

#include <cstdlib>

namespace ui {

Element* MouseRouter::element_at(int x, int y, bool enabled_only) const {
    const auto& stack = form_.stacking();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        Element* element = *it;
        if (!element->Visible() || (enabled_only && !element->Enabled())) continue;
        if (element->Bounds().contains(x, y)) return element;
    }
    return nullptr;
}

void MouseRouter::press(MouseButton button, int x, int y, ShiftState shift) {
    Element* target = captured_ ? captured_ : element_at(x, y, true);
    if (button == MouseButton::left) {
        const std::int64_t now = form_.clock().now_ns();
        // Half the width or height is allowed either way: with a width of 4, a press 2 pixels off
        // still pairs and one 3 pixels off does not.
        bool double_click = last_press_valid_ && now - last_press_ns_ <= double_click_.time_ns &&
                            std::abs(x - last_press_x_) <= double_click_.width / 2 &&
                            std::abs(y - last_press_y_) <= double_click_.height / 2;
        // A third press starts a new pair.
        last_press_valid_ = !double_click;
        last_press_ns_ = now;
        last_press_x_ = x;
        last_press_y_ = y;
        shift.double_click = double_click;
        shift.left = true;
        captured_ = target;
        // The second press of a pair gives no OnClick when it is released.
        release_gives_click_ = !double_click;
    }
    if (!target || !target->OnMouseDown) return;
    int local_x = x - target->Left(), local_y = y - target->Top();
    form_.dispatch([&] { target->OnMouseDown(*target, button, shift, local_x, local_y); });
}

void MouseRouter::release(MouseButton button, int x, int y, ShiftState shift) {
    const bool left = button == MouseButton::left;
    Element* target = left ? captured_ : element_at(x, y, true);
    if (left) captured_ = nullptr;
    if (!target) return;
    // Taken before OnMouseUp, whose handler may move the element.
    const bool inside = target->Bounds().contains(x, y);
    if (target->OnMouseUp) {
        int local_x = x - target->Left(), local_y = y - target->Top();
        form_.dispatch([&] { target->OnMouseUp(*target, button, shift, local_x, local_y); });
    }
    // The flag is read after OnMouseUp has run, so an end_hold() made from that handler still
    // cancels the click.
    if (!left || !release_gives_click_ || !inside || !target->OnClick) return;
    form_.dispatch([&] { target->OnClick(*target); });
}

void MouseRouter::move(int x, int y, ShiftState shift) {
    // Disabled elements count here, so moving onto one makes the previous element get its leave
    // event; the target of the move itself, found below, passes over them.
    Element* current = captured_ ? captured_ : element_at(x, y, false);
    if (current != current_) deliver_leave(current_);
    current_ = current;
    Element* target = captured_ ? captured_ : element_at(x, y, true);
    if (!target || !target->OnMouseMove) return;
    int local_x = x - target->Left(), local_y = y - target->Top();
    form_.dispatch([&] { target->OnMouseMove(*target, shift, local_x, local_y); });
}

void MouseRouter::leave() {
    if (captured_) return;
    Element* previous = current_;
    current_ = nullptr;
    deliver_leave(previous);
}

void MouseRouter::end_hold() {
    captured_ = nullptr;
    release_gives_click_ = false;
}

void MouseRouter::deliver_leave(Element* element) {
    if (!element || !element->OnMouseLeave) return;
    form_.dispatch([&] { element->OnMouseLeave(*element); });
}

}  // namespace ui
