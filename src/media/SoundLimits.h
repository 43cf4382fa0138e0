#pragma once
#include <cstddef>

// The reading of WAVE images is the platform's (SDL, in src/platform): its
// sound device tells which sounds are beyond these (SoundOutput::refusal).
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

}  // namespace media
