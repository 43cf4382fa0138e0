#pragma once
#include <cstdint>
#include <span>

namespace media {

// One voice on an audio device that can be opened and closed again; the
// sound player decides when.
class SoundDevice {
public:
    virtual ~SoundDevice() = default;
    // Opens the device with nothing sounding; false when there is none.
    virtual bool open() = 0;
    // Closes the device; nothing of the program's audio runs afterwards.
    virtual void close() = 0;
    // On the open device: stops the voice, then starts the WAVE image in
    // `wave`. Returns how long the new sound lasts in nanoseconds, 0 when the
    // data is empty or unplayable (then it only silences).
    virtual std::int64_t start(std::span<const std::uint8_t> wave) = 0;
    // True while the open device is still sounding.
    virtual bool sounding() const = 0;
    // Why the device would not play the WAVE image in `wave`, open or not
    // (see SoundOutput::refusal).
    virtual int refusal(std::span<const std::uint8_t> wave) const = 0;
};

}  // namespace media
