#pragma once
#include "base/Texts.h"

namespace support {

// Speaks `language` for as long as it lives, then what was spoken before: a
// test names the language it reads, never takes the machine's.
class SpokenLanguage {
public:
    explicit SpokenLanguage(base::texts::Language language) : before_(base::texts::spoken()) {
        base::texts::spoken() = language;
    }
    ~SpokenLanguage() { base::texts::spoken() = before_; }
    SpokenLanguage(const SpokenLanguage&) = delete;
    SpokenLanguage& operator=(const SpokenLanguage&) = delete;

private:
    base::texts::Language before_;
};

}  // namespace support
