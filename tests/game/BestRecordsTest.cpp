// The records file written by several games of one player: a record that one
// game set is never lost to another game's older, lower values, and no
// reader ever sees a file half written.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

constexpr uid_t player = 65534;  // nobody, when the tests run as root

class BestRecords : public TempFolderTest {
protected:
    std::string records() const { return (folder_ / "record").string(); }
    std::string text() const {
        const auto bytes = base::read_file(records());
        return {bytes.begin(), bytes.end()};
    }
};

struct MergeCase {
    const char* name;
    std::optional<std::string> held;  // the file before the write; none: no file
    int distance, speed;              // what the game holds
    std::string written;
};

void PrintTo(const MergeCase& c, std::ostream* out) {
    *out << c.name;
}

class BestRecordsKept : public BestRecords, public testing::WithParamInterface<MergeCase> {};

TEST_P(BestRecordsKept, EachLineKeepsTheLargerValue) {
    const MergeCase& c = GetParam();
    if (c.held) write_plain(records(), *c.held);
    game::save_best_records(records(), c.distance, c.speed);
    EXPECT_EQ(text(), c.written);
    EXPECT_EQ(entries(), std::vector<std::string>{"record"});
}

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

// The unusual records files of tests/game/records_merges.txt, which the
// page's storage merges too (tests/web/test_records.py): the desktop writes
// what the table says, and so does the merge that the page calls.
std::string unescaped(const std::string& field) {
    std::string bytes;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\' || i + 1 == field.size()) {
            bytes += field[i];
            continue;
        }
        const char code = field[++i];
        bytes += code == 'r' ? '\r' : code == 'n' ? '\n' : code == 't' ? '\t' : code == '0' ? '\0' : code;
    }
    return bytes;
}

TEST_F(BestRecords, UnusualFilesMergeAsTheTableSaysOnTheDesktopAndForThePage) {
    std::ifstream table(ZAVOLANT_SOURCE_DIR "/tests/game/records_merges.txt");
    ASSERT_TRUE(table) << "no tests/game/records_merges.txt";
    const std::string own = "812\r\n960\r\n";
    int cases = 0;
    for (std::string row; std::getline(table, row);) {
        if (row.empty() || row[0] == '#') continue;
        const auto first = row.find('\t'), second = row.find('\t', first + 1);
        ASSERT_NE(second, std::string::npos) << row;
        const std::string name = row.substr(0, first), held = unescaped(row.substr(first + 1, second - first - 1)),
                          written = unescaped(row.substr(second + 1));
        write_plain(records(), held);
        game::save_best_records(records(), 812, 960);
        EXPECT_EQ(text(), written) << name << " on the desktop";
        EXPECT_EQ(game::with_larger_records(own, held).value_or(own), written) << name << " for the page";
        ++cases;
    }
    EXPECT_GE(cases, 10);
}

// A game in a child process that saves each of its records in turn when the
// parent says go.
struct Writer {
    pid_t pid;
    int go;
};

using Records = std::vector<std::pair<int, int>>;

Writer start_writer(const std::string& path, const Records& records, bool as_player) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0) std::abort();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[1]);
        if (as_player && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setresgid(player, player, player) != 0 ||
             ::setresuid(player, player, player) != 0))
            ::_exit(3);
        char go;
        if (::read(pipe_ends[0], &go, 1) != 1) ::_exit(4);
        try {
            for (const auto& [distance, speed] : records) game::save_best_records(path, distance, speed);
        } catch (const base::PlatformError&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipe_ends[0]);
    return {child, pipe_ends[1]};
}

bool finished_well(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Both lines of the file, or nothing when it is not whole.
std::optional<std::pair<int, int>> whole_records(const std::string& path) {
    try {
        base::StringList lines;
        lines.LoadFromFile(path);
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
    // Root writes any folder: only another player finds one that takes no file.
    if (in_place && ::geteuid() != 0) GTEST_SKIP() << "needs root to play another player";
    write_plain(records(), "0\r\n0\r\n");
    if (in_place) {
        ASSERT_EQ(::chown(records().c_str(), player, player), 0);
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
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
        const Writer first = start_writer(records(), ours, in_place);
        const Writer second = start_writer(records(), theirs, in_place);
        // Both start at once; the parent reads while they write.
        ASSERT_EQ(::write(first.go, "g", 1), 1);
        ASSERT_EQ(::write(second.go, "g", 1), 1);
        ::close(first.go);
        ::close(second.go);
        for (int i = 0; i < 20; ++i, ++reads) torn_reads += !whole_records(records());
        ASSERT_TRUE(finished_well(first.pid));
        ASSERT_TRUE(finished_well(second.pid));
        ASSERT_EQ(whole_records(records()), expected) << "round " << round;
    }
    EXPECT_EQ(torn_reads, 0) << "of " << reads << " reads";
    EXPECT_EQ(entries(), std::vector<std::string>{"record"});
}

INSTANTIATE_TEST_SUITE_P(Places, TwoGamesAtOnce,
                         testing::Values(RaceCase{"NewFileEachTime", false}, RaceCase{"InPlace", true}),
                         [](const testing::TestParamInfo<RaceCase>& info) { return std::string(info.param.name); });

}  // namespace
