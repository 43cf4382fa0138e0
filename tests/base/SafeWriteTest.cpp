/*
 * Checks that write_file_safely either replaces a file's content whole or throws and leaves what
 * was there, and that it clears up after itself. The new content goes into a temporary file that
 * is then renamed over the target, so the tests look at the folder's listing as well as at the
 * content. In the shared temporary folder, file() is the path of records.txt, write_plain sets up
 * the starting state and entries() gives the sorted names. The later cases cover locks, permission
 * bits and symbolic links on POSIX.
 */
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/SafeWrite.h"
#include "support/TempFolderTest.h"

namespace {

namespace fs = std::filesystem;

class SafeWrite : public TempFolderTest {
protected:
    // fs::status follows links, so for a link this gives the bits of the file it names.
    fs::perms mode(const fs::path& path) const { return fs::status(path).permissions(); }
};

TEST_F(SafeWrite, WriteReplacesTheContentAndLeavesNoTemporaryFile) {
    // The old content is longer than the new, so a leftover tail would show.
    write_plain(file(), "a much longer old content\r\n");
    base::write_file_safely(file(), bytes_of("812\r\n"));
    EXPECT_EQ(base::read_file(file()), bytes_of("812\r\n"));
    // Writing nothing must leave an empty file, not remove it: read_file throws for a missing one.
    base::write_file_safely(file(), {});
    EXPECT_TRUE(base::read_file(file()).empty());
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

TEST_F(SafeWrite, WriteCreatesAMissingFile) {
    base::write_file_safely(file(), bytes_of("1"));
    EXPECT_EQ(base::read_file(file()), bytes_of("1"));
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

// Windows: the file's read-only attribute.
TEST_F(SafeWrite, WriteToAReadOnlyFileFailsAndKeepsItsContent) {
    write_plain(file(), "960\r\n");
    // On POSIX a rename needs write permission for the folder, not for the file it replaces, so
    // the file's own read-only state has to be respected separately.
    fs::permissions(file(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    try {
        base::write_file_safely(file(), bytes_of("0\r\n"));
        ADD_FAILURE() << "a read-only file was written";
    } catch (const base::EFCreateError& error) {
        // rfind from position 0 can match only at the start, so this compares the beginning of the
        // message and leaves open the reason that follows.
        EXPECT_EQ(std::string(error.what()).rfind("ファイル \"" + file() + "\" を作成できません。", 0), 0u)
            << error.what();
    }
    EXPECT_EQ(base::read_file(file()), bytes_of("960\r\n"));
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

TEST_F(SafeWrite, WriteIntoAMissingFolderFails) {
    std::string path = (folder_ / "absent" / "records.txt").string();
    EXPECT_THROW(base::write_file_safely(path, bytes_of("1")), base::EFCreateError);
    // The missing folder must not be created on the way to the failure.
    EXPECT_FALSE(fs::exists(folder_ / "absent"));
}

TEST_F(SafeWrite, WriteOverAFolderFailsAndKeepsIt) {
    fs::create_directory(folder_ / "records.txt");
    EXPECT_THROW(base::write_file_safely(file(), bytes_of("1")), base::EFCreateError);
    EXPECT_TRUE(fs::is_directory(file()));
    // Whether the refusal comes before or after a temporary file is made, none may remain.
    EXPECT_EQ(entries(), std::vector<std::string>{"records.txt"});
}

TEST_F(SafeWrite, TemporaryFilesOfWritersThatAreGoneAreRemovedAtTheNextWrite) {
    // A temporary name is the target's name, ".tmp" and exactly six letters or digits.
    const std::vector<std::string> stale = {"records.txt.tmpAb12Cd", "records.txt.tmpZZZZZZ", "records.txt.tmp000000"};
    // Near misses that must survive: another file's name, no suffix, seven characters, a hyphen, a
    // different ending, five characters and a prefix before the name.
    const std::vector<std::string> others = {"other.txt.tmpAb12Cd",   "records.txt.tmp", "records.txt.tmpAb12Cde",
                                             "records.txt.tmpAb-2Cd", "records.txt.bak", "records.txt.tmpAb12C",
                                             "xrecords.txt.tmpAb12Cd"};
    for (const auto& name : stale) write_plain((folder_ / name).string(), "812\r\n");
    for (const auto& name : others) write_plain((folder_ / name).string(), "812\r\n");
    base::write_file_safely(file(), bytes_of("1\r\n"));
    std::vector<std::string> expected = others;
    expected.push_back("records.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
    EXPECT_EQ(base::read_file(file()), bytes_of("1\r\n"));
}

#ifndef _WIN32
// POSIX's locks, mode bits and links (tests/platform/windows has Windows' own).

// A writer holds the lock on its temporary file until it renames it.
TEST_F(SafeWrite, TheTemporaryFileOfAWriterAtWorkStays) {
    // The name fits the pattern of a stale file, so the lock alone keeps it from being removed.
    const fs::path busy = folder_ / "records.txt.tmpBusy01";
    write_plain(busy.string(), "8");
    // flock accepts a descriptor opened for reading, and its lock belongs to this opening of the
    // file. Another opening in the same process therefore meets the lock as another program would.
    // Closing fd drops it, so the write has to come first.
    const int fd = ::open(busy.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    base::write_file_safely(file(), bytes_of("1\r\n"));
    ::close(fd);
    EXPECT_EQ(entries(), (std::vector<std::string>{"records.txt", "records.txt.tmpBusy01"}));
    EXPECT_EQ(base::read_file(busy.string()), bytes_of("8"));
}

TEST_F(SafeWrite, TheFileKeepsItsPermissionBits) {
    using P = fs::perms;
    // The modes are 0600, 0660, 0646 and 0740. The renamed file is a new one, so the old bits must
    // be carried over. A umask of 022 would strip the write bits of 0660 and 0646, so passing the
    // mode at creation would not be enough.
    for (P kept : {P::owner_read | P::owner_write, P::owner_read | P::owner_write | P::group_read | P::group_write,
                   P::owner_read | P::owner_write | P::group_read | P::others_read | P::others_write,
                   P::owner_all | P::group_read}) {
        write_plain(file(), "0\r\n");
        fs::permissions(file(), kept);
        base::write_file_safely(file(), bytes_of("1\r\n"));
        EXPECT_EQ(mode(file()), kept);
        EXPECT_EQ(base::read_file(file()), bytes_of("1\r\n"));
    }
    fs::remove(file());
    base::write_file_safely(file(), bytes_of("1\r\n"));
    // With the old file gone there are no bits to carry over, and the new file comes out as 0644.
    EXPECT_EQ(mode(file()), P::owner_read | P::owner_write | P::group_read | P::others_read);
}

struct LinkCase {
    const char* name;
    std::string link;          // what the records file links to
    std::string written_file;  // the file that the link names, under the test folder
};

// GoogleTest finds this by the argument's type and uses it to print the parameter; without it the
// struct would appear as raw bytes.
void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

// SafeWrite already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class SafeWriteThroughLink : public SafeWrite, public testing::WithParamInterface<LinkCase> {};

TEST_P(SafeWriteThroughLink, ReplacesTheFileTheLinkNamesAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    fs::create_directories(folder_ / "elsewhere" / "deeper");
    const fs::path written = folder_ / c.written_file;
    // A relative link is resolved from its own folder, so this one leads to
    // elsewhere/deeper/real.txt.
    fs::create_symlink("deeper/real.txt", folder_ / "elsewhere" / "hop.txt");
    write_plain((folder_ / "elsewhere" / "deeper" / "real.txt").string(), "0\r\n0\r\n");
    fs::permissions(folder_ / "elsewhere" / "deeper" / "real.txt", fs::perms::owner_read | fs::perms::owner_write);
    // An absolute target needs the test folder's path, known only at run time:
    // "/elsewhere/deeper/real.txt" is appended to it. The relative targets start from the same
    // folder, as the link lies there.
    const std::string link = c.link.front() == '/' ? (folder_.string() + c.link) : c.link;
    fs::create_symlink(link, file());

    base::write_file_safely(file(), bytes_of("812\r\n960\r\n"));
    // The second write starts from what the first one left. For the link to a file not there yet,
    // the first creates the file and the second replaces it.
    base::write_file_safely(file(), bytes_of("813\r\n960\r\n"));

    // This has to stop the test on failure, because read_symlink throws for anything that is not a
    // link.
    ASSERT_TRUE(fs::is_symlink(file()));
    EXPECT_EQ(fs::read_symlink(file()).string(), link);
    EXPECT_EQ(base::read_file(written.string()), bytes_of("813\r\n960\r\n"));
    // symlink_status does not follow links, so this shows that the written path is itself a plain
    // file.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(written)));
    if (fs::exists(folder_ / "elsewhere" / "deeper" / "real.txt")) {
        EXPECT_EQ(mode(folder_ / "elsewhere" / "deeper" / "real.txt"), fs::perms::owner_read | fs::perms::owner_write);
    }
    EXPECT_EQ(entries(), (std::vector<std::string>{"elsewhere", "records.txt"}));
    // entries() lists just the top folder, while a temporary file could be left beside the link's
    // target, further down.
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Links, SafeWriteThroughLink,
                         testing::Values(LinkCase{"Relative", "elsewhere/deeper/real.txt", "elsewhere/deeper/real.txt"},
                                         LinkCase{"Absolute", "/elsewhere/deeper/real.txt",
                                                  "elsewhere/deeper/real.txt"},
                                         LinkCase{"ToALink", "elsewhere/hop.txt", "elsewhere/deeper/real.txt"},
                                         LinkCase{"ToAFileNotThereYet", "elsewhere/new.txt", "elsewhere/new.txt"}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

#endif

}  // namespace
