// The sound player on SDL's audio devices: the disk driver, which writes what
// it plays into a file, the dummy driver, and none at all.
#include "media/SoundPlayer.h"

#include "base/Clock.h"
#include "platform/SdlSoundDevice.h"
#include "support/TempFolder.h"
#include "support/ThreadCount.h"
#include "support/WaveFiles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const base::MonotonicClock kClock;

Bytes read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes effect(const std::string& name) {
    return read_file(std::string(ZAVOLANT_SOURCE_DIR) + "/files/" + name + ".wav");
}

// A WAVE image holding one constant 16-bit value on both channels at 44100 Hz,
// the disk device's own format, so its output must carry the value exactly.
Bytes level_wave(std::int16_t level, unsigned frames, unsigned format_tag = 1) {
    return wave_files::make({.rate = 44100, .channels = 2, .tag = format_tag}, frames, level);
}

constexpr unsigned kRate = 44100;
const Bytes kLong = level_wave(8000, 10 * kRate);  // outlasts any test

// Sets an environment variable for one scope and puts the old value back,
// in the environment that SDL reads on every system; SDL takes an empty
// value for none.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = SDL_getenv(name)) old_ = old;
        SDL_setenv(name, value.c_str(), 1);
    }
    ~EnvVar() { SDL_setenv(name_, old_ ? old_->c_str() : "", 1); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Waits for the voice to run out; bounded so a stuck voice fails the test
// rather than hanging it.
bool wait_until_quiet(const media::SoundPlayer& player) {
    for (int i = 0; i < 4000 && player.playing(); ++i) SDL_Delay(5);
    return !player.playing();
}

constexpr std::int64_t ms(std::int64_t n) {
    return n * 1'000'000;
}

media::SoundPlayer on_sdl(const base::Clock& clock) {
    return media::SoundPlayer(clock, std::make_unique<platform::SdlSoundDevice>());
}

class DummyDevice : public ::testing::Test {
protected:
    EnvVar driver_{"SDL_AUDIODRIVER", "dummy"};
};

// SDL's disk driver writes everything the device plays into a raw file: the
// device opens as requested, signed 16-bit stereo at 44100 Hz.
class DiskDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver warns loudly that it writes to disk; keep the log clean.
        SDL_LogGetOutputFunction(&log_, &log_data_);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }
    void TearDown() override { SDL_LogSetOutputFunction(log_, log_data_); }

    // What the device played, read once the player is gone.
    std::vector<std::int16_t> output() const {
        const Bytes raw = read_file(dir_ / "out.raw");
        std::vector<std::int16_t> samples(raw.size() / 2);
        std::memcpy(samples.data(), raw.data(), samples.size() * 2);
        return samples;
    }
    std::string file() const { return (dir_ / "out.raw").string(); }

    support::TempFolder dir_{"zavolant-sound"};
    SDL_LogOutputFunction log_ = nullptr;
    void* log_data_ = nullptr;
    EnvVar driver_{"SDL_AUDIODRIVER", "disk"};
};

TEST_F(DiskDevice, PlaysAnEffectConvertedToTheDeviceFormat) {
    EnvVar out("SDL_DISKAUDIOFILE", file());
    {
        media::SoundPlayer player = on_sdl(kClock);
        {
            Bytes pan = effect("se_pan");
            player.play(pan);
            // Freed at once: a late read of the caller's bytes trips ASan.
        }
        ASSERT_TRUE(player.device_open());
        EXPECT_TRUE(player.playing());
        ASSERT_TRUE(wait_until_quiet(player));
    }
    const auto samples = output();
    const auto loud = [](std::int16_t s) { return std::abs(s) > 300; };
    const auto first = std::find_if(samples.begin(), samples.end(), loud);
    const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
    ASSERT_NE(first, samples.end()) << "the device played only silence";
    // 0.15 s of mono 22050 Hz must come out as 0.15 s of stereo 44100 Hz,
    // less the faded edges.
    const double seconds = static_cast<double>(std::distance(first, last.base())) / 2.0 / kRate;
    EXPECT_GT(seconds, 0.12);
    EXPECT_LT(seconds, 0.16);
    const std::int16_t peak =
        *std::max_element(samples.begin(), samples.end(), [](auto a, auto b) { return std::abs(a) < std::abs(b); });
    EXPECT_NEAR(std::abs(peak), 16384, 2500);
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
        ASSERT_EQ(samples[i], samples[i + 1]) << "mono must reach both channels alike, frame " << i / 2;
}

TEST_F(DiskDevice, EachPlayStartsFromTheTopAndCutsOffTheOneBefore) {
    EnvVar out("SDL_DISKAUDIOFILE", file());
    constexpr unsigned kShortFrames = kRate / 10;
    const Bytes short_wave = level_wave(-8000, kShortFrames);
    {
        media::SoundPlayer player = on_sdl(kClock);
        EXPECT_FALSE(player.device_open()) << "nothing may open before the first sound";
        player.play(short_wave);
        ASSERT_TRUE(player.device_open());
        ASSERT_TRUE(wait_until_quiet(player));
        player.play(kLong);
        {
            Bytes again = short_wave;
            player.play(again);
        }
        ASSERT_TRUE(wait_until_quiet(player));
    }
    const auto samples = output();
    const auto count = [&](std::int16_t v) { return std::count(samples.begin(), samples.end(), v); };
    EXPECT_EQ(count(-8000), 2 * 2 * kShortFrames) << "the short sound must play whole both times";
    EXPECT_LT(count(8000), kRate) << "the long sound must stop, not run on";
    const auto last = std::find_if(samples.rbegin(), samples.rend(), [](auto s) { return s != 0; });
    ASSERT_NE(last, samples.rend());
    EXPECT_EQ(*last, -8000) << "nothing of the long sound may follow the short one";
}

// The threads of this process: a closed device must leave none behind.
TEST_F(DiskDevice, ClosedWhenQuietLeavesNoThreadAndReopensForTheNextSound) {
    EnvVar out("SDL_DISKAUDIOFILE", file());
    base::ManualClock clock;
    const std::size_t threads = support::thread_count();
    constexpr unsigned kFrames = kRate / 20;
    {
        media::SoundPlayer player = on_sdl(clock);
        player.play(level_wave(-8000, kFrames));
        ASSERT_TRUE(player.device_open());
        EXPECT_GT(support::thread_count(), threads) << "an open device plays on a thread of its own";
        ASSERT_TRUE(wait_until_quiet(player));
        clock.advance(media::SoundPlayer::quiet_ns + ms(50));
        EXPECT_EQ(player.close_when_quiet(false), std::nullopt);
        EXPECT_FALSE(player.device_open());
        EXPECT_EQ(support::thread_count(), threads);
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a closed device keeps no audio subsystem awake";

        player.play(level_wave(5000, kFrames));
        ASSERT_TRUE(player.device_open());
        ASSERT_TRUE(wait_until_quiet(player));
    }
    // The reopened device writes its file afresh: it holds the second sound whole.
    const auto samples = output();
    EXPECT_EQ(std::count(samples.begin(), samples.end(), 5000), 2 * kFrames);
}

TEST_F(DummyDevice, UnplayableDataOnlySilences) {
    Bytes riff_only{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
    Bytes noise(4096);
    std::uint32_t seed = 12345;
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
    const struct {
        const char* what;
        Bytes data;
    } cases[] = {
        {"empty", {}},
        {"random bytes", noise},
        {"header without chunks", riff_only},
        {"unknown encoding", level_wave(8000, 1000, 0x55)},
        {"no sample frames", level_wave(8000, 0)},
        // Refused before it is converted: it would take a gigabyte.
        {"one frame a second", wave_files::make({.rate = 1, .channels = 1}, 6000, 8000)},
    };
    media::SoundPlayer player = on_sdl(kClock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.play(kLong);
        ASSERT_TRUE(player.playing());
        player.play(c.data);
        EXPECT_FALSE(player.playing());
    }
}

TEST_F(DummyDevice, StopSilencesAndTheNextPlayStillSounds) {
    media::SoundPlayer player = on_sdl(kClock);
    player.play(kLong);
    player.stop();
    EXPECT_FALSE(player.playing());
    player.play(kLong);
    EXPECT_TRUE(player.playing());
}

TEST_F(DummyDevice, DestroyingWhileSoundingClosesItsOwnDevice) {
    // Audio held from outside, as a game that set it up itself: the player
    // cannot rely on the subsystem's shutdown to stop its callback.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    {
        media::SoundPlayer player = on_sdl(kClock);
        player.play(effect("se_jet"));
        ASSERT_TRUE(player.playing());
    }
    // The dummy driver has one device: left open, the next player gets none;
    // a callback still running on the freed player would trip ASan.
    {
        media::SoundPlayer again = on_sdl(kClock);
        again.play(effect("se_pan"));
        EXPECT_TRUE(again.device_open());
        EXPECT_TRUE(again.playing());
        EXPECT_TRUE(wait_until_quiet(again));
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(NoAudioDevice, EveryPlayIsSilent) {
    EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    media::SoundPlayer player = on_sdl(kClock);
    player.play(kLong);
    EXPECT_FALSE(player.device_open());
    EXPECT_FALSE(player.playing());
    player.stop();
}

TEST(GameSounds, AreQuietEdgedMono16BitPcmOfTheIntendedLength) {
    const struct {
        const char* name;
        double min_seconds, max_seconds;
    } sounds[] = {
        {"se_pan", 0.1, 0.25},
        {"se_seven", 0.4, 0.9},
        {"se_click", 0.03, 0.1},
        {"se_jet", 0.9, 1.5},
    };
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.name);
        const Bytes bytes = effect(s.name);
        SDL_AudioSpec spec{};
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(
            SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &spec, &buf, &len),
            nullptr)
            << SDL_GetError();
        std::vector<std::int16_t> samples(len / 2);
        std::memcpy(samples.data(), buf, samples.size() * 2);
        SDL_FreeWAV(buf);

        EXPECT_EQ(spec.format, AUDIO_S16LSB);
        EXPECT_EQ(spec.channels, 1);
        EXPECT_EQ(spec.freq, 22050);
        const double seconds = static_cast<double>(samples.size()) / spec.freq;
        EXPECT_GE(seconds, s.min_seconds);
        EXPECT_LE(seconds, s.max_seconds);
        ASSERT_FALSE(samples.empty());
        // Faded to nothing at both ends, so neither start nor stop clicks.
        EXPECT_LT(std::abs(samples.front()), 64);
        EXPECT_LT(std::abs(samples.back()), 64);
        int peak = 0;
        for (auto v : samples) peak = std::max(peak, std::abs(int{v}));
        const double dbfs = 20 * std::log10(peak / 32768.0);
        EXPECT_NEAR(dbfs, -6.0, 1.0);
    }
}

}  // namespace
