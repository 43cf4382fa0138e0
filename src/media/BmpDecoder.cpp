/*
 * Turns BMP bytes into a picture by way of SDL. The size claimed in the header is checked first,
 * then SDL loads the file and converts it to 32-bit pixels, which are copied row by row. A failure
 * at any of these steps ends in the same exception.
 */
#include "base/Errors.h"
#include "media/Decoders.h"

#include <SDL.h>

#include <cstdlib>

namespace media {

namespace {

constexpr const char* not_a_bitmap = "ビットマップ イメージは有効ではありません";

// SDL allocates and clears the whole surface that the header claims before it
// reads a pixel.
bool claims_too_many_pixels(std::span<const std::uint8_t> bytes) {
    // The height field ends at byte 26; anything shorter is left for SDL to judge.
    if (bytes.size() < 26) return false;
    auto u32 = [&](std::size_t at) {
        return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
               std::uint32_t(bytes[at + 3]) << 24;
    };
    std::int64_t width, height;
    // A header of 12 bytes stores its sizes in 16 bits: bytes 128 and 2 make 128 + 512 = 640.
    if (u32(14) == 12) {
        width = bytes[18] | bytes[19] << 8;
        height = bytes[20] | bytes[21] << 8;
    } else {
        width = std::int32_t(u32(18));
        // Read as signed, because a negative height marks rows stored top-down.
        height = std::int32_t(u32(22));
    }
    // Widened to 64 bits, the product cannot overflow. 4096 x 2048 just meets the limit and
    // passes; one more row is refused.
    return std::uint64_t(std::abs(width)) * std::uint64_t(std::abs(height)) > max_picture_pixels;
}

}  // namespace

Picture decode_bmp(std::span<const std::uint8_t> bytes) {
    if (claims_too_many_pixels(bytes)) throw base::EInvalidGraphic(not_a_bitmap);
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close the stream, even when loading fails.
    SDL_Surface* loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    if (!loaded) throw base::EInvalidGraphic(not_a_bitmap);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) throw base::EInvalidGraphic(not_a_bitmap);
    Picture picture;
    picture.kind = PictureKind::Bitmap;
    picture.width = rgb->w;
    picture.height = rgb->h;
    picture.pixels.resize(static_cast<std::size_t>(rgb->w) * rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        // Rows are stepped by pitch, which may be larger than the width times four.
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) picture.pixels[static_cast<std::size_t>(y) * rgb->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return picture;
}

}  // namespace media
