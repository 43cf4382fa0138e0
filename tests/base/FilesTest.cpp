#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/TempFolder.h"

namespace {

namespace fs = std::filesystem;

class Files : public TempFolder {};

TEST_F(Files, FileExistsOnlyForRegularFiles) {
    EXPECT_FALSE(base::FileExists(file()));
    EXPECT_FALSE(base::FileExists(folder_.string()));
    EXPECT_FALSE(base::FileExists(""));
    write_plain(file(), "");
    EXPECT_TRUE(base::FileExists(file()));
    fs::create_symlink(file(), folder_ / "link.txt");
    EXPECT_TRUE(base::FileExists((folder_ / "link.txt").string()));
}

TEST_F(Files, ReadFileGivesEveryByte) {
    std::string content("a\0b\r\n\xFF", 6);
    write_plain(file(), content);
    EXPECT_EQ(base::read_file(file()), bytes_of(content));
}

TEST_F(Files, ReadingAMissingFileNamesItsAbsolutePathAndTheReason) {
    // A relative name must come out absolute, as the error box shows it.
    fs::current_path(folder_);
    std::string message;
    try {
        base::read_file("sub/../missing.txt");
    } catch (const base::EFOpenError& error) {
        message = error.what();
    }
    std::string absolute = (fs::canonical(folder_) / "missing.txt").string();
    EXPECT_EQ(message, "ファイル \"" + absolute + "\" は開けません。No such file or directory");
}

TEST_F(Files, ReadingAFolderFails) {
    EXPECT_THROW(base::read_file(folder_.string()), base::EFOpenError);
}

struct ReportCase {
    std::string message;
    std::string shown;
};

class ReportText : public testing::TestWithParam<ReportCase> {};

TEST_P(ReportText, AppendsAFullStopAfterCharactersThatSortAfterIt) {
    EXPECT_EQ(base::report_text(GetParam().message), GetParam().shown);
}

// '!' (0x21) and '-' (0x2D) sort before '.', '/' (0x2F) after it.
INSTANTIATE_TEST_SUITE_P(Endings, ReportText,
                         testing::Values(ReportCase{"", ""}, ReportCase{"done.", "done."}, ReportCase{"stop!", "stop!"},
                                         ReportCase{"a-", "a-"}, ReportCase{"a/", "a/."},
                                         ReportCase{"error a", "error a."}, ReportCase{"file 0", "file 0."},
                                         ReportCase{"ありません。", "ありません。."},
                                         ReportCase{"No such file or directory", "No such file or directory."}));

}  // namespace
