// The records file in the places players put it, written by a separate
// process the way the game writes it, as a player without root's rights
// (root ignores the permission bits that these cases are about).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/StringList.h"
#include "support/TempFolderTest.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t player = 65534;  // nobody, when the tests run as root

// What the child process reported: saved is true only after a normal exit with status 0, and error
// holds the text of the exception that stopped it.
struct Outcome {
    bool saved = false;
    std::string error;
};

// Lays out the folder "files" for the records and runs the save in a child process, so that giving
// up root's rights there does not affect the test process, which still has to set up and inspect
// the files.
class RecordsPlaces : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // Mode 0755: when the tests run as root the child is another user, and it has to pass
        // through this folder to reach files/record.
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        fs::create_directory(folder_ / "files");
    }
    fs::path records() const { return folder_ / "files" / "record"; }
    // Without root there is nothing to hand over: the tests' own user made the files and also
    // plays the player.
    void give_to_player(const fs::path& path) const {
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(path.c_str(), player, player), 0);
        }
    }

    // Saves the records 812 and 960 to files/record, from the test folder, in
    // a child process that runs as the player (or as root when `as_root` and
    // the tests run as root).
    Outcome save_as_player(bool as_root = false) const {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0) return {false, "no pipe"};
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe_ends[0]);
            std::string error;
            try {
                // The order matters: the user id goes last, because a process that has already
                // given up root may no longer change its groups. Setting the real, effective and
                // saved ids together leaves no way back to root.
                if (::geteuid() == 0 && !as_root &&
                    (::setgroups(0, nullptr) != 0 || ::setresgid(player, player, player) != 0 ||
                     ::setresuid(player, player, player) != 0))
                    throw std::runtime_error("cannot become the player");
                // The save uses a relative name, as the game does, while the messages are expected
                // to end the path in files/record.
                fs::current_path(folder_);
                base::StringList lines;
                lines.Add("812");
                lines.Add("960");
                lines.SaveToFile("files/record");
            } catch (const std::exception& failure) {
                error = failure.what();
            }
            // The child has to leave through _exit: returning would run the rest of the test a
            // second time, and a plain exit would flush output buffers copied from the parent. The
            // status is 0 for saved, 1 for an exception and 2 when even the message could not be
            // sent.
            if (!error.empty() && ::write(pipe_ends[1], error.data(), error.size()) < 0) ::_exit(2);
            ::_exit(error.empty() ? 0 : 1);
        }
        ::close(pipe_ends[1]);
        Outcome outcome;
        char buffer[512];
        // The loop ends when the last writing end closes, which is why the parent has closed its
        // own copy first. Reading before waitpid also keeps a child with a long message from
        // blocking on a full pipe while the parent waits for it.
        for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;) outcome.error.append(buffer, got);
        ::close(pipe_ends[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal has no exit status, so it counts as not saved.
        outcome.saved = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        return outcome;
    }
    // Uses lstat, so for a link this is the inode of the link and not of its target.
    static ino_t inode(const fs::path& path) {
        struct stat info {};
        ::lstat(path.c_str(), &info);
        return info.st_ino;
    }
};

const fs::perms read_and_enter = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
// Mode 0664. The group's write bit is one that a common umask of 022 takes from a new file, so a
// file made afresh without restoring its mode would show.
const fs::perms shared_file = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::group_write | fs::perms::others_read;

TEST_F(RecordsPlaces, AWritableRecordsFileInAFolderThatTakesNoNewFileIsRewrittenInPlace) {
    // The old content is 14 bytes and the new one 10, so a rewrite that did not cut the file would
    // leave 4 old bytes at the end.
    write_plain(records().string(), "99999\r\n99999\r\n");
    give_to_player(records());
    fs::permissions(records(), shared_file);
    // Closed only after the file is in place, since a tester without root could not create it in a
    // folder of mode 0555.
    fs::permissions(folder_ / "files", read_and_enter);
    const ino_t before = inode(records());

    const Outcome outcome = save_as_player();

    EXPECT_TRUE(outcome.saved) << outcome.error;
    EXPECT_EQ(base::read_file(records().string()), bytes_of("812\r\n960\r\n"));
    // The same inode shows that the file was written in place; a new file renamed over it would
    // have brought another.
    EXPECT_EQ(inode(records()), before);
    EXPECT_EQ(fs::status(records()).permissions(), shared_file);
    EXPECT_EQ(entries(folder_ / "files"), std::vector<std::string>{"record"});
}

TEST_F(RecordsPlaces, NoRecordsFileInAFolderThatTakesNoNewFileIsAFileCreateError) {
    fs::permissions(folder_ / "files", read_and_enter);

    const Outcome outcome = save_as_player();

    EXPECT_FALSE(outcome.saved);
    // Only the end of the path is matched, because the message is free to begin with the absolute
    // path of the test folder.
    EXPECT_NE(outcome.error.find("files/record\" を作成できません。Permission denied"), std::string::npos)
        << outcome.error;
    EXPECT_TRUE(entries(folder_ / "files").empty());
}

TEST_F(RecordsPlaces, ALinkedRecordsFileIsWrittenThroughTheLink) {
    fs::create_directory(folder_ / "shared");
    write_plain((folder_ / "shared" / "record").string(), "0\r\n0\r\n");
    fs::permissions(folder_ / "shared" / "record", shared_file);
    // A relative link is read from the folder that holds it: from files, "../shared/record" leads
    // to shared/record.
    fs::create_symlink("../shared/record", records());
    // Both folders accept new files from the player, so replacing the link itself would be
    // possible here; the checks below show that it is not done, and that no temporary file stays
    // in either folder.
    give_to_player(folder_ / "files");
    give_to_player(folder_ / "shared");
    give_to_player(folder_ / "shared" / "record");

    const Outcome outcome = save_as_player();

    EXPECT_TRUE(outcome.saved) << outcome.error;
    ASSERT_TRUE(fs::is_symlink(records()));
    EXPECT_EQ(fs::read_symlink(records()), "../shared/record");
    EXPECT_EQ(base::read_file((folder_ / "shared" / "record").string()), bytes_of("812\r\n960\r\n"));
    EXPECT_EQ(fs::status(folder_ / "shared" / "record").permissions(), shared_file);
    EXPECT_EQ(entries(folder_ / "files"), std::vector<std::string>{"record"});
    EXPECT_EQ(entries(folder_ / "shared"), std::vector<std::string>{"record"});
}

enum class Target { pipe, device };
// linked puts the node in the folder shared with files/record as a link to it; named makes
// files/record the node itself.
enum class Place { linked, named };

struct OddCase {
    const char* name;
    Target target;
    Place place;
    bool as_root;
};

// Lets a failing test print the name of its case. It has to stay in the namespace of OddCase,
// where GoogleTest finds it through the argument's type.
void PrintTo(const OddCase& c, std::ostream* out) {
    *out << c.name;
}

// Takes WithParamInterface and not TestWithParam, which would bring in the GoogleTest base class a
// second time beside the one from RecordsPlaces.
class RecordsOnOddFiles : public RecordsPlaces, public testing::WithParamInterface<OddCase> {};

// Root may write over anything: linked to the system's /dev/null, a game run
// as root would have left the machine without it.
TEST_P(RecordsOnOddFiles, AnythingButARegularFileIsAFileCreateErrorAndStaysAsItIs) {
    const OddCase& c = GetParam();
    if (c.as_root && ::geteuid() != 0) GTEST_SKIP() << "needs root";
    fs::create_directory(folder_ / "shared");
    const fs::path node = c.place == Place::linked ? folder_ / "shared" / "node" : records();
    if (c.target == Target::pipe) {
        ASSERT_EQ(::mkfifo(node.c_str(), 0666), 0);
    } else if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        // A copy of /dev/null; making one needs root.
        GTEST_SKIP() << "cannot make a device node here";
    }
    if (c.place == Place::linked) fs::create_symlink("../shared/node", records());
    // The player may create files in both folders, so the refusal has to come from the kind of
    // file and not from a folder's permissions.
    give_to_player(folder_ / "files");
    give_to_player(folder_ / "shared");
    struct stat before {};
    ASSERT_EQ(::lstat(node.c_str(), &before), 0);

    const Outcome outcome = save_as_player(c.as_root);

    EXPECT_FALSE(outcome.saved);
    EXPECT_NE(outcome.error.find("files/record\" を作成できません。Operation not supported"), std::string::npos)
        << outcome.error;
    struct stat after {};
    ASSERT_EQ(::lstat(node.c_str(), &after), 0);
    // The inode shows a node that was replaced, the mode one that changed its type or bits, and
    // the device number one that now names another device.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    if (c.place == Place::linked) {
        EXPECT_TRUE(fs::is_symlink(records()));
        EXPECT_EQ(entries(folder_ / "shared"), std::vector<std::string>{"node"});
    }
    EXPECT_EQ(entries(folder_ / "files"), std::vector<std::string>{"record"});
}

// Without root only the two pipe cases run as the player are left: the others skip, either for
// needing a root child or because mknod is refused.
INSTANTIATE_TEST_SUITE_P(Kinds, RecordsOnOddFiles,
                         testing::Values(OddCase{"LinkToADeviceAsRoot", Target::device, Place::linked, true},
                                         OddCase{"LinkToADeviceAsPlayer", Target::device, Place::linked, false},
                                         OddCase{"LinkToAPipeAsRoot", Target::pipe, Place::linked, true},
                                         OddCase{"LinkToAPipeAsPlayer", Target::pipe, Place::linked, false},
                                         OddCase{"DeviceInItsPlaceAsRoot", Target::device, Place::named, true},
                                         OddCase{"PipeInItsPlaceAsPlayer", Target::pipe, Place::named, false}),
                         [](const testing::TestParamInfo<OddCase>& info) { return std::string(info.param.name); });

}  // namespace
