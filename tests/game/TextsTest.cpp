/*
 * Checks the text catalogue and the choice of language without starting the game. A helper walks a
 * catalogue and returns its problems as strings; one test expects none from the game's catalogue,
 * and another feeds it a broken one to prove that problems are found. The remaining tests pin how
 * values are put into texts, and how a language is picked from a list of preferences or a forced
 * code.
 */
#include "base/Texts.h"
#include "game/LanguageChoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

namespace {

using base::texts::Entry;
using base::texts::Language;
using base::texts::Text;

// The placeholders of a text, {1}, {2} ..., in order of their numbers.
std::vector<std::string> placeholders(std::string_view text) {
    std::vector<std::string> found;
    // Adding 2 to the index, rather than taking 2 from the size, keeps texts shorter than three
    // characters from wrapping the unsigned size. One digit from 1 to 9 is recognised, so {0} and
    // {10} are passed over.
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '1' && text[i + 1] <= '9')
            found.emplace_back(text.substr(i, 3));
    // Sorting lets a translation use its placeholders in another order. Repeats are kept, so a
    // text with {1} twice differs from one with {1} once.
    std::sort(found.begin(), found.end());
    return found;
}

// What is wrong with a catalogue: a row out of Text's order, a language
// without the text, a translation whose placeholders are not the Japanese's.
std::vector<std::string> faults(std::span<const Entry> catalogue) {
    std::vector<std::string> found;
    for (std::size_t row = 0; row < catalogue.size(); ++row) {
        const Entry& entry = catalogue[row];
        const std::string where = "row " + std::to_string(row);
        // The row is still checked for its languages after this, so one row can yield several
        // faults, as row 3 of the broken catalogue does.
        if (static_cast<std::size_t>(entry.text) != row) found.push_back(where + ": out of order");
        // May be null. The comparison below is then skipped, as there is nothing to compare with,
        // and the loop reports the Japanese text itself as missing.
        const char* japanese = entry.in[static_cast<std::size_t>(Language::japanese)];
        for (std::size_t language = 0; language < base::texts::language_count; ++language) {
            const char* text = entry.in[language];
            const std::string in = where + " in " + base::texts::codes[language];
            if (!text || !*text)
                found.push_back(in + ": missing");
            else if (japanese && placeholders(text) != placeholders(japanese))
                found.push_back(in + ": placeholders differ from the Japanese");
        }
    }
    return found;
}

}  // namespace

// Comparing with an empty list, not testing a flag, makes a failure print the faulty rows.
TEST(Catalogue, EveryLanguageHasEveryTextWithTheJapanesePlaceholders) {
    EXPECT_EQ(faults(base::texts::catalogue), std::vector<std::string>{});
}

TEST(Catalogue, FindsAMissingTextAndDifferingPlaceholders) {
    // Rows 2 and 3 hold texts whose places in Text are elsewhere. Row 3 also drops {2} in English:
    // {1}, {2} against {1}.
    const Entry broken[] = {
        {Text::title, {"Zavolant", ""}},
        {Text::fly, {"FLY", nullptr}},
        {Text::distance, {"到達距離：{1}キロメートル", "Distance: {1} km"}},
        {Text::file_not_opened, {"ファイル \"{1}\" は開けません。{2}", "Cannot open \"{1}\"."}},
    };
    EXPECT_EQ(faults(broken),
              (std::vector<std::string>{"row 0 in en: missing", "row 1 in en: missing", "row 2: out of order",
                                        "row 3: out of order", "row 3 in en: placeholders differ from the Japanese"}));
}

TEST(Catalogue, SaysATextWithItsValuesInEitherLanguage) {
    using base::texts::say_in;
    EXPECT_EQ(say_in(Language::japanese, Text::speed, {"120"}), "スピード：120km/h");
    EXPECT_EQ(say_in(Language::english, Text::speed, {"120"}), "Speed: 120 km/h");
    // The first value contains {2} itself. It must come out unchanged, and only the text's own {2}
    // becomes "Gone".
    EXPECT_EQ(say_in(Language::english, Text::file_not_opened, {"/a/{2}", "Gone"}),
              "Cannot open file \"/a/{2}\". Gone");
    // A value that is not given leaves its placeholder.
    EXPECT_EQ(say_in(Language::english, Text::distance), "Distance: {1} km");
    EXPECT_EQ(say_in(Language::japanese, Text::story_5), "おねえさん「フランスパンを投げるから30秒くらいで来なさい」");
}

TEST(LanguageChoice, FirstLanguageTheGameHasElseEnglishElseJapanese) {
    using game::choose_language;
    struct Case {
        std::vector<std::string> preferred;
        Language expected;
    };
    // Order decides between known languages, and "EN-gb" shows that case and separator do not
    // matter. "C" and "POSIX" name no language, so alone they act like an empty list and give
    // Japanese. In {"C", "fr"} a real but unknown language remains, which gives English.
    const Case cases[] = {
        {{"ja_JP"}, Language::japanese},
        {{"en_US"}, Language::english},
        {{"fr_FR", "ja_JP", "en_US"}, Language::japanese},
        {{"de-DE", "EN-gb"}, Language::english},
        {{"fr_FR"}, Language::english},
        {{"pt_BR", "zh"}, Language::english},
        {{}, Language::japanese},
        {{"C"}, Language::japanese},
        {{"POSIX"}, Language::japanese},
        {{"C.UTF-8"}, Language::japanese},
        {{"C", "fr"}, Language::english},
        {{"ja.UTF-8@x"}, Language::japanese},
    };
    for (const Case& c : cases) {
        const auto choice = choose_language(c.preferred, nullptr, "ZAVOLANT_LANGUAGE");
        EXPECT_EQ(choice.language, c.expected) << testing::PrintToString(c.preferred);
        EXPECT_EQ(choice.complaint, "");
    }
}

TEST(LanguageChoice, ForcedLanguageWinsAndABadOneIsToldAndIgnored) {
    using game::choose_language;
    EXPECT_EQ(choose_language({"ja_JP"}, "en", "ZAVOLANT_LANGUAGE").language, Language::english);
    EXPECT_EQ(choose_language({"en_US"}, "ja", "ZAVOLANT_LANGUAGE").language, Language::japanese);
    EXPECT_EQ(choose_language({"en_US"}, "", "ZAVOLANT_LANGUAGE").language, Language::english);
    // A forced code must be exactly "ja" or "en": "EN" and "en_US" are refused here, though the
    // preferences accept such forms.
    for (const char* bad : {"fr", "EN", "en_US", "japanese", " ja"}) {
        const auto choice = choose_language({"en_US"}, bad, "ZAVOLANT_LANGUAGE");
        EXPECT_EQ(choice.language, Language::english) << bad;
        EXPECT_EQ(choice.complaint, "ZAVOLANT_LANGUAGE: \"" + std::string(bad) +
                                        "\" is not a language of the game (ja, en); the system's choice stands");
    }
    // With the forced code refused and no preferences left, the choice falls to Japanese, as for
    // an empty list.
    EXPECT_EQ(choose_language({}, "xx", "?lang").language, Language::japanese);
}
