#pragma once
#include "ui/Canvas.h"
#include "ui/FontRequest.h"
#include "ui/Form.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class ClientWindow;
class Desktop;
class TextRenderer;
struct WindowEvent;
}  // namespace ui

namespace base {
class Clock;
}

namespace app {

class FormView;

// The program's own error box: a second window captioned with the
// application's title, a stop icon, the message and an OK button, built of
// the toolkit's elements. Return, Escape, the OK button and the close button
// close it.
class ErrorBox {
public:
    struct Contents {
        std::string caption;
        // The text as the report gives it.
        std::string message;
        // The family that the box writes in.
        std::string font_family;
        // The window that the box is a modal dialog of, if any.
        const ui::ClientWindow* owner = nullptr;
        // The owner's scale, which the box takes where the screen holds it.
        int scale = 1;
    };

    ErrorBox(const Contents& contents, ui::Desktop& desktop, const base::Clock& clock, ui::TextRenderer& text);
    ~ErrorBox();
    ErrorBox(const ErrorBox&) = delete;
    ErrorBox& operator=(const ErrorBox&) = delete;

    bool open() const { return open_; }
    // The box window's id in the events; 0 when it could not be made.
    std::uint32_t id() const;
    void handle(const ui::WindowEvent& event);
    void paint_if_needed();
    // The box's client area as last painted, at scale 1, for tests.
    const ui::Canvas& canvas() const;
    int scale() const { return scale_; }

    // What the box writes in: `family` at 12 pixels.
    static ui::FontRequest font(const std::string& family);
    // The box's layout, exposed for tests: the message's lines and the sizes.
    static std::vector<std::string> wrap(ui::TextRenderer& text, const ui::FontRequest& font,
                                         const std::string& message, int max_width);
    // The lines that the box shows: the start of a long message, and at most
    // `max_lines` of them, the last ending in an ellipsis when some are left out.
    static std::vector<std::string> lines_for(ui::TextRenderer& text, const ui::FontRequest& font,
                                              const std::string& message, int max_width, int max_lines);

private:
    // Lays the elements out for the lines; returns the client size.
    ui::Rect build(const ui::FontRequest& font, const std::vector<std::string>& lines);
    void press(ui::MouseButton button);
    void release(ui::MouseButton button, bool over_the_button);

    ui::Form form_;
    std::unique_ptr<ui::ClientWindow> window_;
    std::unique_ptr<FormView> view_;
    ui::Canvas unpainted_{0, 0};
    ui::Label* button_face_ = nullptr;
    int scale_ = 1;
    bool open_ = true;
    bool pressed_ = false;
};

}  // namespace app
