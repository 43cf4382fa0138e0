#pragma once
#include <cstdint>
#include <vector>

namespace ui {

// A text shape: one alpha value per pixel, 255 where the glyphs are solid.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> alpha;
};

}  // namespace ui
