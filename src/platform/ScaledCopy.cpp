#include "platform/ScaledCopy.h"

#include "ui/Canvas.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

namespace {

// The frame's own pixels, 0x00RRGGBB.
std::uint32_t as_is(std::uint32_t pixel) {
    return pixel;
}

// A frame's pixel as ABGR8888, opaque: in a little-endian memory (a page's
// program) the bytes red, green, blue and alpha that a canvas takes.
std::uint32_t as_abgr(std::uint32_t pixel) {
    return 0xFF000000u | (pixel & 0xFFu) << 16 | (pixel & 0xFF00u) | (pixel >> 16 & 0xFFu);
}

// Writes rows of `frame` inside `area` as k x k squares at (x0, y0) of a
// 32-bit surface, clipped to it, each pixel as `convert` makes it.
template <std::uint32_t (*convert)(std::uint32_t)>
void blit_scaled(const ui::Canvas& frame, const ui::Rect& area, int k, int x0, int y0, std::uint32_t* target,
                 int target_pitch_pixels, int target_width, int target_height) {
    const int left = std::max(x0 + area.left * k, 0), right = std::min(x0 + area.right() * k, target_width);
    if (left >= right) return;
    for (int y = area.top; y < area.bottom(); ++y) {
        const int top = std::max(y0 + y * k, 0), bottom = std::min(y0 + (y + 1) * k, target_height);
        if (top >= bottom) continue;
        const std::uint32_t* source = frame.pixels().data() + static_cast<std::size_t>(y) * frame.width();
        std::uint32_t* first = target + static_cast<std::size_t>(top) * target_pitch_pixels;
        if (k == 1) {
            // The frame's own format is one block copy: a run's frames are
            // nearly whole, and a loop per pixel cost a run a quarter more.
            if constexpr (convert == as_is)
                std::copy(source + (left - x0), source + (right - x0), first + left);
            else
                std::transform(source + (left - x0), source + (right - x0), first + left, convert);
        } else {
            int column = (left - x0) / k;
            int end = std::min(x0 + (column + 1) * k, right);
            for (int x = left; x < right; ++column, end = std::min(end + k, right)) {
                const std::uint32_t pixel = convert(source[column]);
                while (x < end) first[x++] = pixel;
            }
        }
        for (int row = top + 1; row < bottom; ++row)
            std::copy(first + left, first + right, target + static_cast<std::size_t>(row) * target_pitch_pixels + left);
    }
}

}  // namespace

ui::Rect copy_scaled(const ui::Canvas& frame, const ui::Rect& area, int k, int x0, int y0, SDL_Surface& surface,
                     std::vector<std::uint32_t>& scratch) {
    if (area.empty()) return {};
    const ui::Rect shown = ui::Rect{x0 + area.left * k, y0 + area.top * k, area.width * k, area.height * k}.intersect(
        {0, 0, surface.w, surface.h});
    if (shown.empty()) return {};
    auto* pixels = static_cast<std::uint32_t*>(surface.pixels);
    if (surface.format->format == SDL_PIXELFORMAT_RGB888) {
        blit_scaled<as_is>(frame, area, k, x0, y0, pixels, surface.pitch / 4, surface.w, surface.h);
        return shown;
    }
    if (surface.format->format == SDL_PIXELFORMAT_ABGR8888) {
        blit_scaled<as_abgr>(frame, area, k, x0, y0, pixels, surface.pitch / 4, surface.w, surface.h);
        return shown;
    }
    // Other screen formats: scale into rows of our own, then convert.
    scratch.assign(static_cast<std::size_t>(shown.width) * shown.height, 0);
    blit_scaled<as_is>(frame, area, k, x0 - shown.left, y0 - shown.top, scratch.data(), shown.width, shown.width,
                       shown.height);
    auto* target = static_cast<std::uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(shown.top) * surface.pitch +
                   static_cast<std::ptrdiff_t>(shown.left) * surface.format->BytesPerPixel;
    SDL_ConvertPixels(shown.width, shown.height, SDL_PIXELFORMAT_RGB888, scratch.data(), shown.width * 4,
                      surface.format->format, target, surface.pitch);
    return shown;
}

}  // namespace platform
