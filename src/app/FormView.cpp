/*
 * Connects a form to the window that shows it: changes in the form are composed into a kept frame
 * and presented, and mouse events are turned into game pixels and routed to the elements. A
 * repaint request only sets marks that the next paint acts on.
 */
#include "app/FormView.h"

#include "ui/ClientWindow.h"
#include "ui/Form.h"
#include "ui/WindowEvent.h"

namespace app {

FormView::FormView(ui::Form& form, ui::ClientWindow& window, ui::DoubleClick double_click)
    : form_(form), window_(window), router_(form, double_click), frame_(form.ClientWidth(), form.ClientHeight()) {}

void FormView::paint() {
    if (!form_.needs_paint()) return;
    const std::vector<ui::Rect> changed = form_.compose_changes(frame_);
    // An empty list of areas means the whole frame, needed when the window's contents may be lost.
    if (repaint_window_)
        window_.present(frame_, {});
    else
        window_.present(frame_, changed);
    repaint_window_ = false;
}

void FormView::repaint_window() {
    form_.set_client_size(window_.client_width(), window_.client_height());
    form_.invalidate();
    repaint_window_ = true;
}

void FormView::handle_mouse(const ui::WindowEvent& event) {
    const auto at = window_.to_client(event.x, event.y);
    switch (event.kind) {
        case ui::WindowEvent::Kind::press:
            // Presses outside the picture are dropped, but releases pass, so that a press begun
            // inside can end anywhere.
            if (event.button && at.inside) router_.press(*event.button, at.x, at.y, event.shift);
            break;
        case ui::WindowEvent::Kind::release:
            if (event.button) router_.release(*event.button, at.x, at.y, event.shift);
            break;
        case ui::WindowEvent::Kind::move:
            router_.move(at.x, at.y, event.shift);
            break;
        default:
            break;
    }
}

}  // namespace app
