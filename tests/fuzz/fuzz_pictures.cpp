// Feeds arbitrary bytes to both picture decoders: each must give a
// consistent picture or throw base::EInvalidGraphic, nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "base/Errors.h"
#include "platform/SystemPictureDecoder.h"

namespace {

// Small enough that no input costs the fuzzer more than a few milliseconds;
// the limit is checked the same way at any value.
constexpr std::uint64_t max_pixels = std::uint64_t(1) << 16;

void check(const media::Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) std::abort();
    const auto count = static_cast<std::uint64_t>(picture.width) * static_cast<std::uint64_t>(picture.height);
    if (count > max_pixels || picture.pixels.size() != count) std::abort();
    for (std::uint32_t pixel : picture.pixels)
        if (pixel > 0xFFFFFF) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    try {
        check(platform::decode_bmp(bytes, max_pixels));
    } catch (const base::EInvalidGraphic&) {
    }
    try {
        check(platform::decode_jpeg(bytes, max_pixels));
    } catch (const base::EInvalidGraphic&) {
    }
    return 0;
}
