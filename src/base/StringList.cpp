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
    while (start < end) {
        std::size_t stop = start;
        while (stop < end && text[stop] != '\r' && text[stop] != '\n') ++stop;
        lines_.push_back(text.substr(start, stop - start));
        if (stop < end && text[stop] == '\r' && stop + 1 < end && text[stop + 1] == '\n') ++stop;
        start = stop + 1;
    }
}

std::string StringList::Text() const {
    std::string text;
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
    if (index < 0 || index >= Count()) throw EStringListError(index);
    return lines_[static_cast<std::size_t>(index)];
}

int StrToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size()) throw EConvertError(text);
    std::uint64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            throw EConvertError(text);
        value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
        if (value > 0xFFFFFFFFull) throw EConvertError(text);
    }
    if (base == 10) {
        if (value > (negative ? 2147483648ull : 2147483647ull)) throw EConvertError(text);
        return negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
    }
    // A hexadecimal number gives its 32 bits, as the two's complement.
    auto bits = static_cast<std::uint32_t>(value);
    if (negative) bits = 0u - bits;
    return static_cast<int>(bits);
}

}  // namespace base
