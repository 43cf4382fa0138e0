/*
 * Runs a sound player through scripted lives on a hand-set clock and checks when it opens, keeps
 * open and closes its device. Each step sets the clock, then either plays a sound or asks the
 * player whether it can close, and compares the wake time and the open state. The fake device
 * reads the same clock to tell whether it still sounds, so the clock must outlive the device and
 * the player that owns it. A second test asks for refusals alone and checks that asking opens
 * nothing.
 */
#include "media/SoundPlayer.h"

#include "base/Clock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Milliseconds to the clock's nanoseconds: ms(3150) is 3'150'000'000, past a signed 32-bit range,
// hence the 64-bit type.
constexpr std::int64_t ms(std::int64_t n) {
    return n * 1'000'000;
}

// A device on the test's clock whose sounds last one millisecond per byte,
// plus a lag that a slow device adds; its opens succeed as listed, then fail.
// It refuses sounds of more than a second.
class FakeDevice final : public media::SoundDevice {
public:
    FakeDevice(const base::Clock& clock, std::vector<bool> opens, std::int64_t lag_ms)
        : clock_(clock), answers_(std::move(opens)), lag_(ms(lag_ms)) {}

    bool open() override {
        EXPECT_FALSE(open_) << "opened twice";
        // The length is tested first, so a try past the end of the list fails instead of reading
        // beyond it: with {true, false} the first try opens and later ones fail, and with an empty
        // list even the first fails.
        open_ = opens < static_cast<int>(answers_.size()) && answers_[opens];
        ++opens;
        return open_;
    }
    void close() override {
        // A failed open leaves open_ false, so a player that closes after one fails the test.
        EXPECT_TRUE(open_) << "closed while closed";
        open_ = false;
        ++closes;
    }
    std::int64_t start(std::span<const std::uint8_t> wave) override {
        EXPECT_TRUE(open_) << "a sound started on a closed device";
        ++starts;
        // The lag lengthens the sounding but not the length returned: 100 bytes at 0 ms with a lag
        // of 4000 sound until 4100 ms, while the player is told 100. A new sound replaces the end
        // time of the one before.
        until_ = clock_.now_ns() + ms(std::ssize(wave)) + lag_;
        return ms(std::ssize(wave));
    }
    // At until_ itself the sound is already over.
    bool sounding() const override { return open_ && clock_.now_ns() < until_; }
    int refusal(std::span<const std::uint8_t> wave) const override { return wave.size() > 1000 ? EFBIG : 0; }

    bool is_open() const { return open_; }
    int opens = 0, closes = 0, starts = 0;

private:
    const base::Clock& clock_;
    std::vector<bool> answers_;
    std::int64_t lag_;
    bool open_ = false;
    std::int64_t until_ = 0;
};

// Play hands over a sound; quiet and hold make the same call to close, with false and true for
// whether a run holds the device.
enum class Step { play, quiet, hold };

// Times count from the start of the life, not from the step before, and steps at the same time run
// in the order listed.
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
    // Wake times follow from the steps: a sound of 150 ms played at 0 ends at 150, and 3000 ms of
    // quiet give 3150, so at 3149 the device is open and at 3150 closed. A hold restarts the wait:
    // one at 20'000 puts the wake at 23'000, though the next question comes at 20'016. So does a
    // device found still sounding: asked at 3100, the wake is 6100.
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
        // Taken before the move, which hands over the pointer but leaves the device where it is,
        // so the reference holds while the player keeps the device.
        const FakeDevice& device = *owned;
        media::SoundPlayer player(clock, std::move(owned));
        for (const LifeStep& step : life.steps) {
            SCOPED_TRACE(testing::Message() << "at " << step.at_ms << " ms");
            clock.set(ms(step.at_ms));
            if (step.what == Step::play) {
                player.play(Bytes(static_cast<std::size_t>(step.sound_ms)));
            } else {
                const auto wake = player.close_when_quiet(step.what == Step::hold);
                // A step with no wake_ms demands that the player ask for no wake, so a needless
                // one fails as well.
                EXPECT_EQ(wake, step.wake_ms ? std::optional(ms(*step.wake_ms)) : std::nullopt);
            }
            EXPECT_EQ(player.device_open(), step.open_after);
            EXPECT_EQ(device.is_open(), step.open_after);
        }
        // Read while the player still lives, so nothing its destructor does is counted: the first
        // life ends with the device open, and its one close is that at 3150 ms.
        EXPECT_EQ(device.opens, life.opens_tried);
        EXPECT_EQ(device.closes, life.closes);
        EXPECT_EQ(device.starts, life.starts);
    }
}

// The game loads its sounds before any plays: the device judges them closed.
TEST(SoundPlayer, RefusesWhatTheDeviceRefusesWithoutOpeningIt) {
    base::ManualClock clock;
    auto owned = std::make_unique<FakeDevice>(clock, std::vector<bool>{true}, 0);
    const FakeDevice& device = *owned;
    const media::SoundPlayer player(clock, std::move(owned));
    EXPECT_EQ(player.refusal(Bytes(1000)), 0);
    EXPECT_EQ(player.refusal(Bytes(1001)), EFBIG);
    // Tries are counted whether they succeed or not, so zero means that none was made.
    EXPECT_EQ(device.opens, 0);
}

}  // namespace
