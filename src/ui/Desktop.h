#pragma once
#include "ui/ClientWindow.h"
#include "ui/DoubleClick.h"
#include "ui/Geometry.h"

#include <memory>
#include <string>

namespace media {
struct Picture;
}

namespace ui {

// What the program needs of the window system: its main window, the room on
// the screen, and the windows of its message boxes.
class Desktop {
public:
    virtual ~Desktop() = default;

    // The program's main window, hidden until shown, with a client area of
    // `width` x `height` pixels of the form at the scale that the desktop
    // asks, and the program's icon. The desktop keeps it, so that the boxes
    // that it owns find it again. Throws std::runtime_error when it cannot
    // be made.
    virtual ClientWindow& open_game_window(const std::string& caption, int width, int height,
                                           const media::Picture& icon) = 0;
    // Within what time and distance two presses make a double click.
    virtual DoubleClick double_click() const = 0;
    // The part of the screen that windows may take, on the screen where
    // `owner` shows (the first screen without one); empty when unknown.
    virtual Rect usable_area(const ClientWindow* owner) const = 0;
    // A message box's window of `width` x `height` pixels of the box, each
    // shown as `scale` x `scale` screen pixels, captioned, fixed in size, a
    // modal dialog of `owner` and centred over it while it shows (else on
    // the screen); shown and raised. Null when it cannot be made.
    virtual std::unique_ptr<ClientWindow> open_message_box(const std::string& caption, int width, int height, int scale,
                                                           const ClientWindow* owner) = 0;
};

}  // namespace ui
