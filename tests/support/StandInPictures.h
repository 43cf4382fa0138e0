#pragma once
#include "media/PictureDecoder.h"

namespace support {

// A stand-in for the platform's picture decoders, for the toolkit's tests:
// the bytes of a file become a picture of its kind one pixel high, a pixel
// for each byte holding the byte's value, so that a test sees which file a
// picture came from. A file without bytes is no picture.
class StandInPictures final : public media::PictureDecoder {
public:
    media::Picture decode(media::AssetKind kind, std::span<const std::uint8_t> bytes) const override;
};

}  // namespace support
