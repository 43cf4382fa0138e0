#pragma once
#include "media/PictureDecoder.h"

#include <cstdint>
#include <span>

namespace platform {

// What one picture may cost. Pictures with more pixels are refused before
// their pixel memory is taken: at the limit a progressive JPEG needs about
// 90 MiB (its coefficients and the decoded picture), a bitmap 64 MiB. With
// the limit on scans, no JPEG takes much over half a second to decode.
constexpr std::uint64_t max_picture_pixels = std::uint64_t(1) << 23;
constexpr int max_jpeg_scans = 100;

// Decodes a baseline or progressive JFIF picture at full size into 24-bit
// colour with libjpeg's accurate transform and smooth upsampling. Pictures of
// more than `max_pixels` are refused (the fuzz targets lower the limit so that
// each input stays cheap). Throws base::EInvalidGraphic.
media::Picture decode_jpeg(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels = max_picture_pixels);

// Decodes a BMP file (any variant that SDL reads). Palette pictures come out
// in their palette colours. Pictures of more than `max_pixels` are refused.
// Throws base::EInvalidGraphic.
media::Picture decode_bmp(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels = max_picture_pixels);

// The program's picture decoder: JPEG pictures with libjpeg, bitmaps (the
// icon too) with SDL.
class SystemPictureDecoder final : public media::PictureDecoder {
public:
    media::Picture decode(media::AssetKind kind, std::span<const std::uint8_t> bytes) const override;
};

}  // namespace platform
