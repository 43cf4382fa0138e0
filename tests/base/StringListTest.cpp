/*
 * Checks how base::StringList cuts text into lines, guards its index and keeps its lines in a
 * file. The splitting and index tests work in memory. The file tests share a fixture that supplies
 * the path, and they go through SaveToFile and LoadFromFile, with base::read_file giving the raw
 * bytes in between.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/StrToInt.h"
#include "base/StringList.h"
#include "support/TempFolder.h"

namespace {

struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class SetTextSplits : public testing::TestWithParam<LinesCase> {};

TEST_P(SetTextSplits, IntoLines) {
    base::StringList list;
    // SetText must replace this line, not append to it; in the Empty case the list has to end with
    // no lines at all.
    list.Add("left over");
    list.SetText(GetParam().text);
    std::vector<std::string> lines;
    for (int i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    EXPECT_EQ(lines, GetParam().lines);
}

// CR LF counts as one break, and any other CR or LF ends a line by itself, so "a\n\rb" has an
// empty line in the middle. A break at the very end adds no further line. The NUL cases pass a
// length because a string made from the bare literal would stop at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SetTextSplits,
    testing::Values(LinesCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, LinesCase{"LoneCr", "a\rb", {"a", "b"}},
                    LinesCase{"LoneLf", "a\nb\n", {"a", "b"}}, LinesCase{"Mixed", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
                    LinesCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    LinesCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                    LinesCase{"EmptyMiddleLine", "a\n\nb", {"a", "", "b"}}, LinesCase{"OnlyABreak", "\r\n", {""}},
                    LinesCase{"TwoTrailingBreaks", "a\r\n\r\n", {"a", ""}}, LinesCase{"NoBreak", "812", {"812"}},
                    LinesCase{"NulEndsText", std::string("12\r\n34\0\r\n56", 10), {"12", "34"}},
                    LinesCase{"NulFirst", std::string("\0a", 2), {}}, LinesCase{"Empty", "", {}},
                    LinesCase{"SpacesKept", " 1 \r\n", {" 1 "}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return std::string(info.param.name); });

TEST(StringList, IndexOutsideTheListThrowsNamingIt) {
    base::StringList list;
    list.SetText("only");
    EXPECT_EQ(list[0], "only");
    // With one line in the list, index 1 equals Count() and is already out of range.
    for (int index : {1, -1, 2}) {
        try {
            (void)list[index];
            ADD_FAILURE() << "index " << index << " was accepted";
        } catch (const base::EStringListError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "リストのインデックスが範囲を超えています (" + std::to_string(index) + ")");
        }
    }
    EXPECT_THROW((void)base::StringList()[0], base::EStringListError);
}

class StringListFile : public testing::Test {
protected:
    std::string path() const { return (folder_ / "records.txt").string(); }

    // gtest builds a new fixture object for each test, so no test sees a file saved by another.
    support::TempFolder folder_{"zavolant-list"};
};

struct SavedCase {
    std::vector<int> values;
    std::string bytes;
};

// StringListFile already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SavedRecords : public StringListFile, public testing::WithParamInterface<SavedCase> {};

TEST_P(SavedRecords, AreCrLfLinesThatReadBackToTheSameValues) {
    base::StringList out;
    for (int value : GetParam().values) out.Add(std::to_string(value));
    out.SaveToFile(path());

    // The raw bytes are compared because reading back alone would also pass with lone LF breaks,
    // which SetText accepts as well.
    auto bytes = base::read_file(path());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), GetParam().bytes);

    base::StringList in;
    in.LoadFromFile(path());
    std::vector<int> values;
    for (int i = 0; i < in.Count(); ++i) values.push_back(base::StrToInt(in[i]));
    EXPECT_EQ(values, GetParam().values);
}

// The first row spells out its bytes: 812 is 38 31 32, then 0D 0A. The last line ends in a break
// too, and an empty list gives an empty file.
INSTANTIATE_TEST_SUITE_P(Values, SavedRecords,
                         testing::Values(SavedCase{{812, 960}, "\x38\x31\x32\x0D\x0A\x39\x36\x30\x0D\x0A"},
                                         SavedCase{{0, -5}, "0\r\n-5\r\n"},
                                         SavedCase{{INT_MIN, INT_MAX}, "-2147483648\r\n2147483647\r\n"},
                                         SavedCase{{}, ""}));

TEST_F(StringListFile, LoadingReplacesTheLines) {
    base::StringList first;
    first.Add("1");
    first.SaveToFile(path());
    base::StringList list;
    list.SetText("a\nb\nc");
    list.LoadFromFile(path());
    // Appending would give four lines here.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "1");
}

TEST_F(StringListFile, LoadingAMissingFileThrowsAndKeepsTheLines) {
    base::StringList list;
    list.Add("kept");
    // The open has to fail before the old lines are dropped.
    EXPECT_THROW(list.LoadFromFile((folder_ / "missing.txt").string()), base::EFOpenError);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], "kept");
}

}  // namespace
