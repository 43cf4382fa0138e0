#pragma once
#include <cstdint>
#include <vector>

namespace media {

enum class PictureKind { bitmap, jpeg };

// A decoded picture: 0x00RRGGBB pixels, rows top-down.
struct Picture {
    PictureKind kind = PictureKind::bitmap;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    // The colour that a transparent element leaves out: the lower-left pixel.
    std::uint32_t key_colour() const { return height > 0 && width > 0 ? at(0, height - 1) : 0; }
};

}  // namespace media
