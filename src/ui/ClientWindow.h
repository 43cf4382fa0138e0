#pragma once
#include "ui/Geometry.h"

#include <cstdint>
#include <span>

namespace ui {

class Canvas;

// What the message loop needs of a window that shows a form: the program's
// windows on the screen, or a test's stand-ins.
class ClientWindow {
public:
    virtual ~ClientWindow() = default;

    // The window's id in the events, which tells the game window's from the
    // error box's.
    virtual std::uint32_t id() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // Copies the areas of a composed frame (all of it when none are given)
    // to the screen in one step.
    virtual void present(const Canvas& frame, std::span<const Rect> areas) = 0;
    // The client area in the form's pixels for the window's size now.
    virtual int client_width() const = 0;
    virtual int client_height() const = 0;
    // A point of the window in the form's pixels; `inside` is false on the
    // black around the picture in fullscreen.
    struct ClientPoint {
        int x;
        int y;
        bool inside;
    };
    virtual ClientPoint to_client(int x, int y) const = 0;
    virtual void toggle_fullscreen() = 0;
    // How many screen pixels, across and down, show one pixel of the form
    // outside fullscreen: the scale that the program's other windows take.
    virtual int desktop_scale() const = 0;
};

}  // namespace ui
