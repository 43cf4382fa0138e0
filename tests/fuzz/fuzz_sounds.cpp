// Feeds arbitrary bytes to the WAVE reader and converts what it reads to the
// usual device format, as every play does: a sound is refused or converted
// to at most the longest sound allowed, and no input costs the converter more
// than the fuzzer's memory and time limits.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/WaveImage.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

constexpr int device_rate = 44100;
constexpr std::size_t device_frame = 4;  // 16-bit stereo

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::WaveImage wave(std::span<const std::uint8_t>(data, size));
    const auto out = wave.converted(2, device_rate);
    require(out.size() % device_frame == 0);
    if (wave.empty() || wave.refusal() != 0) require(out.empty());
    // The converter may add a few frames of its filter's tail.
    require(out.size() <= (std::size_t(media::max_sound_seconds) * device_rate + 1024) * device_frame);
    return 0;
}
