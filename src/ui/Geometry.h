#pragma once
#include <cstdint>

namespace ui {

// 0x00RRGGBB.
using Colour = std::uint32_t;

constexpr Colour rgb(int r, int g, int b) {
    return (static_cast<Colour>(r) << 16) | (static_cast<Colour>(g) << 8) | static_cast<Colour>(b);
}

// A rectangle of client pixels; it holds its left and top edges, not its right
// and bottom ones.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
    // Whether every pixel of `other` lies inside.
    bool contains(const Rect& other) const {
        return other.left >= left && other.top >= top && other.right() <= right() && other.bottom() <= bottom();
    }
    // Written out rather than with <algorithm>, which every file of the game
    // would otherwise pay for.
    Rect intersect(const Rect& other) const {
        const int l = left > other.left ? left : other.left, t = top > other.top ? top : other.top;
        const int r = right() < other.right() ? right() : other.right();
        const int b = bottom() < other.bottom() ? bottom() : other.bottom();
        return {l, t, r > l ? r - l : 0, b > t ? b - t : 0};
    }
};

}  // namespace ui
