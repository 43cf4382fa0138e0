#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Walking UTF-8 text. A character is a byte that is not a continuation byte
// (10xxxxxx) with the continuation bytes after it, so that a text cut at a
// character's start never splits a well-formed sequence and any bytes can be
// walked.
namespace base::utf8 {

// The start of the character that holds the byte at `at`.
std::size_t start_of(std::string_view text, std::size_t at);
// The start of the character after the one at `at`.
std::size_t next(std::string_view text, std::size_t at);
// The start of the character before the one at `at` (at > 0).
std::size_t previous(std::string_view text, std::size_t at);
// How many characters the text holds.
std::size_t count(std::string_view text);

// The text's code points, as the font library reads them: a lead byte with
// the continuation bytes it announces (up to six bytes in all) gives one code
// point; a byte that does not start such a sequence stands for itself.
std::vector<char32_t> decode(std::string_view text);
// The code points in UTF-8, each of up to six bytes.
std::string encode(std::span<const char32_t> points);

}  // namespace base::utf8
