#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace media {

class SoundOutput;

// The whole content of a sound file, kept to be played from memory on
// `output`. Bytes that are no WAVE image load and play as silence; a file
// beyond the sound limits (SoundLimits.h), as `output` judges it, like one
// that cannot be read, throws EFOpenError naming the full path.
std::vector<std::uint8_t> load_sound_file(const std::string& path, const SoundOutput& output);

}  // namespace media
