#pragma once
#include "media/SoundOutput.h"

#include <cstdint>
#include <memory>
#include <span>

namespace media {

// The one-voice effect player on the system's audio device. Without an audio
// device every play is silent; nothing is ever reported.
class SoundPlayer final : public SoundOutput {
public:
    SoundPlayer();
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(std::span<const std::uint8_t> wave) override;
    // Silences the voice; the device stays open.
    void stop();
    // True when an audio device was opened.
    bool has_device() const;
    // True while a sound is still sounding.
    bool playing() const;

private:
    struct Voice;
    std::unique_ptr<Voice> voice_;
};

}  // namespace media
