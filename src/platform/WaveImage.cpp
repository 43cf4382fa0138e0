/*
 * Decodes a WAVE file held in memory through SDL and turns its samples into 16-bit sound for the
 * device. The constructor copies the bytes, trims the chunk lengths in that copy and lets SDL
 * decode it into a buffer that the object owns until its destructor frees it. refusal() measures
 * the decoded sound against the limits, and converted() asks it first, so a sound beyond them is
 * not resampled.
 */
#include "platform/WaveImage.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace platform {

namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 | std::uint32_t(bytes[at + 2]) << 16 |
           std::uint32_t(bytes[at + 3]) << 24;
}

void write32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Where the first chunk starts: after "RIFF", its length and "WAVE", or,
// as SDL also reads it, after "WAVE" alone; 0 for no WAVE image.
std::size_t first_chunk(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return 12;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "WAVE", 4) == 0) return 4;
    return 0;
}

// SDL's reader reserves what the header of a chunk claims, up to 4 GiB,
// before it reads what the file holds: each claim is cut to what follows it.
std::vector<std::uint8_t> with_claims_cut(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint8_t> copy(bytes.begin(), bytes.end());
    constexpr std::size_t chunk_header = 8;
    const std::size_t first = first_chunk(copy);
    if (first == 0) return copy;
    // In a 50-byte file whose chunk at 12 claims 4,000,000,000 bytes, left is 50 - 12 - 8 = 30, so
    // the claim becomes 30 and the walk ends at 50. Even a chunk of length 0 moves it on by 8.
    for (std::size_t at = first; at + chunk_header <= copy.size();) {
        const std::size_t left = copy.size() - at - chunk_header;
        const auto length = static_cast<std::uint32_t>(std::min<std::size_t>(read32(copy, at + 4), left));
        write32(copy, at + 4, length);
        // Chunks start on even offsets.
        at += chunk_header + length + (length & 1);
    }
    return copy;
}

}  // namespace

WaveImage::WaveImage(std::span<const std::uint8_t> file) {
    if (file.empty() || file.size() > static_cast<std::size_t>(INT_MAX)) return;
    const std::vector<std::uint8_t> bytes = with_claims_cut(file);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return;
    SDL_AudioSpec spec{};
    // The 1 has SDL close rw whether loading succeeds or fails. After a failure samples_ must be
    // null, as empty() and the destructor go by it.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &samples_, &length_)) {
        samples_ = nullptr;
        return;
    }
    format_ = spec.format;
    channels_ = spec.channels;
    rate_ = spec.freq;
}

WaveImage::~WaveImage() {
    SDL_FreeWAV(samples_);
}

int WaveImage::refusal() const {
    if (empty()) return 0;
    if (rate_ < media::min_sound_rate || rate_ > media::max_sound_rate || channels_ < 1 ||
        channels_ > media::max_sound_channels)
        return ENOTSUP;
    // Bytes in a frame: 16-bit stereo gives 16 / 8 * 2 = 4, so 400,000 bytes are 100,000 frames.
    const std::uint32_t frame = SDL_AUDIO_BITSIZE(format_) / 8 * static_cast<std::uint32_t>(channels_);
    if (frame == 0) return ENOTSUP;
    const std::uint64_t frames = length_ / frame;
    return frames > std::uint64_t(media::max_sound_seconds) * static_cast<std::uint64_t>(rate_) ? EFBIG : 0;
}

std::vector<std::uint8_t> WaveImage::converted(int channels, int rate) const {
    std::vector<std::uint8_t> out;
    if (empty() || refusal() != 0) return out;
    const std::uint32_t frame = SDL_AUDIO_BITSIZE(format_) / 8 * static_cast<std::uint32_t>(channels_);
    SDL_AudioStream* stream = SDL_NewAudioStream(format_, static_cast<Uint8>(channels_), rate_, AUDIO_S16SYS,
                                                 static_cast<Uint8>(channels), rate);
    // Only whole frames go in: of 1,003 bytes in 4-byte frames, the last 3 are left out. The flush
    // comes before the count of available bytes, since the resampler may still hold back the end
    // of the sound.
    if (stream && SDL_AudioStreamPut(stream, samples_, static_cast<int>(length_ - length_ % frame)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
        const int available = SDL_AudioStreamAvailable(stream);
        if (available > 0) {
            out.resize(static_cast<std::size_t>(available));
            const int got = SDL_AudioStreamGet(stream, out.data(), available);
            out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        }
    }
    SDL_FreeAudioStream(stream);
    return out;
}

}  // namespace platform
