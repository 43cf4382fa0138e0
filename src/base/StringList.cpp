/*
 * Splits text into lines and joins them again, with files read and written as whole byte blocks.
 * Loading goes through SetText and saving through Text, so both share one set of line rules.
 */
#include "base/StringList.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/SafeWrite.h"

#include <cstdint>

namespace base {

void StringList::SetText(const std::string& text) {
    lines_.clear();
    std::size_t end = text.find('\0');
    if (end == std::string::npos) end = text.size();
    std::size_t start = 0;
    // An empty line in the middle is kept: "a\r\n\r\nb" gives "a", "" and "b".
    while (start < end) {
        std::size_t stop = start;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n') ++stop;
        lines_.push_back(text.substr(start, stop - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break.
        if (stop < end && text[stop] == '\r' && stop + 1 < end && text[stop + 1] == '\n') ++stop;
        start = stop + 1;
    }
}

std::string StringList::Text() const {
    std::string text;
    // The last line gets its CR LF too; SetText adds no empty line for it.
    for (const auto& line : lines_) text += line + "\r\n";
    return text;
}

void StringList::LoadFromFile(const std::string& path) {
    auto bytes = read_file(path);
    SetText(std::string(bytes.begin(), bytes.end()));
}

void StringList::SaveToFile(const std::string& path) const {
    std::string text = Text();
    write_file_safely(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

const std::string& StringList::operator[](int index) const {
    // Negative values are refused before the cast, which would turn them into huge indexes.
    if (index < 0 || index >= Count()) throw EStringListError(index);
    return lines_[static_cast<std::size_t>(index)];
}

}  // namespace base
