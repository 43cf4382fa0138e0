#pragma once
#include "ui/Canvas.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

// The program's own error box: a second window captioned with the
// application's title, a stop icon, the message and an OK button. Return,
// Escape, the OK button and the close button close it.
class ErrorBox {
public:
    // Shown at the game window's `scale` (each pixel of the box a square of
    // scale x scale), lowered where the box would not fit the usable screen.
    ErrorBox(const std::string& caption, const std::string& message, SDL_Window* owner, int scale = 1);
    ~ErrorBox();
    ErrorBox(const ErrorBox&) = delete;
    ErrorBox& operator=(const ErrorBox&) = delete;

    bool open() const { return open_; }
    std::uint32_t id() const;
    void handle(const SDL_Event& event);
    void paint_if_needed();
    // The box's client area as last painted, at scale 1, for tests.
    const ui::Canvas& canvas() const { return canvas_; }
    int scale() const { return scale_; }

    // The box's layout, exposed for tests: the message's lines and the sizes.
    static std::vector<std::string> wrap(const std::string& message, int max_width);
    // The lines that the box shows: the start of a long message, and at most
    // `max_lines` of them, the last ending in an ellipsis when some are left out.
    static std::vector<std::string> lines_for(const std::string& message, int max_width, int max_lines);

private:
    // Centres the box over its owner while that is shown, else on the screen.
    void place_over(SDL_Window* owner);
    void paint();
    bool on_button(int x, int y) const;

    SDL_Window* window_ = nullptr;
    std::vector<std::string> lines_;
    ui::Canvas canvas_;
    ui::Rect button_;
    int scale_ = 1;
    std::vector<std::uint32_t> scaled_rows_;
    bool open_ = true;
    bool dirty_ = true;
    bool pressed_ = false;
};
