/*
 * Checks the conversion between UTF-8 bytes and code points, and the functions that move through a
 * string by character. A table covers decoding, including malformed input; encoding is compared
 * with exact bytes and decoded again. The walking test uses a single string with stray bytes in
 * it, on which stepping forward, stepping back and counting must agree.
 */
#include "base/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DecodeCase {
    const char* name;
    std::string text;
    std::vector<char32_t> points;
};

class Decoding : public testing::TestWithParam<DecodeCase> {};

// Well-formed sequences give their code points and come back the same; a byte
// that starts no complete sequence stands for itself, as the font library
// reads it.
TEST_P(Decoding, GivesTheCodePointsThatTheFontLibraryReads) {
    EXPECT_EQ(base::utf8::decode(GetParam().text), GetParam().points);
}

// The low six bits of each continuation byte are appended: F0 9F 9A 80 gives 0x1F000 + 0x680 =
// 0x1F680. Overlong and six-byte forms are decoded as well, so C0 AF is 0x2F. E3 needs two more
// bytes, so in CutShort both bytes stand for themselves. The literal in BrokenByAnAsciiByte is
// split because A is a hex digit and would join the \x81 escape.
INSTANTIATE_TEST_SUITE_P(Cases, Decoding,
                         testing::Values(DecodeCase{"Ascii", "FLY 7", {'F', 'L', 'Y', ' ', '7'}},
                                         DecodeCase{"Japanese", "到達：", {0x5230, 0x9054, 0xFF1A}},
                                         DecodeCase{"Ellipsis", "\u2026", {0x2026}},
                                         DecodeCase{"FourBytes", "\xF0\x9F\x9A\x80", {0x1F680}},
                                         DecodeCase{"LoneContinuation", "a\x80z", {'a', 0x80, 'z'}},
                                         DecodeCase{"CutShort", "\xE3\x81", {0xE3, 0x81}},
                                         DecodeCase{"BrokenByAnAsciiByte",
                                                    "\xE3\x81"
                                                    "A",
                                                    {0xE3, 0x81, 'A'}},
                                         DecodeCase{"Latin1Byte", "caf\xE9", {'c', 'a', 'f', 0xE9}},
                                         DecodeCase{"Overlong", "\xC0\xAF", {0x2F}},
                                         DecodeCase{"SixBytes", "\xFC\x84\x80\x80\x80\x80", {0x4000000}},
                                         DecodeCase{"NoSequenceStartsWithFE", "\xFE\xFF", {0xFE, 0xFF}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Encoding, WritesEachCodePointInTheFewestBytes) {
    // These take one, two, three, four and six bytes; 0x4000000 is the smallest value that no
    // longer fits in five.
    const std::vector<char32_t> points{'A', 0xE9, 0x5230, 0x1F680, 0x4000000};
    EXPECT_EQ(base::utf8::encode(points), "A\xC3\xA9\xE5\x88\xB0\xF0\x9F\x9A\x80\xFC\x84\x80\x80\x80\x80");
    EXPECT_EQ(base::utf8::decode(base::utf8::encode(points)), points);
    // Bytes that stood for themselves come back as the characters they name.
    EXPECT_EQ(base::utf8::encode(base::utf8::decode("caf\xE9")), "caf\xC3\xA9");
}

// Walking by characters never splits a sequence, whatever the bytes.
TEST(Walking, StepsOverContinuationBytes) {
    // The three bytes of 到 are at 1 to 3, and the two stray continuation bytes at 4 and 5 go with
    // it, so the next start is z at 6. The cut-off E3 at 7 counts as a character of its own.
    const std::string text = "a到\x80\x80z\xE3";
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); at = base::utf8::next(text, at)) starts.push_back(at);
    EXPECT_EQ(starts, (std::vector<std::size_t>{0, 1, 6, 7}));
    EXPECT_EQ(base::utf8::count(text), 4u);
    EXPECT_EQ(base::utf8::previous(text, text.size()), 7u);
    // Going back from 6 passes both stray bytes and lands on the start of 到, the same place the
    // forward walk stopped.
    EXPECT_EQ(base::utf8::previous(text, 6), 1u);
    EXPECT_EQ(base::utf8::start_of(text, 3), 1u);
    EXPECT_EQ(base::utf8::start_of(text, 0), 0u);
}

}  // namespace
