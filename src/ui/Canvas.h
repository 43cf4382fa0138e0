#pragma once
#include "media/Picture.h"
#include "ui/Geometry.h"
#include "ui/TextMask.h"

#include <cstdint>
#include <vector>

namespace ui {

// The 32-bit surface that a frame is composed into: 0x00RRGGBB, top-down.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, width_, height_}; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    Colour at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    void resize(int width, int height);

    void fill(const Rect& area, Colour colour);
    // Draws `picture` with its top-left corner at (x, y), inside `clip`; a keyed
    // draw skips every pixel of the picture's key colour.
    void draw_picture(const media::Picture& picture, int x, int y, const Rect& clip, bool keyed);
    // Blends `colour` through `mask` placed at (x, y), inside `clip`.
    void draw_mask(const TextMask& mask, int x, int y, Colour colour, const Rect& clip);

private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace ui
