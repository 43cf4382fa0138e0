#pragma once
#include "media/Picture.h"

#include <cstdint>
#include <span>

namespace media {

// Decodes a baseline or progressive JFIF picture at full size into 24-bit
// colour with libjpeg's accurate transform and smooth upsampling.
// Throws base::EInvalidGraphic.
Picture decode_jpeg(std::span<const std::uint8_t> bytes);

// Decodes a BMP file (any variant that SDL reads). Palette pictures come out
// in their palette colours. Throws base::EInvalidGraphic.
Picture decode_bmp(std::span<const std::uint8_t> bytes);

}  // namespace media
