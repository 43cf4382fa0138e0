#include "platform/PictureDecoders.h"

#include "base/Errors.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {

using media::Picture;
using media::PictureKind;

namespace {

base::EInvalidGraphic not_a_bitmap() {
    return base::EInvalidGraphic(base::texts::say(base::texts::Text::not_a_bitmap));
}

// What the headers of a bitmap file claim, as SDL reads them.
struct BitmapClaims {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    std::uint64_t bits = 0;
    std::uint32_t compression = 0;
    std::uint64_t pixel_offset = 0;
};

constexpr std::uint32_t bi_rgb = 0;
constexpr std::uint32_t bi_bitfields = 3;

// SDL reads a header field that the file cuts short as if the missing bytes
// were zeros, and so does this.
BitmapClaims read_claims(std::span<const std::uint8_t> bytes) {
    auto u8 = [&](std::size_t at) { return at < bytes.size() ? std::uint32_t(bytes[at]) : 0u; };
    auto u16 = [&](std::size_t at) { return u8(at) | u8(at + 1) << 8; };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    BitmapClaims claims;
    claims.pixel_offset = u32(10);
    if (u32(14) == 12) {
        claims.width = u16(18);
        claims.height = u16(20);
        claims.bits = u16(24);
    } else {
        claims.width = static_cast<std::uint64_t>(std::abs(std::int64_t(std::int32_t(u32(18)))));
        claims.height = static_cast<std::uint64_t>(std::abs(std::int64_t(std::int32_t(u32(22)))));
        claims.bits = u16(28);
        claims.compression = u32(30);
    }
    return claims;
}

// SDL allocates and clears the whole surface that the headers claim before
// it reads a pixel, so a header is checked against the file first. Run-length
// encoded pixels may stop early and legitimately take fewer bytes; rows of
// packed pixels need no padding after the last one.
bool claims_too_much(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    const auto claims = read_claims(bytes);
    if (claims.width * claims.height > max_pixels) return true;
    if (claims.compression != bi_rgb && claims.compression != bi_bitfields) return false;
    if (claims.width == 0 || claims.height == 0) return false;
    const std::uint64_t row_bits = claims.width * claims.bits;
    const std::uint64_t stride = (row_bits + 31) / 32 * 4;
    const std::uint64_t needed = claims.pixel_offset + (claims.height - 1) * stride + (row_bits + 7) / 8;
    return needed > bytes.size();
}

}  // namespace

Picture decode_bmp(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels) {
    if (claims_too_much(bytes, max_pixels)) throw not_a_bitmap();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? SDL_LoadBMP_RW(stream, 1) : nullptr;
    if (!loaded) throw not_a_bitmap();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) throw not_a_bitmap();
    Picture picture;
    picture.kind = PictureKind::bitmap;
    picture.width = rgb->w;
    picture.height = rgb->h;
    picture.pixels.resize(static_cast<std::size_t>(rgb->w) * rgb->h);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * rgb->pitch);
        for (int x = 0; x < rgb->w; ++x) picture.pixels[static_cast<std::size_t>(y) * rgb->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return picture;
}

}  // namespace platform
