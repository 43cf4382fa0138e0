/*
 * Reads sign, base prefix and digits from left to right, gathering the value without its sign in
 * 64 bits. The sign is applied last, by a rule that differs between decimal and hexadecimal.
 */
#include "base/StrToInt.h"

#include "base/Errors.h"

#include <cstdint>

namespace base {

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
    // Texts without digits, such as "", "-" or "0x", stop here.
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
        // Tested at each digit, so value fits 32 bits before the next multiplication and the
        // 64-bit sum cannot wrap.
        if (value > 0xFFFFFFFFull) throw EConvertError(text);
    }
    if (base == 10) {
        // The negative range is one larger: "-2147483648" passes, "2147483648" throws.
        if (value > (negative ? 2147483648ull : 2147483647ull)) throw EConvertError(text);
        return negative ? static_cast<int>(-static_cast<std::int64_t>(value)) : static_cast<int>(value);
    }
    // A hexadecimal number gives its 32 bits, as the two's complement.
    auto bits = static_cast<std::uint32_t>(value);
    // "-$1" becomes 0xFFFFFFFF, which is -1, the same result as "$FFFFFFFF".
    if (negative) bits = 0u - bits;
    return static_cast<int>(bits);
}

}  // namespace base
