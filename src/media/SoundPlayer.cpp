#include "media/SoundPlayer.h"

#include "base/Clock.h"

#include <algorithm>
#include <utility>

namespace media {

SoundPlayer::SoundPlayer(const base::Clock& clock, std::unique_ptr<SoundDevice> device)
    : clock_(clock), device_(std::move(device)) {}

SoundPlayer::~SoundPlayer() {
    if (open_) device_->close();
}

void SoundPlayer::play(std::span<const std::uint8_t> wave) {
    if (!open_ && !failed_) {
        open_ = device_->open();
        failed_ = !open_;
    }
    if (!open_) return;
    // The new sound cuts off the one before: its end is the voice's end.
    quiet_from_ = clock_.now_ns() + device_->start(wave);
}

void SoundPlayer::stop() {
    if (!open_) return;
    device_->start({});
    quiet_from_ = clock_.now_ns();
}

std::optional<std::int64_t> SoundPlayer::close_when_quiet(bool hold) {
    if (!open_) return std::nullopt;
    const std::int64_t now = clock_.now_ns();
    if (hold) {
        quiet_from_ = std::max(quiet_from_, now);
        return std::nullopt;
    }
    // A late device may still sound past the length it was given.
    if (now >= quiet_from_ + quiet_ns && device_->sounding()) quiet_from_ = now;
    if (now < quiet_from_ + quiet_ns) return quiet_from_ + quiet_ns;
    device_->close();
    open_ = false;
    return std::nullopt;
}

bool SoundPlayer::playing() const {
    return open_ && device_->sounding();
}

}  // namespace media
