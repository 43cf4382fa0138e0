/*
 * Converts between a canvas and a PNG file through libpng's simplified API. Both directions pass
 * through a tightly packed buffer of three bytes per pixel, rows from the top, and report failure
 * by their return value.
 */
#include "golden/Png.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace golden {

bool write_png(const std::filesystem::path& path, const ui::Canvas& canvas) {
    std::vector<png_byte> rgb;
    rgb.reserve(canvas.pixels().size() * 3);
    for (std::uint32_t pixel : canvas.pixels()) {
        // Each cast keeps the low eight bits, so 0x123456 is stored as 0x12, 0x34, 0x56.
        rgb.push_back(static_cast<png_byte>(pixel >> 16));
        rgb.push_back(static_cast<png_byte>(pixel >> 8));
        rgb.push_back(static_cast<png_byte>(pixel));
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.width());
    image.height = static_cast<png_uint_32>(canvas.height());
    image.format = PNG_FORMAT_RGB;
    // A row stride of 0 tells libpng that the rows follow each other without padding.
    const bool written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return written;
}

std::optional<ui::Canvas> read_png(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Set after the header is read, because that step fills in the file's own format; libpng then
    // converts to RGB, and the buffer size below follows from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    ui::Canvas canvas(static_cast<int>(image.width), static_cast<int>(image.height));
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // The widening comes before the multiplication, so the index is computed in size_t.
            const png_byte* p = &rgb[(static_cast<std::size_t>(y) * canvas.width() + x) * 3];
            canvas.fill({x, y, 1, 1}, ui::rgb(p[0], p[1], p[2]));
        }
    return canvas;
}

}  // namespace golden
