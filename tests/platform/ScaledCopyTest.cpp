/*
 * Checks platform::copy_scaled pixel by pixel against a result worked out here. The test paints a
 * small frame, copies part of it into SDL surfaces of three 32-bit formats at three scales, and
 * compares the returned rectangle and then the whole surface, inside the copied area and around
 * it.
 */
#include "platform/ScaledCopy.h"

#include "ui/Canvas.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// A frame whose every pixel differs in red, green and blue.
ui::Canvas varied_frame(int width, int height) {
    ui::Canvas frame(width, height);
    // In the 7 by 5 frame used below the largest red is 6 * 37 + 4 = 226, and green and blue stay
    // lower, so no channel spills into its neighbour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.fill({x, y, 1, 1}, static_cast<ui::Colour>((x * 37 + y) << 16 | (y * 11 + x) << 8 | (x * y + 5)));
    return frame;
}

}  // namespace

// The surface holds each pixel of the area as a k x k square, in its own
// format and opaque, wherever the frame lands on it; the rest stays as it was.
TEST(ScaledCopy, EveryFormatGetsTheFramesColoursOpaqueAtEveryScale) {
    const ui::Canvas frame = varied_frame(7, 5);
    const ui::Rect area{1, 1, 5, 3};
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
        for (const int k : {1, 2, 3}) {
            SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + " at scale " + std::to_string(k));
            Surface surface(SDL_CreateRGBSurfaceWithFormat(0, 7 * k + 3, 5 * k - 1, 32, format), SDL_FreeSurface);
            ASSERT_TRUE(surface);
            // The frame's blue is at least 5, so a fill with blue 3 can never be mistaken for a
            // copied pixel.
            const Uint32 untouched = SDL_MapRGBA(surface->format, 1, 2, 3, 4);
            SDL_FillRect(surface.get(), nullptr, untouched);
            std::vector<std::uint32_t> scratch;
            const ui::Rect shown = platform::copy_scaled(frame, area, k, 2, -1, *surface, scratch);
            // At scale 2 the area lands at left 2 + 2 = 4 and top -1 + 2 = 1, 10 by 6 pixels, on a
            // surface of 17 by 9.
            const ui::Rect expected =
                ui::Rect{2 + area.left * k, -1 + area.top * k, area.width * k, area.height * k}.intersect(
                    {0, 0, surface->w, surface->h});
            EXPECT_EQ(shown.left, expected.left);
            EXPECT_EQ(shown.top, expected.top);
            EXPECT_EQ(shown.width, expected.width);
            EXPECT_EQ(shown.height, expected.height);
            for (int y = 0; y < surface->h; ++y) {
                for (int x = 0; x < surface->w; ++x) {
                    // The pitch counts bytes and a pixel takes four of them, hence the division.
                    const Uint32 got = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
                    Uint32 want = untouched;
                    if (x >= expected.left && x < expected.right() && y >= expected.top && y < expected.bottom()) {
                        // Undoes the offset of 2, -1 and then the scale: at scale 2, columns 6 and
                        // 7 both lead back to frame column 2.
                        const ui::Colour colour = frame.at((x - 2) / k, (y + 1) / k);
                        want =
                            SDL_MapRGBA(surface->format, colour >> 16 & 0xFF, colour >> 8 & 0xFF, colour & 0xFF, 255);
                    }
                    ASSERT_EQ(got, want) << "at " << x << ", " << y;
                }
            }
        }
    }
}
