#pragma once
#include "media/Picture.h"

#include <cstdint>
#include <span>

// The decoders are the platform's (libjpeg and SDL, in src/platform).
namespace media {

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
Picture decode_jpeg(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels = max_picture_pixels);

// Decodes a BMP file (any variant that SDL reads). Palette pictures come out
// in their palette colours. Pictures of more than `max_pixels` are refused.
// Throws base::EInvalidGraphic.
Picture decode_bmp(std::span<const std::uint8_t> bytes, std::uint64_t max_pixels = max_picture_pixels);

}  // namespace media
