/*
 * Identifies played sounds by content: the recorder loads the effects once and compares each
 * request with them. Both outputs leave refusals to WaveImage.
 */
#include "support/Sounds.h"

#include "base/Files.h"
#include "platform/WaveImage.h"

#include <algorithm>

namespace support {

int SilentSound::refusal(std::span<const std::uint8_t> wave) const {
    return platform::WaveImage(wave).refusal();
}

RecordingSound::RecordingSound() {
    for (const char* name : {"se_pan", "se_seven", "se_click", "se_jet"})
        effects_.emplace_back(name, base::read_file(std::string(ZAVOLANT_SOURCE_DIR) + "/files/" + name + ".wav"));
}

void RecordingSound::play(std::span<const std::uint8_t> wave) {
    // Checked first, so an empty request is never compared with the effects.
    if (wave.empty()) {
        played.emplace_back("(silence)");
        return;
    }
    for (const auto& [name, bytes] : effects_) {
        // Given both ends, std::equal also compares lengths, so a truncated effect does not match.
        if (std::equal(bytes.begin(), bytes.end(), wave.begin(), wave.end())) {
            played.push_back(name);
            return;
        }
    }
    played.emplace_back("(unknown)");
}

int RecordingSound::refusal(std::span<const std::uint8_t> wave) const {
    return platform::WaveImage(wave).refusal();
}

}  // namespace support
