#include "media/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace media {

struct SoundPlayer::Voice {
    bool audio_up = false;
    SDL_AudioDeviceID device = 0;
    SDL_AudioSpec spec{};
    // Touched by the callback: change only with the device locked.
    std::vector<std::uint8_t> samples;
    std::size_t position = 0;

    static void SDLCALL fill(void* user, Uint8* stream, int len) {
        auto& v = *static_cast<Voice*>(user);
        const auto want = static_cast<std::size_t>(len);
        const std::size_t n = std::min(want, v.samples.size() - v.position);
        if (n > 0) std::memcpy(stream, v.samples.data() + v.position, n);
        std::memset(stream + n, v.spec.silence, want - n);
        v.position += n;
    }

    // Swaps in the new samples under the lock; the old ones are freed after
    // it, away from the audio thread's time.
    void replace(std::vector<std::uint8_t> next) {
        SDL_LockAudioDevice(device);
        std::swap(samples, next);
        position = 0;
        SDL_UnlockAudioDevice(device);
    }

    // The WAVE image in the device's format; empty when SDL cannot read it.
    std::vector<std::uint8_t> convert(std::span<const std::uint8_t> wave) const {
        std::vector<std::uint8_t> out;
        if (wave.empty() || wave.size() > static_cast<std::size_t>(INT_MAX)) return out;
        SDL_RWops* rw = SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size()));
        if (!rw) return out;
        SDL_AudioSpec src{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV_RW(rw, 1, &src, &buf, &len)) return out;

        const Uint32 frame = SDL_AUDIO_BITSIZE(src.format) / 8 * src.channels;
        SDL_AudioStream* stream =
            SDL_NewAudioStream(src.format, src.channels, src.freq, spec.format, spec.channels, spec.freq);
        if (stream && frame > 0 && SDL_AudioStreamPut(stream, buf, static_cast<int>(len - len % frame)) == 0 &&
            SDL_AudioStreamFlush(stream) == 0) {
            const int available = SDL_AudioStreamAvailable(stream);
            if (available > 0) {
                out.resize(static_cast<std::size_t>(available));
                const int got = SDL_AudioStreamGet(stream, out.data(), available);
                out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            }
        }
        SDL_FreeAudioStream(stream);
        SDL_FreeWAV(buf);
        return out;
    }
};

SoundPlayer::SoundPlayer() : voice_(std::make_unique<Voice>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    voice_->audio_up = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // Short enough that a catch is heard on the frame it happens.
    want.samples = 512;
    want.callback = &Voice::fill;
    want.userdata = voice_.get();
    voice_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &voice_->spec,
                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    // Runs for the player's life, giving silence while idle, so a play never
    // waits for the device to start.
    if (voice_->device != 0) SDL_PauseAudioDevice(voice_->device, 0);
}

SoundPlayer::~SoundPlayer() {
    // Closing joins the audio thread, so the samples outlive every callback.
    if (voice_->device != 0) SDL_CloseAudioDevice(voice_->device);
    if (voice_->audio_up) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundPlayer::play(std::span<const std::uint8_t> wave) {
    if (voice_->device == 0) return;
    stop();
    auto next = voice_->convert(wave);
    if (!next.empty()) voice_->replace(std::move(next));
}

void SoundPlayer::stop() {
    if (voice_->device == 0) return;
    voice_->replace({});
}

bool SoundPlayer::has_device() const {
    return voice_->device != 0;
}

bool SoundPlayer::playing() const {
    if (voice_->device == 0) return false;
    SDL_LockAudioDevice(voice_->device);
    const bool sounding = voice_->position < voice_->samples.size();
    SDL_UnlockAudioDevice(voice_->device);
    return sounding;
}

}  // namespace media
