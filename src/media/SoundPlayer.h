#pragma once
#include "media/SoundDevice.h"
#include "media/SoundOutput.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace base {
class Clock;
}

namespace media {

// The one-voice effect player. The device is opened for the first sound and
// closed again once nothing has sounded for `quiet_ns`, unless it is held
// open; a closed device costs no thread and no wake-up. A device that cannot
// be opened leaves every later play silent, with no further attempt: nothing
// is ever reported.
class SoundPlayer final : public SoundOutput {
public:
    static constexpr std::int64_t quiet_ns = 3'000'000'000;

    SoundPlayer(const base::Clock& clock, std::unique_ptr<SoundDevice> device);
    ~SoundPlayer() override;
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    void play(std::span<const std::uint8_t> wave) override;
    int refusal(std::span<const std::uint8_t> wave) const override { return device_->refusal(wave); }
    // Silences the voice; the device stays open.
    void stop();
    // Asked before the program sleeps: `hold` keeps an open device open (a
    // run is going, every catch must sound at once); otherwise the device is
    // closed once quiet for long enough. Returns when to ask again, or
    // nothing when only a new sound changes anything.
    std::optional<std::int64_t> close_when_quiet(bool hold);
    // True while the device is open.
    bool device_open() const { return open_; }
    // True while a sound is still sounding.
    bool playing() const;

private:
    const base::Clock& clock_;
    std::unique_ptr<SoundDevice> device_;
    bool open_ = false;
    bool failed_ = false;
    // Since when nothing has sounded and nothing held the device.
    std::int64_t quiet_from_ = 0;
};

}  // namespace media
