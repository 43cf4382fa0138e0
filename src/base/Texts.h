#pragma once
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>

// Every text that the player reads, in each language the game speaks. One
// table, one column per language: a translator sees each text beside the
// Japanese it came from, and the compiler holds them all, with no file to go
// missing at run time. It sits in base, below every layer that writes a text
// (the game's labels, the platform's and base's own error messages), so that
// none of them reaches up for it; the game chooses the language
// (game/LanguageChoice.h).
namespace base::texts {

// The languages, in the columns' order. A new one is a name here, its code in
// `codes` and a column in `catalogue`.
enum class Language : unsigned char { japanese, english };
inline constexpr std::size_t language_count = 2;
// Each language's code as the systems name it (ISO 639-1).
inline constexpr const char* codes[language_count] = {"ja", "en"};

enum class Text : unsigned char {
    title,
    fly,
    story,
    speed,
    distance,
    bonus,
    best_distance_caption,
    best_distance,
    best_speed,
    time_bonus,
    new_record,
    story_1,
    story_2,
    story_3,
    story_4,
    story_5,
    story_6,
    file_not_opened,
    file_not_created,
    resource_missing,
    not_an_integer,
    list_index,
    out_of_memory,
    folder_not_created,
    folder_not_writable,
    folder_not_opened,
    folder_not_entered,
    no_home,
    no_application_data,
    jpeg_error,
    not_a_bitmap,
    count
};

struct Entry {
    Text text;
    // {1}, {2} ... stand for what the text is given, in every language.
    const char* in[language_count];
};

// In Text's order.
// clang-format off
inline constexpr Entry catalogue[] = {
    {Text::title, {"Zavolant", "Zavolant"}},
    {Text::fly, {"FLY", "FLY"}},
    {Text::story, {"STORY", "STORY"}},
    {Text::speed, {"スピード：{1}km/h", "Speed: {1} km/h"}},
    {Text::distance, {"到達距離：{1}キロメートル", "Distance: {1} km"}},
    {Text::bonus, {"ボーナス", "Bonus"}},
    {Text::best_distance_caption, {"最高到達距離：", "Best distance:"}},
    {Text::best_distance, {"最高到達距離：{1}キロメートル", "Best distance: {1} km"}},
    {Text::best_speed, {"MAXスピード：{1}km/h", "Top speed: {1} km/h"}},
    {Text::time_bonus, {"残り時間＋3秒！", "Time +3 s!"}},
    {Text::new_record, {"New Record！", "New Record!"}},
    {Text::story_1, {"おねえさん「おい」", "Big Sis: Hey."}},
    {Text::story_2, {"フライングマシーンロボ「なんでしょう」", "Flying Machine Robo: Yes?"}},
    {Text::story_3, {"おねえさん「今パリにいるんだけど」", "Big Sis: So, I'm in Paris right now."}},
    {Text::story_4, {"フライングマシーンロボ「はい」", "Flying Machine Robo: OK."}},
    {Text::story_5, {"おねえさん「フランスパンを投げるから30秒くらいで来なさい」",
                     "Big Sis: I'll throw baguettes. Be here in 30 seconds or so."}},
    {Text::story_6, {"フライングマシーンロボ「分かりました」", "Flying Machine Robo: Understood."}},
    {Text::file_not_opened, {"ファイル \"{1}\" は開けません。{2}", "Cannot open file \"{1}\". {2}"}},
    {Text::file_not_created, {"ファイル \"{1}\" を作成できません。{2}", "Cannot create file \"{1}\". {2}"}},
    {Text::resource_missing, {"リソース {1} が見つかりません", "Resource {1} not found"}},
    {Text::not_an_integer, {"'{1}' は有効な整数値ではありません", "'{1}' is not a valid integer value"}},
    {Text::list_index, {"リストのインデックスが範囲を超えています ({1})", "List index out of bounds ({1})"}},
    {Text::out_of_memory, {"メモリが不足しています", "Out of memory"}},
    {Text::folder_not_created, {"フォルダ \"{1}\" を作成できません。{2}", "Cannot create folder \"{1}\". {2}"}},
    {Text::folder_not_writable, {"フォルダ \"{1}\" に書き込めません。{2}", "Cannot write to folder \"{1}\". {2}"}},
    {Text::folder_not_opened, {"フォルダ \"{1}\" は開けません。{2}", "Cannot open folder \"{1}\". {2}"}},
    {Text::folder_not_entered, {"フォルダ \"{1}\" に移動できません。{2}", "Cannot enter folder \"{1}\". {2}"}},
    {Text::no_home, {"ホームフォルダが見つかりません (HOME が設定されていません)",
                     "Home folder not found (HOME is not set)"}},
    {Text::no_application_data, {"アプリケーション データ フォルダが見つかりません",
                                 "Application Data folder not found"}},
    {Text::jpeg_error, {"JPEG エラー: {1}", "JPEG error: {1}"}},
    {Text::not_a_bitmap, {"ビットマップ イメージは有効ではありません", "Bitmap image is not valid"}},
};
// clang-format on
static_assert(std::size(catalogue) == static_cast<std::size_t>(Text::count), "one row for each text");

// The language that the game speaks: chosen once at start (LanguageChoice.h),
// Japanese until then.
inline Language& spoken() {
    static Language language = Language::japanese;
    return language;
}

// `text` in `language`, with {1}, {2} ... replaced by `values`; a placeholder
// without a value stays as it is.
inline std::string say_in(Language language, Text text, std::initializer_list<std::string_view> values = {}) {
    const std::string_view pattern = catalogue[static_cast<std::size_t>(text)].in[static_cast<std::size_t>(language)];
    std::string said;
    said.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t number = i + 2 < pattern.size() && pattern[i] == '{' && pattern[i + 2] == '}'
                                       ? static_cast<std::size_t>(pattern[i + 1] - '1')
                                       : values.size();
        if (number < values.size()) {
            said += values.begin()[number];
            i += 2;
        } else {
            said += pattern[i];
        }
    }
    return said;
}

// `text` in the language that the game speaks.
inline std::string say(Text text, std::initializer_list<std::string_view> values = {}) {
    return say_in(spoken(), text, values);
}

}  // namespace base::texts
