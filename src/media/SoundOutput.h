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
    // Why the sound in the bytes of a WAVE file is beyond the sound limits
    // (SoundLimits.h), as an errno value: ENOTSUP for a rate or channel count
    // that no sound card plays, EFBIG for a sound that lasts too long. 0
    // within them, and for bytes that are no WAVE image (such a sound plays
    // as silence).
    virtual int refusal(std::span<const std::uint8_t> wave) const = 0;
};

}  // namespace media
