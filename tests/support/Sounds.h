#pragma once
#include "media/SoundOutput.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace support {

// A sound output that plays nothing; it refuses the sounds that the
// program's device refuses.
class SilentSound final : public media::SoundOutput {
public:
    void play(std::span<const std::uint8_t>) override {}
    int refusal(std::span<const std::uint8_t> wave) const override;
};

// Records which of the game's effects each play request carried, by its file
// name ("se_pan" ...), "(silence)" for an empty one; it refuses the sounds
// that the program's device refuses.
class RecordingSound final : public media::SoundOutput {
public:
    RecordingSound();
    void play(std::span<const std::uint8_t> wave) override;
    int refusal(std::span<const std::uint8_t> wave) const override;
    std::vector<std::string> played;

private:
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> effects_;
};

}  // namespace support
