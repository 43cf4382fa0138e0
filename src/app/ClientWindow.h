#pragma once
#include "ui/Geometry.h"

#include <cstdint>
#include <span>

struct SDL_Window;

namespace ui {
class Canvas;
}

// What the message loop needs of the window that shows the form: the
// program's window on the screen, or a test's stand-in.
class ClientWindow {
public:
    virtual ~ClientWindow() = default;

    // The window's id in SDL's events, which tells them from the error box's.
    virtual std::uint32_t id() const = 0;
    // Copies the areas of a composed frame (all of it when none are given)
    // to the screen in one step.
    virtual void present(const ui::Canvas& frame, std::span<const ui::Rect> areas) = 0;
    // The client area in game pixels for the window's size now.
    virtual int client_width() const = 0;
    virtual int client_height() const = 0;
    // A point of the window in game pixels; `inside` is false on the black
    // around the picture in fullscreen.
    struct ClientPoint {
        int x;
        int y;
        bool inside;
    };
    virtual ClientPoint to_client(int x, int y) const = 0;
    virtual void toggle_fullscreen() = 0;
    // How many screen pixels, across and down, show one pixel of the game
    // outside fullscreen: the scale that the program's other windows take.
    virtual int desktop_scale() const = 0;
    // The system window that an error box is modal for; null when none.
    virtual SDL_Window* handle() const = 0;
};
