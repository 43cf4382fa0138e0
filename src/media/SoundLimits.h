#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

// The reading of WAVE images is the platform's (SDL, in src/platform), like
// the decoders of pictures.
namespace media {

// What one sound may be. The carried sounds are 22,050 Hz mono, the longest
// 1.2 s in 53 KB; a sound card plays 8,000 to 192,000 frames a second on up
// to 8 channels. Beyond these a sound cost seconds and gigabytes to convert
// for every play.
constexpr std::size_t max_sound_file_bytes = std::size_t(4) << 20;
constexpr int min_sound_rate = 4000;
constexpr int max_sound_rate = 192000;
constexpr int max_sound_channels = 8;
constexpr int max_sound_seconds = 30;

// Why the sound in the bytes of a WAVE file is beyond the limits, as an errno
// value: ENOTSUP for a rate or channel count that no sound card plays, EFBIG
// for a sound that lasts too long. 0 within them, and for bytes that are no
// WAVE image that SDL reads (such a sound plays as silence).
int sound_refusal(std::span<const std::uint8_t> wave);

}  // namespace media
