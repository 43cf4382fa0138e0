#pragma once
#include "media/AssetKind.h"
#include "media/Picture.h"

#include <cstdint>
#include <span>

namespace media {

// Turns the bytes of a picture file into its picture. The decoders are the
// platform's (libjpeg and SDL); the program's wiring hands them to the asset
// catalogue, as it hands the toolkit its text renderer.
class PictureDecoder {
public:
    virtual ~PictureDecoder() = default;
    // Decodes `bytes` as a picture of `kind` (jpg or bmp). Throws
    // base::EInvalidGraphic.
    virtual Picture decode(AssetKind kind, std::span<const std::uint8_t> bytes) const = 0;
};

}  // namespace media
