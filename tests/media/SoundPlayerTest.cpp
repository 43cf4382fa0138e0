#include "media/SoundPlayer.h"

#include "base/Clock.h"
#include "support/TempFolder.h"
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

// Sets an environment variable for one scope and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~EnvVar() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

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

// A device on the test's clock whose sounds last one millisecond per byte,
// plus a lag that a slow device adds; its opens succeed as listed, then fail.
class FakeDevice final : public media::SoundDevice {
public:
    FakeDevice(const base::Clock& clock, std::vector<bool> opens, std::int64_t lag_ms)
        : clock_(clock), answers_(std::move(opens)), lag_(ms(lag_ms)) {}

    bool open() override {
        EXPECT_FALSE(open_) << "opened twice";
        open_ = opens < static_cast<int>(answers_.size()) && answers_[opens];
        ++opens;
        return open_;
    }
    void close() override {
        EXPECT_TRUE(open_) << "closed while closed";
        open_ = false;
        ++closes;
    }
    std::int64_t start(std::span<const std::uint8_t> wave) override {
        EXPECT_TRUE(open_) << "a sound started on a closed device";
        ++starts;
        until_ = clock_.now_ns() + ms(std::ssize(wave)) + lag_;
        return ms(std::ssize(wave));
    }
    bool sounding() const override { return open_ && clock_.now_ns() < until_; }

    bool is_open() const { return open_; }
    int opens = 0, closes = 0, starts = 0;

private:
    const base::Clock& clock_;
    std::vector<bool> answers_;
    std::int64_t lag_;
    bool open_ = false;
    std::int64_t until_ = 0;
};

enum class Step { play, quiet, hold };

struct LifeStep {
    std::int64_t at_ms;
    Step what;
    // Play: the sound's length.
    int sound_ms = 0;
    bool open_after;
    // Quiet and Hold: when the player wants the loop back, if at all.
    std::optional<std::int64_t> wake_ms = std::nullopt;
};

struct Life {
    const char* name;
    std::vector<bool> opens;
    std::int64_t lag_ms;
    std::vector<LifeStep> steps;
    int opens_tried, closes, starts;
};

// The device's life on the loop's clock: Quiet is the loop asking before it
// sleeps with no timer running, Hold the same while a run's timers run.
const Life kLives[] = {
    {.name = "plays, ends, closes after the quiet time, reopens for the next sound",
     .opens = {true, true},
     .lag_ms = 0,
     .steps = {{.at_ms = 0, .what = Step::quiet, .open_after = false},
               {.at_ms = 0, .what = Step::hold, .open_after = false},
               {.at_ms = 0, .what = Step::play, .sound_ms = 150, .open_after = true},
               {.at_ms = 10, .what = Step::quiet, .open_after = true, .wake_ms = 3150},
               {.at_ms = 3149, .what = Step::quiet, .open_after = true, .wake_ms = 3150},
               {.at_ms = 3150, .what = Step::quiet, .open_after = false},
               {.at_ms = 9000, .what = Step::quiet, .open_after = false},
               {.at_ms = 9000, .what = Step::play, .sound_ms = 100, .open_after = true},
               {.at_ms = 9000, .what = Step::quiet, .open_after = true, .wake_ms = 12100}},
     .opens_tried = 2,
     .closes = 1,
     .starts = 2},
    {.name = "a run keeps it open through long quiet stretches, the result screen lets it close",
     .opens = {true},
     .lag_ms = 0,
     .steps = {{.at_ms = 0, .what = Step::play, .sound_ms = 80, .open_after = true},
               {.at_ms = 16, .what = Step::hold, .open_after = true},
               {.at_ms = 10'000, .what = Step::hold, .open_after = true},
               {.at_ms = 10'000, .what = Step::play, .sound_ms = 150, .open_after = true},
               {.at_ms = 20'000, .what = Step::play, .sound_ms = 1200, .open_after = true},
               {.at_ms = 40'000, .what = Step::hold, .open_after = true},
               {.at_ms = 40'010, .what = Step::play, .sound_ms = 80, .open_after = true},
               {.at_ms = 40'010, .what = Step::quiet, .open_after = true, .wake_ms = 43'090},
               {.at_ms = 43'090, .what = Step::quiet, .open_after = false}},
     .opens_tried = 1,
     .closes = 1,
     .starts = 4},
    {.name = "the end of a run counts as the last sound",
     .opens = {true},
     .lag_ms = 0,
     .steps = {{.at_ms = 0, .what = Step::play, .sound_ms = 80, .open_after = true},
               {.at_ms = 20'000, .what = Step::hold, .open_after = true},
               {.at_ms = 20'016, .what = Step::quiet, .open_after = true, .wake_ms = 23'000},
               {.at_ms = 23'000, .what = Step::quiet, .open_after = false}},
     .opens_tried = 1,
     .closes = 1,
     .starts = 1},
    {.name = "a sound in the quiet time starts the wait afresh",
     .opens = {true},
     .lag_ms = 0,
     .steps = {{.at_ms = 0, .what = Step::play, .sound_ms = 100, .open_after = true},
               {.at_ms = 2000, .what = Step::quiet, .open_after = true, .wake_ms = 3100},
               {.at_ms = 2500, .what = Step::play, .sound_ms = 100, .open_after = true},
               {.at_ms = 3100, .what = Step::quiet, .open_after = true, .wake_ms = 5600},
               {.at_ms = 5600, .what = Step::quiet, .open_after = false}},
     .opens_tried = 1,
     .closes = 1,
     .starts = 2},
    {.name = "a device still sounding past the sound's length is not cut off",
     .opens = {true},
     .lag_ms = 4000,
     .steps = {{.at_ms = 0, .what = Step::play, .sound_ms = 100, .open_after = true},
               {.at_ms = 3100, .what = Step::quiet, .open_after = true, .wake_ms = 6100},
               {.at_ms = 6100, .what = Step::quiet, .open_after = false}},
     .opens_tried = 1,
     .closes = 1,
     .starts = 1},
    {.name = "a device that fails to reopen stays silent and is not tried again",
     .opens = {true, false},
     .lag_ms = 0,
     .steps = {{.at_ms = 0, .what = Step::play, .sound_ms = 100, .open_after = true},
               {.at_ms = 3100, .what = Step::quiet, .open_after = false},
               {.at_ms = 5000, .what = Step::play, .sound_ms = 100, .open_after = false},
               {.at_ms = 5000, .what = Step::quiet, .open_after = false},
               {.at_ms = 6000, .what = Step::play, .sound_ms = 100, .open_after = false},
               {.at_ms = 6000, .what = Step::hold, .open_after = false}},
     .opens_tried = 2,
     .closes = 1,
     .starts = 1},
    {.name = "without a device every play is silent",
     .opens = {},
     .lag_ms = 0,
     .steps = {{.at_ms = 0, .what = Step::play, .sound_ms = 100, .open_after = false},
               {.at_ms = 0, .what = Step::quiet, .open_after = false},
               {.at_ms = 500, .what = Step::play, .sound_ms = 100, .open_after = false}},
     .opens_tried = 1,
     .closes = 0,
     .starts = 0},
};

TEST(SoundPlayer, DeviceLife) {
    for (const Life& life : kLives) {
        SCOPED_TRACE(life.name);
        base::ManualClock clock;
        auto owned = std::make_unique<FakeDevice>(clock, life.opens, life.lag_ms);
        const FakeDevice& device = *owned;
        media::SoundPlayer player(clock, std::move(owned));
        for (const LifeStep& step : life.steps) {
            SCOPED_TRACE(testing::Message() << "at " << step.at_ms << " ms");
            clock.set(ms(step.at_ms));
            if (step.what == Step::play) {
                player.play(Bytes(static_cast<std::size_t>(step.sound_ms)));
            } else {
                const auto wake = player.close_when_quiet(step.what == Step::hold);
                EXPECT_EQ(wake, step.wake_ms ? std::optional(ms(*step.wake_ms)) : std::nullopt);
            }
            EXPECT_EQ(player.device_open(), step.open_after);
            EXPECT_EQ(device.is_open(), step.open_after);
        }
        EXPECT_EQ(device.opens, life.opens_tried);
        EXPECT_EQ(device.closes, life.closes);
        EXPECT_EQ(device.starts, life.starts);
    }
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
        media::SoundPlayer player(kClock);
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
        media::SoundPlayer player(kClock);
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
std::size_t thread_count() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

TEST_F(DiskDevice, ClosedWhenQuietLeavesNoThreadAndReopensForTheNextSound) {
    EnvVar out("SDL_DISKAUDIOFILE", file());
    base::ManualClock clock;
    const std::size_t threads = thread_count();
    constexpr unsigned kFrames = kRate / 20;
    {
        media::SoundPlayer player(clock);
        player.play(level_wave(-8000, kFrames));
        ASSERT_TRUE(player.device_open());
        EXPECT_GT(thread_count(), threads) << "an open device plays on a thread of its own";
        ASSERT_TRUE(wait_until_quiet(player));
        clock.advance(media::SoundPlayer::quiet_ns + ms(50));
        EXPECT_EQ(player.close_when_quiet(false), std::nullopt);
        EXPECT_FALSE(player.device_open());
        EXPECT_EQ(thread_count(), threads);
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
    media::SoundPlayer player(kClock);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.play(kLong);
        ASSERT_TRUE(player.playing());
        player.play(c.data);
        EXPECT_FALSE(player.playing());
    }
}

TEST_F(DummyDevice, StopSilencesAndTheNextPlayStillSounds) {
    media::SoundPlayer player(kClock);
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
        media::SoundPlayer player(kClock);
        player.play(effect("se_jet"));
        ASSERT_TRUE(player.playing());
    }
    // The dummy driver has one device: left open, the next player gets none;
    // a callback still running on the freed player would trip ASan.
    {
        media::SoundPlayer again(kClock);
        again.play(effect("se_pan"));
        EXPECT_TRUE(again.device_open());
        EXPECT_TRUE(again.playing());
        EXPECT_TRUE(wait_until_quiet(again));
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(SoundPlayer, WithoutAudioEveryPlayIsSilent) {
    EnvVar driver("SDL_AUDIODRIVER", "no-such-driver");
    media::SoundPlayer player(kClock);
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
