// The records file written by several games of one player: a record that one
// game set is never lost to another game's older, lower values, and no
// reader ever sees a file half written.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <future>
#include <thread>
#else
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "base/StrToInt.h"
#include "base/StringList.h"
#include "game/BestRecords.h"
#include "support/TempFolderTest.h"

namespace {

namespace fs = std::filesystem;

class BestRecords : public TempFolderTest {
protected:
    std::string records() const { return (folder_ / "record").string(); }
    // Takes the bytes as they are, so a comparison with the expected text also checks the line
    // ends.
    std::string text() const {
        const auto bytes = base::read_file(records());
        return {bytes.begin(), bytes.end()};
    }
};

// One merge: what the file holds before the save, what the game holds, and the exact bytes
// expected afterwards.
struct MergeCase {
    const char* name;
    std::optional<std::string> held;  // the file before the write; none: no file
    int distance, speed;              // what the game holds
    std::string written;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of the bytes of the struct.
void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

class BestRecordsKept : public BestRecords, public testing::WithParamInterface<MergeCase> {};

TEST_P(BestRecordsKept, EachLineKeepsTheLargerValue) {
    const MergeCase& c = GetParam();
    // An empty optional leaves the folder without a file, which is a different case from a file of
    // no bytes.
    if (c.held) write_plain(records(), *c.held);
    game::save_best_records(records(), c.distance, c.speed);
    EXPECT_EQ(text(), c.written);
    // The save may leave nothing beside the records file, so a leftover helper file fails here.
    EXPECT_EQ(entries(), std::vector<std::string>{"record"});
}

// Each line is merged by itself: 9000 and 6 in the file against 812 and 960 in the game give 9000
// and 960. A line that is no number, such as 9000x, loses to the game's value while the line after
// it still counts. The $FFFF is hexadecimal, 65535, and is written back in decimal. The negative
// case shows that zero is no lower limit: -5 stays against -7.
INSTANTIATE_TEST_SUITE_P(
    Files, BestRecordsKept,
    testing::Values(MergeCase{"NoFile", std::nullopt, 812, 960, "812\r\n960\r\n"},
                    MergeCase{"EmptyFile", "", 812, 960, "812\r\n960\r\n"},
                    MergeCase{"BothBetterInTheGame", "5\r\n6\r\n", 812, 960, "812\r\n960\r\n"},
                    MergeCase{"BothBetterInTheFile", "9000\r\n9999\r\n", 812, 960, "9000\r\n9999\r\n"},
                    MergeCase{"DistanceBetterInTheFile", "9000\r\n6\r\n", 812, 960, "9000\r\n960\r\n"},
                    MergeCase{"SpeedBetterInTheFile", "5\r\n9999\r\n", 812, 960, "812\r\n9999\r\n"},
                    MergeCase{"EqualValues", "812\r\n960\r\n", 812, 960, "812\r\n960\r\n"},
                    MergeCase{"FileInAnotherForm", "  +9000\n$FFFF", 812, 960, "9000\r\n65535\r\n"},
                    MergeCase{"NegativeValues", "-5\r\n-6\r\n", -7, 0, "-5\r\n0\r\n"},
                    MergeCase{"OneLineOnly", "9000\r\n", 812, 960, "9000\r\n960\r\n"},
                    MergeCase{"DamagedLine", "9000x\r\n9999\r\n", 812, 960, "812\r\n9999\r\n"},
                    MergeCase{"LinesBeyondTheSecondGo", "1\r\n2\r\n3\r\n", 812, 960, "812\r\n960\r\n"}),
    [](const testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

using Records = std::vector<std::pair<int, int>>;

bool save_all(const std::string& path, const Records& records) {
    try {
        for (const auto& [distance, speed] : records) game::save_best_records(path, distance, speed);
    } catch (const base::PlatformError&) {
        return false;
    }
    return true;
}

#ifdef _WIN32
// A game that saves each of its records in turn when told to go: a thread,
// as Windows locks and shares a file per handle, not per process.
class Writer {
public:
    Writer(const std::string& path, const Records& records, bool /*as_player*/)
        : done_(std::async(std::launch::async, [this, path, records] {
              go_.get_future().wait();
              return save_all(path, records);
          })) {}
    void go() { go_.set_value(); }
    bool finished_well() { return done_.get(); }

private:
    std::promise<void> go_;
    std::future<bool> done_;
};
#else
constexpr uid_t player = 65534;  // nobody, when the tests run as root

// A game in a child process (run as another player when `as_player` and the
// tests run as root) that saves each of its records in turn when told to go.
class Writer {
public:
    Writer(const std::string& path, const Records& records, bool as_player) {
        int pipe_ends[2];
        if (::pipe(pipe_ends) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(pipe_ends[1]);
            if (as_player && ::geteuid() == 0 &&
                (::setgroups(0, nullptr) != 0 || ::setresgid(player, player, player) != 0 ||
                 ::setresuid(player, player, player) != 0))
                ::_exit(3);
            char go;
            if (::read(pipe_ends[0], &go, 1) != 1) ::_exit(4);
            ::_exit(save_all(path, records) ? 0 : 1);
        }
        ::close(pipe_ends[0]);
        go_ = pipe_ends[1];
    }
    void go() {
        if (::write(go_, "g", 1) != 1) std::abort();
        ::close(go_);
    }
    bool finished_well() const {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    pid_t pid_;
    int go_;
};
#endif

// Both lines of the file, or nothing when it is not whole.
std::optional<std::pair<int, int>> whole_records(const std::string& path) {
    try {
        base::StringList lines;
        lines.LoadFromFile(path);
        // A file cut off after its first line has one line, and an emptied one has none; both
        // count as torn.
        if (lines.Count() != 2) return std::nullopt;
        return std::pair{base::StrToInt(lines[0]), base::StrToInt(lines[1])};
    } catch (const base::PlatformError&) {
        return std::nullopt;
    }
}

struct RaceCase {
    const char* name;
    bool in_place;  // the folder takes no new file: the file is rewritten where it is
};

void PrintTo(const RaceCase& c, std::ostream* out) {
    *out << c.name;
}

class TwoGamesAtOnce : public BestRecords, public testing::WithParamInterface<RaceCase> {};

TEST_P(TwoGamesAtOnce, TheFileAlwaysEndsWithTheLargerValuesAndIsNeverTorn) {
    const bool in_place = GetParam().in_place;
    write_plain(records(), "0\r\n0\r\n");
    if (in_place) {
#ifdef _WIN32
        GTEST_SKIP() << "a folder that takes no new file is a matter of another player's rights";
#else
        // Root writes any folder: only another player finds one that takes no file.
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to play another player";
        ASSERT_EQ(::chown(records().c_str(), player, player), 0);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
#endif
    }
    std::mt19937 random(20);
    std::uniform_int_distribution<int> value(0, 1'000'000);
    std::pair<int, int> expected{0, 0};
    int torn_reads = 0, reads = 0;
    for (int round = 0; round < 30; ++round) {
        Records ours(4), theirs(4);
        for (auto* game : {&ours, &theirs})
            for (auto& [distance, speed] : *game) {
                distance = value(random);
                speed = value(random);
                expected = {std::max(expected.first, distance), std::max(expected.second, speed)};
            }
        Writer first(records(), ours, in_place), second(records(), theirs, in_place);
        // Both start at once; the test reads while they write.
        first.go();
        second.go();
        for (int i = 0; i < 20; ++i, ++reads) torn_reads += !whole_records(records());
        ASSERT_TRUE(first.finished_well());
        ASSERT_TRUE(second.finished_well());
        ASSERT_EQ(whole_records(records()), expected) << "round " << round;
    }
    EXPECT_EQ(torn_reads, 0) << "of " << reads << " reads";
    EXPECT_EQ(entries(), std::vector<std::string>{"record"});
}

INSTANTIATE_TEST_SUITE_P(Places, TwoGamesAtOnce,
                         testing::Values(RaceCase{"NewFileEachTime", false}, RaceCase{"InPlace", true}),
                         [](const testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

}  // namespace
