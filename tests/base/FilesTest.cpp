#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

class Files : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zavolant-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        start_dir_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(start_dir_);
        std::error_code ignored;
        fs::permissions(file(), fs::perms::owner_all, ignored);
        fs::remove_all(folder_);
    }
    std::string file() const { return (folder_ / "records.txt").string(); }
    void write_plain(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder_;
    fs::path start_dir_;
};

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

TEST_F(Files, WriteReplacesTheContentAndLeavesNoTemporaryFile) {
    write_plain(file(), "a much longer old content\r\n");
    base::write_file_atomically(file(), bytes_of("812\r\n"));
    EXPECT_EQ(base::read_file(file()), bytes_of("812\r\n"));
    base::write_file_atomically(file(), {});
    EXPECT_TRUE(base::read_file(file()).empty());
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

TEST_F(Files, WriteCreatesAMissingFile) {
    base::write_file_atomically(file(), bytes_of("1"));
    EXPECT_EQ(base::read_file(file()), bytes_of("1"));
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

TEST_F(Files, WriteToAReadOnlyFileFailsAndKeepsItsContent) {
    write_plain(file(), "960\r\n");
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        base::write_file_atomically(file(), bytes_of("0\r\n"));
        ADD_FAILURE() << "a read-only file was written";
    } catch (const base::EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("ファイル \"" + file() + "\" を作成できません。", 0), 0u)
            << error.what();
    }
    EXPECT_EQ(base::read_file(file()), bytes_of("960\r\n"));
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

TEST_F(Files, WriteIntoAMissingFolderFails) {
    std::string path = (folder_ / "absent" / "records.txt").string();
    EXPECT_THROW(base::write_file_atomically(path, bytes_of("1")), base::EFCreateError);
    EXPECT_FALSE(fs::exists(folder_ / "absent"));
}

TEST_F(Files, WriteOverAFolderFailsAndKeepsIt) {
    fs::create_directory(folder_ / "records.txt");
    EXPECT_THROW(base::write_file_atomically(file(), bytes_of("1")), base::EFCreateError);
    EXPECT_TRUE(fs::is_directory(file()));
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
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
