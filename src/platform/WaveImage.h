#pragma once
#include "media/SoundLimits.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

// A WAVE image as SDL reads it: its format and its samples, decoded, within
// the sound limits of media/SoundLimits.h.
class WaveImage {
public:
    // Reads the bytes of a WAVE file; the image is empty when they are no
    // WAVE image that SDL reads (such a sound plays as silence). What it takes
    // is bounded by the file's size, whatever its headers claim.
    explicit WaveImage(std::span<const std::uint8_t> file);
    ~WaveImage();
    WaveImage(const WaveImage&) = delete;
    WaveImage& operator=(const WaveImage&) = delete;

    bool empty() const { return samples_ == nullptr; }
    // Why the sound is beyond the limits (see media::SoundOutput::refusal); 0 within
    // them and for an empty image.
    int refusal() const;
    // The samples as signed 16-bit values in the machine's byte order, on
    // `channels` channels at `rate` frames a second, as the sound device
    // plays them; empty for an empty image or one beyond the limits.
    std::vector<std::uint8_t> converted(int channels, int rate) const;

private:
    std::uint16_t format_ = 0;
    int channels_ = 0;
    int rate_ = 0;
    std::uint8_t* samples_ = nullptr;
    std::uint32_t length_ = 0;
};

}  // namespace platform
