#include "platform/SdlSoundDevice.h"

#include "platform/WaveImage.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform {

struct SdlSoundDevice::Voice {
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

    std::int64_t duration_ns(std::size_t bytes) const {
        const std::size_t frame = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
        if (frame == 0 || spec.freq <= 0) return 0;
        return static_cast<std::int64_t>(bytes / frame) * 1'000'000'000 / spec.freq;
    }
};

SdlSoundDevice::SdlSoundDevice() : voice_(std::make_unique<Voice>()) {}

SdlSoundDevice::~SdlSoundDevice() {
    close();
}

bool SdlSoundDevice::open() {
    if (voice_->device != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // 23 ms: a catch is heard within about a frame of the tick that made it,
    // and the audio thread wakes half as often as with 512 during a run.
    want.samples = 1024;
    want.callback = &Voice::fill;
    want.userdata = voice_.get();
    // The format stays what was asked for: the samples are converted to it.
    voice_->device = SDL_OpenAudioDevice(nullptr, 0, &want, &voice_->spec,
                                         SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (voice_->device == 0) {
        // Without a device the subsystem would only keep its hot-plug watch.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SdlSoundDevice::close() {
    if (voice_->device == 0) return;
    // Closing joins the audio thread, so the samples outlive every callback.
    SDL_CloseAudioDevice(voice_->device);
    voice_->device = 0;
    voice_->samples = {};
    voice_->position = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::int64_t SdlSoundDevice::start(std::span<const std::uint8_t> wave) {
    if (voice_->device == 0) return 0;
    voice_->replace({});
    auto next = WaveImage(wave).converted(voice_->spec.channels, voice_->spec.freq);
    const std::int64_t length = voice_->duration_ns(next.size());
    if (!next.empty()) voice_->replace(std::move(next));
    // Opened paused, so the first callback already carries the first sound.
    SDL_PauseAudioDevice(voice_->device, 0);
    return length;
}

bool SdlSoundDevice::sounding() const {
    if (voice_->device == 0) return false;
    SDL_LockAudioDevice(voice_->device);
    const bool sounding = voice_->position < voice_->samples.size();
    SDL_UnlockAudioDevice(voice_->device);
    return sounding;
}

int SdlSoundDevice::refusal(std::span<const std::uint8_t> wave) const {
    return WaveImage(wave).refusal();
}

}  // namespace platform
