/*
 * Settles the language from a forced code or, failing that, from the system's locales in their
 * order. A known forced code ends the choice at once; an unknown one leaves a complaint in the
 * result, and the locales then decide as usual.
 */
#include "game/LanguageChoice.h"

#include <algorithm>
#include <cctype>

namespace game {

using base::texts::codes;
using base::texts::language_count;

namespace {

// "en_US.UTF-8", "en-GB", "EN" -> "en".
std::string language_part(const std::string& locale) {
    // Without a separator the search gives npos, and substr then keeps the whole text.
    std::string language = locale.substr(0, locale.find_first_of("_-.@"));
    std::transform(language.begin(), language.end(), language.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return language;
}

// The language of `code`, or language_count when the game has none of it.
std::size_t language_of(const std::string& code) {
    return static_cast<std::size_t>(std::find(std::begin(codes), std::end(codes), code) - std::begin(codes));
}

bool says_nothing(const std::string& locale) {
    const std::string language = language_part(locale);
    return language.empty() || language == "c" || language == "posix";
}

std::string code_list() {
    std::string list;
    for (const char* code : codes) list += (list.empty() ? "" : ", ") + std::string(code);
    return list;
}

}  // namespace

LanguageChoice choose_language(const std::vector<std::string>& preferred, const char* forced, const char* forced_by) {
    LanguageChoice choice;
    if (forced && *forced) {
        // Compared whole and in its own case, unlike a locale: "EN" or "en_US" here ends in the
        // complaint.
        const std::size_t language = language_of(forced);
        if (language < language_count) return {static_cast<Language>(language), {}};
        choice.complaint = std::string(forced_by) + ": \"" + forced + "\" is not a language of the game (" +
                           code_list() + "); the system's choice stands";
    }
    bool named_any = false;
    for (const std::string& locale : preferred) {
        if (says_nothing(locale)) continue;
        // Set only after the locales that say nothing are skipped: "C" alone gives Japanese, "C"
        // and "fr" give English, "fr" and "ja_JP" give Japanese.
        named_any = true;
        const std::size_t language = language_of(language_part(locale));
        if (language < language_count) {
            choice.language = static_cast<Language>(language);
            return choice;
        }
    }
    choice.language = named_any ? Language::english : Language::japanese;
    return choice;
}

}  // namespace game
