#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace media {

// The whole content of a sound file, kept to be played from memory. Bytes
// that are no WAVE image load and play as silence; a file beyond the sound
// limits (SoundLimits.h), like one that cannot be read, throws EFOpenError
// naming the full path.
std::vector<std::uint8_t> load_sound_file(const std::string& path);

}  // namespace media
