#pragma once
#include <cstdint>
#include <span>

namespace media {

// Where the game sends its sound effects: one voice, asynchronous, from memory.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    // Stops whatever this program is playing, then starts the WAVE image in
    // `wave` and returns at once. Empty or unplayable data only silences.
    // The bytes are not read after the call returns.
    virtual void play(std::span<const std::uint8_t> wave) = 0;
};

}  // namespace media
