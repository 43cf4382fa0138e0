#pragma once
#include "ui/Component.h"
#include "ui/EventHandlers.h"
#include "ui/Geometry.h"

namespace ui {

class Canvas;
class Form;

// A named picture or text of the form, with its rectangle, visibility,
// enabled state and place in the form's stacking order.
class Element : public Component {
public:
    Element(Form& owner, std::string name, Rect bounds);

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    const Rect& Bounds() const { return bounds_; }
    // Moves the element; any integer is allowed, the size stays.
    void SetLeft(int left);
    void SetTop(int top);

    // A hidden element is neither drawn nor reached by the pointer.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // A disabled element is drawn but mouse events pass over it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    // Makes the element the topmost of the form.
    void BringToFront();
    // Makes the element the lowest of the form.
    void SendToBack();

    NotifyEvent OnClick;
    MouseEvent OnMouseDown;
    MouseEvent OnMouseUp;
    MouseMoveEvent OnMouseMove;
    NotifyEvent OnMouseLeave;

    // Draws the element into `canvas`, clipped to its rectangle and `clip`.
    virtual void paint(Canvas& canvas, const Rect& clip) const = 0;
    // True when painting sets every pixel of `area`, hiding what lies below.
    virtual bool covers(const Rect& area) const = 0;

protected:
    void set_size(int width, int height);
    // Marks the element's rectangle as changed when it shows.
    void invalidate();
    Form& owner() const { return owner_; }

private:
    Form& owner_;
    Rect bounds_;
    bool visible_ = true;
    bool enabled_ = true;
};

}  // namespace ui
