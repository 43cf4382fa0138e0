// Files that a hostile player puts where the game reads: each is refused with
// the file-open error at once, and the game goes on.
#include "base/Errors.h"
#include "game/GameFixture.h"
#include "support/HangGuard.h"
#include "support/WaveFiles.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

enum class Kind {
    pipe,                // POSIX
    zero_device,         // POSIX
    one_frame_a_second,  // a 6 KB sound that took a gigabyte and 18 s to convert
    sparse_gigabyte,
};

struct HostileCase {
    const char* name;
    const char* file;  // under the game's folder
    Kind kind;
    bool fly;               // the file is read when a run starts, not at start-up
    bool speedlabel_shown;  // the records at start-up, the speed during a run
    int reason = ENOTSUP;
};

void PrintTo(const HostileCase& c, std::ostream* out) {
    *out << c.name;
}

class HostileFiles : public GameFixture, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFiles, AreRefusedWithTheFileOpenErrorWithoutWaiting) {
    const HostileCase& c = GetParam();
    const HangGuard guard(20);
    const fs::path path = dir() / c.file;
    fs::remove(path);
    switch (c.kind) {
#ifndef _WIN32
        case Kind::pipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            break;
        case Kind::zero_device:
            fs::create_symlink("/dev/zero", path);
            break;
#else
        case Kind::pipe:
        case Kind::zero_device:
            FAIL() << "no such file on Windows";
#endif
        case Kind::one_frame_a_second: {
            const auto bytes = wave_files::make({.rate = 1, .channels = 1}, 3000, 1000);
            write_text(c.file, std::string(bytes.begin(), bytes.end()));
            break;
        }
        case Kind::sparse_gigabyte:
            write_text(c.file, "RIFF");
            fs::resize_file(path, std::uintmax_t(1) << 30);
            break;
    }
    start();
    if (c.fly) {
        EXPECT_TRUE(errors.empty());
        click(150, 300);
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "ファイル \"" + fs::absolute(path).lexically_normal().string() + "\" は開けません。" +
                             base::system_error_text(c.reason));
    EXPECT_EQ(visible("speedlabel"), c.speedlabel_shown);
    EXPECT_EQ(state().mode, c.fly ? "fly" : "title");
}

const HostileCase everywhere[] = {
    {"SoundOfOneFrameASecond", "files/se_seven.wav", Kind::one_frame_a_second, false, false},
    {"GigabyteSound", "files/se_click.wav", Kind::sparse_gigabyte, false, false, EFBIG},
};

std::string case_name(const testing::TestParamInfo<HostileCase>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Files, HostileFiles, testing::ValuesIn(everywhere), case_name);

#ifndef _WIN32
// POSIX's pipes and devices, which Windows puts nowhere a file is.
const HostileCase posix_only[] = {
    {"PipeForASound", "files/se_pan.wav", Kind::pipe, false, false},
    {"EndlessDeviceForASound", "files/se_jet.wav", Kind::zero_device, false, false},
    {"PipeForTheRecords", "files/record", Kind::pipe, false, false},
    {"EndlessDeviceForTheRecords", "files/record", Kind::zero_device, false, false},
    {"PipeForAPicture", "files/bg1.jpg", Kind::pipe, true, true},
};

INSTANTIATE_TEST_SUITE_P(PosixFiles, HostileFiles, testing::ValuesIn(posix_only), case_name);
#endif

}  // namespace
