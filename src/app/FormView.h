#pragma once
#include "ui/Canvas.h"
#include "ui/DoubleClick.h"
#include "ui/MouseRouter.h"

namespace ui {
class ClientWindow;
struct WindowEvent;
class Form;
}  // namespace ui

namespace app {

// A form shown in a window: the window's picture kept up to date by painting
// only what changed, and the window's mouse events handed to the form's
// elements. The game window and the error box are both shown this way.
class FormView {
public:
    FormView(ui::Form& form, ui::ClientWindow& window, ui::DoubleClick double_click);

    ui::Form& form() const { return form_; }
    ui::ClientWindow& window() const { return window_; }
    ui::MouseRouter& router() { return router_; }
    // The picture the window shows.
    const ui::Canvas& frame() const { return frame_; }

    // Paints what changed since the last paint; after repaint_window(), all
    // of the window.
    void paint();
    // Takes the window's size and paints all of it next: its pixels may be gone.
    void repaint_window();
    // A press, release or move in the window, for the element under it. A
    // press outside the picture (on the black around it in fullscreen)
    // reaches nothing.
    void handle_mouse(const ui::WindowEvent& event);

private:
    ui::Form& form_;
    ui::ClientWindow& window_;
    ui::MouseRouter router_;
    ui::Canvas frame_;
    bool repaint_window_ = true;
};

}  // namespace app
