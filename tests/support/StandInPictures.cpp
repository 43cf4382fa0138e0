/*
 * Turns bytes into a one-row picture: three bytes give width 3 and height 1.
 */
#include "support/StandInPictures.h"

#include "base/Errors.h"

namespace support {

media::Picture StandInPictures::decode(media::AssetKind kind, std::span<const std::uint8_t> bytes) const {
    if (bytes.empty()) throw base::EInvalidGraphic("no bytes");
    media::Picture picture;
    // Each kind other than jpg counts as a bitmap.
    picture.kind = kind == media::AssetKind::jpg ? media::PictureKind::jpeg : media::PictureKind::bitmap;
    picture.width = static_cast<int>(bytes.size());
    picture.height = 1;
    picture.pixels.assign(bytes.begin(), bytes.end());
    return picture;
}

}  // namespace support
