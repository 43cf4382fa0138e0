/*
 * Picks the decoder from the asset's kind alone, without looking at the bytes.
 */
#include "platform/SystemPictureDecoder.h"

namespace platform {

media::Picture SystemPictureDecoder::decode(media::AssetKind kind, std::span<const std::uint8_t> bytes) const {
    return kind == media::AssetKind::jpg ? decode_jpeg(bytes) : decode_bmp(bytes);
}

}  // namespace platform
