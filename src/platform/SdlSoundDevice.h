#pragma once
#include "media/SoundDevice.h"

#include <memory>

namespace platform {

// The system's default audio device through SDL. Open, it holds SDL's audio
// subsystem and the device's thread; closed, neither.
class SdlSoundDevice final : public media::SoundDevice {
public:
    SdlSoundDevice();
    ~SdlSoundDevice() override;
    SdlSoundDevice(const SdlSoundDevice&) = delete;
    SdlSoundDevice& operator=(const SdlSoundDevice&) = delete;

    bool open() override;
    void close() override;
    std::int64_t start(std::span<const std::uint8_t> wave) override;
    bool sounding() const override;
    int refusal(std::span<const std::uint8_t> wave) const override;

private:
    struct Voice;
    std::unique_ptr<Voice> voice_;
};

}  // namespace platform
