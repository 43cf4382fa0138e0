#pragma once
#include "media/Picture.h"

#include <cstdint>
#include <span>

namespace media {

// Pictures with more pixels are refused before their pixel memory is taken,
// so that a damaged size in a header cannot exhaust memory.
constexpr std::uint64_t max_picture_pixels = std::uint64_t(1) << 26;

// Decodes a baseline or progressive JFIF picture at full size into 24-bit
// colour with libjpeg's accurate transform and smooth upsampling.
// Throws base::EInvalidGraphic.
Picture decode_jpeg(std::span<const std::uint8_t> bytes);

// Decodes a BMP file (any variant that SDL reads). Palette pictures come out
// in their palette colours. Throws base::EInvalidGraphic.
Picture decode_bmp(std::span<const std::uint8_t> bytes);

}  // namespace media
