#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "support/HangGuard.h"
#include "support/TempFolderTest.h"

namespace {

namespace fs = std::filesystem;

class Files : public TempFolderTest {};

TEST_F(Files, FileExistsForAnythingButAFolder) {
    EXPECT_FALSE(base::FileExists(file()));
    EXPECT_FALSE(base::FileExists(folder_.string()));
    EXPECT_FALSE(base::FileExists(""));
    write_plain(file(), "");
    EXPECT_TRUE(base::FileExists(file()));
}

TEST_F(Files, ReadFileGivesEveryByte) {
    // The length is passed because the literal holds a zero byte; without it the string would end
    // after "a" and the test would miss the rest.
    std::string content("a\0b\r\n\xFF", 6);
    write_plain(file(), content);
    EXPECT_EQ(base::read_file(file()), bytes_of(content));
}

TEST_F(Files, ReadingAMissingFileNamesItsAbsolutePathAndTheReason) {
    // A relative name must come out absolute, as the error box shows it.
    work_in_folder();
    std::string message;
    try {
        base::read_file("sub/../missing.txt");
    } catch (const base::EFOpenError& error) {
        message = error.what();
    }
    std::string absolute = (fs::canonical(folder_) / "missing.txt").string();
    EXPECT_EQ(message, "ファイル \"" + absolute + "\" は開けません。" + base::system_error_text(ENOENT));
}

TEST_F(Files, ReadingAFolderFails) {
    EXPECT_THROW(base::read_file(folder_.string()), base::EFOpenError);
}

// Gives the error text, or "read" when the read succeeds, so that an unexpected success shows up
// as a mismatch. Other exceptions pass through and fail the test.
std::string read_failure(const std::string& path, std::size_t max_bytes = SIZE_MAX) {
    try {
        base::read_file(path, max_bytes);
    } catch (const base::EFOpenError& error) {
        return error.what();
    }
    return "read";
}

TEST_F(Files, AFileBeyondTheGivenSizeIsRefused) {
    write_plain(file(), "0123456789");
    EXPECT_EQ(base::read_file(file(), 10), bytes_of("0123456789"));
    EXPECT_EQ(read_failure(file(), 9), "ファイル \"" + file() + "\" は開けません。" + base::system_error_text(EFBIG));
}

struct ReportCase {
    std::string message;
    std::string shown;
};

class ReportText : public testing::TestWithParam<ReportCase> {};

// The last character is compared with '.' (0x2E), and a stop is added only if it sorts higher; an
// empty message stays empty. The Japanese full stop ends in the UTF-8 byte 0x82, which is higher
// when taken as unsigned, so that message gets a second stop.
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

#ifndef _WIN32
// POSIX's links, pipes, devices and sparse files.

TEST_F(Files, FileExistsForLinksToFilesPipesAndDevices) {
    write_plain(file(), "");
    fs::create_symlink(file(), folder_ / "link.txt");
    EXPECT_TRUE(base::FileExists((folder_ / "link.txt").string()));
    fs::create_symlink(folder_ / "absent.txt", folder_ / "dangling.txt");
    EXPECT_FALSE(base::FileExists((folder_ / "dangling.txt").string()));
    // Reading these is refused, so that the player hears of them.
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0644), 0);
    EXPECT_TRUE(base::FileExists((folder_ / "pipe").string()));
    EXPECT_TRUE(base::FileExists("/dev/null"));
}

TEST_F(Files, ReadingThatRunsOutOfMemoryNamesTheFile) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer ends the program at an allocation this large instead of failing it";
#endif
    // A file that claims a terabyte without taking any room on the disk (a
    // sparse file: mingw's C library sizes none beyond 2 GB).
    write_plain(file(), "");
    fs::resize_file(file(), std::uintmax_t(1) << 40);
    EXPECT_EQ(read_failure(file()), "ファイル \"" + file() + "\" は開けません。" + base::system_error_text(ENOMEM));
}

// Opening a pipe for reading waits for a writer, and reading one waits for
// data: either would hold the game before its window ever shows.
TEST_F(Files, ReadingAnythingButARegularFileIsRefusedAtOnce) {
    const HangGuard guard(20);
    const fs::path pipe = folder_ / "pipe.wav", busy = folder_ / "busy.wav", link = folder_ / "zero.wav";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo(busy.c_str(), 0644), 0);
    // A pipe that a writer holds open and never writes to.
    const int reader = ::open(busy.c_str(), O_RDONLY | O_NONBLOCK);
    const int writer = ::open(busy.c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    fs::create_symlink("/dev/zero", link);
    for (const fs::path& path : {pipe, busy, link, fs::path("/dev/null")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(read_failure(path.string()),
                  "ファイル \"" + path.string() + "\" は開けません。Operation not supported");
    }
    ::close(writer);
    ::close(reader);
}
#endif

}  // namespace
