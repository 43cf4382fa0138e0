// Feeds arbitrary text to the records parser: line splitting and StrToInt.
// Beyond not crashing, checks the lines against the text and StrToInt against
// strtoll for plain decimal numbers.
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/Errors.h"
#include "base/StrToInt.h"
#include "base/StringList.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The value StrToInt must give for spaces, a sign and up to 18 digits.
bool plain_decimal(const std::string& text, long long& value) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos) return false;
    std::size_t digits = i + (text[i] == '+' || text[i] == '-');
    if (digits == text.size() || text.size() - digits > 18) return false;
    for (std::size_t k = digits; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    errno = 0;
    value = std::strtoll(text.c_str() + i, nullptr, 10);
    return errno == 0;
}

void check_number(const std::string& text) {
    long long expected = 0;
    const bool decimal = plain_decimal(text, expected);
    int value;
    try {
        value = base::StrToInt(text);
    } catch (const base::EConvertError& error) {
        require(std::string(error.what()) == "'" + text + "' は有効な整数値ではありません");
        require(!decimal || expected < INT_MIN || expected > INT_MAX);
        return;
    }
    if (decimal) require(value == expected);
    // What SaveToFile writes reads back to the same value.
    require(base::StrToInt(std::to_string(value)) == value);
    char hex[16];
    std::snprintf(hex, sizeof hex, "$%X", static_cast<unsigned>(value));
    require(base::StrToInt(hex) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    base::StringList list;
    list.SetText(text);

    const std::string kept = text.substr(0, text.find('\0'));
    std::size_t characters = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string& line = list[i];
        require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos);
        characters += line.size();
        // The game converts the first two lines only; a throw per line of a
        // long input made the target several times slower.
        if (i < 2) check_number(line);
    }
    require(characters <= kept.size());
    require(list.Count() <= static_cast<int>(kept.size()));
    require(kept.empty() == (list.Count() == 0));

    // Writing the lines out and reading them back keeps them.
    base::StringList again;
    again.SetText(list.Text());
    require(again.Count() == list.Count());
    for (int i = 0; i < list.Count(); ++i) require(again[i] == list[i]);

    bool out_of_range = false;
    try {
        (void)list[list.Count()];
    } catch (const base::EStringListError&) {
        out_of_range = true;
    }
    require(out_of_range);
    return 0;
}
