#pragma once
#include "base/Texts.h"

#include <string>
#include <vector>

namespace game {

using base::texts::Language;

struct LanguageChoice {
    Language language = Language::japanese;
    // What the player is told on standard error when `forced` named no
    // language of the game; empty otherwise.
    std::string complaint;
};

// The language to speak: `forced` when it is one of the game's codes ("ja",
// "en"); else the first of `preferred` (the system's locales, most wanted
// first: "en_US", "ja-JP", "fr") whose language the game has; English when the
// system names languages and none of them; Japanese when it names none (no
// locale, "C", "POSIX"). `forced_by` names what `forced` came from, for the
// complaint. Null or empty `forced`: not forced.
LanguageChoice choose_language(const std::vector<std::string>& preferred, const char* forced, const char* forced_by);

}  // namespace game
