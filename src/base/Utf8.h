#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Walking UTF-8 text. A character is a byte that is not a continuation byte
// (10xxxxxx) with the continuation bytes after it, so that a text cut at a
// character's start never splits a well-formed sequence and any bytes can be
// walked. Written out in the header, as src/platform uses it too (see
// base/Errors.h).
namespace base::utf8 {

namespace detail {

inline bool continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The code point of the sequence at `at` and its length; none (0) when the
// byte there does not start a complete one.
inline std::size_t decode_one(std::string_view text, std::size_t at, char32_t& point) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    std::size_t extra = 0;
    unsigned mask = 0x40;
    while (extra < 6 && (lead & mask)) {
        ++extra;
        mask >>= 1;
    }
    if (extra == 0 || extra == 6 || extra >= text.size() - at) return 0;
    char32_t value = lead & (mask - 1);
    for (std::size_t i = 1; i <= extra; ++i) {
        if (!continues(text[at + i])) return 0;
        value = value << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    point = value;
    return extra + 1;
}

}  // namespace detail

// The start of the character that holds the byte at `at`.
inline std::size_t start_of(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && detail::continues(text[at])) --at;
    return at;
}

// The start of the character after the one at `at`.
inline std::size_t next(std::string_view text, std::size_t at) {
    ++at;
    while (at < text.size() && detail::continues(text[at])) ++at;
    return at;
}

// The start of the character before the one at `at` (at > 0).
inline std::size_t previous(std::string_view text, std::size_t at) {
    return start_of(text, at - 1);
}

// How many characters the text holds.
inline std::size_t count(std::string_view text) {
    std::size_t characters = 0;
    for (char byte : text) characters += !detail::continues(byte);
    return characters;
}

// The text's code points, as the font library reads them: a lead byte with
// the continuation bytes it announces (up to six bytes in all) gives one code
// point; a byte that does not start such a sequence stands for itself.
inline std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < text.size();) {
        char32_t point = 0;
        const std::size_t length = detail::decode_one(text, at, point);
        points.push_back(length > 0 ? point : static_cast<unsigned char>(text[at]));
        at += length > 0 ? length : 1;
    }
    return points;
}

// The code points in UTF-8, each of up to six bytes.
inline std::string encode(std::span<const char32_t> points) {
    std::string text;
    for (char32_t point : points) {
        if (point < 0x80) {
            text += static_cast<char>(point);
            continue;
        }
        // How many continuation bytes, and the lead byte's marker bits.
        int extra = point < 0x800 ? 1 : point < 0x10000 ? 2 : point < 0x200000 ? 3 : point < 0x4000000 ? 4 : 5;
        if (point >= 0x80000000) continue;
        const unsigned marker = (0xFFu << (7 - extra)) & 0xFF;
        text += static_cast<char>(marker | (point >> (6 * extra)));
        for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6)
            text += static_cast<char>(0x80 | ((point >> shift) & 0x3F));
    }
    return text;
}

}  // namespace base::utf8
