#pragma once
#include "game/Texts.h"

namespace support {

// Speaks `language` for as long as it lives, then what was spoken before: a
// test names the language it reads, never takes the machine's.
class SpokenLanguage {
public:
    explicit SpokenLanguage(game::texts::Language language) : before_(game::texts::spoken()) {
        game::texts::spoken() = language;
    }
    ~SpokenLanguage() { game::texts::spoken() = before_; }
    SpokenLanguage(const SpokenLanguage&) = delete;
    SpokenLanguage& operator=(const SpokenLanguage&) = delete;

private:
    game::texts::Language before_;
};

}  // namespace support
