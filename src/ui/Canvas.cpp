/*
 * Clips every drawing request to the canvas first, then walks what is left row by row through raw
 * pointers into one block of pixels. The clipped rectangle alone keeps those pointers in bounds,
 * so a new drawing method must clip too. Rows follow each other without padding, width_ pixels
 * apart.
 */
#include "ui/Canvas.h"

#include <algorithm>

namespace ui {

Canvas::Canvas(int width, int height) {
    resize(width, height);
}

void Canvas::resize(int width, int height) {
    // A negative size becomes 0, which gives an empty block instead of a huge count after the cast
    // to std::size_t.
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    // A new block each time: a canvas that shrinks gives its memory back.
    pixels_ = std::vector<std::uint32_t>(static_cast<std::size_t>(width_) * height_);
}

void Canvas::fill(const Rect& area, Colour colour) {
    Rect r = area.intersect(bounds());
    for (int y = r.top; y < r.bottom(); ++y) {
        auto* row = pixels_.data() + static_cast<std::size_t>(y) * width_;
        std::fill(row + r.left, row + r.right(), colour);
    }
}

void Canvas::draw_picture(const media::Picture& picture, int x, int y, const Rect& clip, bool keyed) {
    Rect r = Rect{x, y, picture.width, picture.height}.intersect(clip).intersect(bounds());
    if (r.empty()) return;
    const std::uint32_t key = picture.key_colour();
    for (int row = r.top; row < r.bottom(); ++row) {
        // Offsets count from the picture's unclipped corner: drawn at x = -3 and clipped to r.left
        // = 0, each row starts at picture column 3.
        const std::uint32_t* source =
            picture.pixels.data() + static_cast<std::size_t>(row - y) * picture.width + (r.left - x);
        std::uint32_t* target = pixels_.data() + static_cast<std::size_t>(row) * width_ + r.left;
        if (!keyed) {
            std::copy(source, source + r.width, target);
            continue;
        }
        for (int i = 0; i < r.width; ++i)
            if (source[i] != key) target[i] = source[i];
    }
}

void Canvas::draw_mask(const TextMask& mask, int x, int y, Colour colour, const Rect& clip) {
    Rect r = Rect{x, y, mask.width, mask.height}.intersect(clip).intersect(bounds());
    const std::uint32_t cr = (colour >> 16) & 0xFF, cg = (colour >> 8) & 0xFF, cb = colour & 0xFF;
    for (int row = r.top; row < r.bottom(); ++row) {
        const std::uint8_t* source = mask.alpha.data() + static_cast<std::size_t>(row - y) * mask.width + (r.left - x);
        std::uint32_t* target = pixels_.data() + static_cast<std::size_t>(row) * width_ + r.left;
        for (int i = 0; i < r.width; ++i) {
            std::uint32_t a = source[i];
            if (a == 0) continue;
            if (a == 255) {
                target[i] = colour;
                continue;
            }
            std::uint32_t d = target[i];
            // The weights a and 255 - a add up to 255, so no channel can pass 255: 200 over 100
            // with a = 51 gives (10200 + 20400) / 255 = 120.
            std::uint32_t r8 = (cr * a + ((d >> 16) & 0xFF) * (255 - a)) / 255;
            std::uint32_t g8 = (cg * a + ((d >> 8) & 0xFF) * (255 - a)) / 255;
            std::uint32_t b8 = (cb * a + (d & 0xFF) * (255 - a)) / 255;
            target[i] = (r8 << 16) | (g8 << 8) | b8;
        }
    }
}

}  // namespace ui
