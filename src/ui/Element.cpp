/*
 * Reports what an element's changes make stale to the owning form, which alone keeps the damage
 * list and the stacking order.
 */
#include "ui/Element.h"

#include "ui/Form.h"

namespace ui {

Element::Element(Form& owner, std::string name, Rect bounds)
    : Component(std::move(name)), owner_(owner), bounds_(bounds) {}

void Element::SetLeft(int left) {
    if (left == bounds_.left) return;
    // Once before the move and once after: the old place must be redrawn as well as the new one.
    invalidate();
    bounds_.left = left;
    invalidate();
}

void Element::SetTop(int top) {
    if (top == bounds_.top) return;
    invalidate();
    bounds_.top = top;
    invalidate();
}

void Element::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    // Bypasses invalidate(), which would ignore an element that has just been hidden.
    owner_.invalidate(bounds_);
}

void Element::SetEnabled(bool enabled) {
    enabled_ = enabled;
}

void Element::BringToFront() {
    owner_.bring_to_front(*this);
}

void Element::SendToBack() {
    owner_.send_to_back(*this);
}

void Element::set_size(int width, int height) {
    if (width == bounds_.width && height == bounds_.height) return;
    invalidate();
    bounds_.width = width;
    bounds_.height = height;
    invalidate();
}

void Element::invalidate() {
    if (visible_) owner_.invalidate(bounds_);
}

}  // namespace ui
