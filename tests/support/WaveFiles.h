#pragma once
#include <cstdint>
#include <vector>

// WAVE images of 16-bit samples made on the fly, so that no odd sound file is
// committed.
namespace wave_files {

using Bytes = std::vector<std::uint8_t>;

struct Format {
    unsigned rate;
    unsigned channels;
    unsigned tag = 1;  // 1: PCM
};

// `frames` frames of `format`, every sample `level`.
Bytes make(const Format& format, unsigned frames, std::int16_t level = 0);

}  // namespace wave_files
