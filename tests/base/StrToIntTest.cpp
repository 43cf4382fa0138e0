/*
 * Runs base::StrToInt over two tables of strings, one of texts that must convert and one of texts
 * that must throw. gtest makes a separate test of each row, so one wrong row does not hide the
 * others.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/Errors.h"
#include "base/StrToInt.h"

namespace {

struct IntCase {
    std::string text;
    int value;
};

class StrToIntAccepts : public testing::TestWithParam<IntCase> {};

TEST_P(StrToIntAccepts, GivesTheValue) {
    EXPECT_EQ(base::StrToInt(GetParam().text), GetParam().value) << "'" << GetParam().text << "'";
}

// Hex digits fill the 32 bits as a pattern, so $FFFFFFFF is -1 and $80000000 is INT_MIN. A sign
// still applies to hex: -$10 is -16.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntAccepts,
                         testing::Values(IntCase{"0", 0}, IntCase{"812", 812}, IntCase{"   42", 42}, IntCase{"+7", 7},
                                         IntCase{"-7", -7}, IntCase{" -0", 0}, IntCase{"007", 7},
                                         IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                                         IntCase{"$FF", 255}, IntCase{"$ff", 255}, IntCase{"x10", 16},
                                         IntCase{"X10", 16}, IntCase{"0x1A", 26}, IntCase{"0X1a", 26},
                                         IntCase{"-$10", -16}, IntCase{"  +0x10", 16}, IntCase{"$FFFFFFFF", -1},
                                         IntCase{"$80000000", INT_MIN}, IntCase{"$7FFFFFFF", INT_MAX}));

class StrToIntRejects : public testing::TestWithParam<std::string> {};

TEST_P(StrToIntRejects, ThrowsNamingTheText) {
    const std::string& text = GetParam();
    try {
        int value = base::StrToInt(text);
        // Reached only when nothing was thrown; an exception of another type escapes the handler
        // and fails the test too.
        ADD_FAILURE() << "'" << text << "' gave " << value;
    } catch (const base::EConvertError& error) {
        EXPECT_STREQ(error.what(), ("'" + text + "' は有効な整数値ではありません").c_str());
    }
}

// Only spaces in front are skipped, so "12 " and "\t1" are refused. Decimal numbers stop at the
// range of int, and a ninth significant hex digit is too many.
INSTANTIATE_TEST_SUITE_P(Texts, StrToIntRejects,
                         testing::Values("", " ", "12 ", "1.5", "abc", "0x", "$", "x", "-", "+", "--1", "+-1", "1e3",
                                         "2147483648", "-2147483649", "99999999999999999999", "$100000000", "$G", "12a",
                                         " 1 2", "\t1"));

}  // namespace
