#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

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

// A WAVE image as SDL reads it: its format and its samples, decoded (the
// reading is the platform's, in src/platform).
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
    // Why the sound is beyond the limits, as an errno value: ENOTSUP for a
    // rate or channel count that no sound card plays, EFBIG for a sound that
    // lasts too long. 0 within them and for an empty image.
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

}  // namespace media
