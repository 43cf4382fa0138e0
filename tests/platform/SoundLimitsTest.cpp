// Sounds beyond what a sound card plays, or far longer than an effect, are
// refused when they are loaded; every sound within the limits still plays.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/Clock.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "media/SoundFile.h"
#include "media/SoundPlayer.h"
#include "platform/SdlAllocations.h"
#include "platform/SdlSoundDevice.h"
#include "platform/WaveImage.h"
#include "support/TempFolderTest.h"
#include "support/WaveFiles.h"

namespace {

namespace fs = std::filesystem;
using wave_files::Bytes;

struct LimitCase {
    const char* name;
    unsigned rate;
    unsigned channels;
    unsigned frames;
    int refusal;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.name;
}

class SoundLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(SoundLimits, RefusedBeyondThemAndConvertedWithinThem) {
    const LimitCase& c = GetParam();
    const platform::WaveImage wave(wave_files::make({.rate = c.rate, .channels = c.channels}, c.frames, 1000));
    ASSERT_FALSE(wave.empty());
    EXPECT_EQ(wave.refusal(), c.refusal);
    const auto out = wave.converted(2, 44100);
    if (c.refusal != 0) {
        EXPECT_TRUE(out.empty());
        return;
    }
    // As long as the sound lasts, at 44100 stereo 16-bit frames a second
    // (SDL's resampler keeps back a few hundred of the last frames).
    const double expected = double(c.frames) * 44100 / c.rate * 4;
    EXPECT_LE(double(out.size()), expected * 1.01 + 256);
    EXPECT_GE(double(out.size()), expected * 0.8);
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundLimits,
                         testing::Values(LimitCase{"LikeTheCarriedSounds", 22050, 1, 3308, 0},
                                         LimitCase{"OneFrameASecond", 1, 1, 3000, ENOTSUP},
                                         LimitCase{"BelowTheLowestRate", 3999, 1, 100, ENOTSUP},
                                         LimitCase{"LowestRate", 4000, 1, 100, 0},
                                         LimitCase{"HighestRate", 192000, 2, 100, 0},
                                         LimitCase{"AboveTheHighestRate", 192001, 2, 100, ENOTSUP},
                                         LimitCase{"EightChannels", 44100, 8, 100, 0},
                                         LimitCase{"ThirtySeconds", 4000, 1, 4000 * 30, 0},
                                         LimitCase{"LongerThanThirtySeconds", 4000, 1, 4000 * 30 + 1, EFBIG}),
                         [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

// SDL's reader reserved what the header of a chunk claimed, up to 4 GiB, for
// a file of a few bytes.
TEST(SoundLimits, WhatAChunkClaimsBeyondTheFileCostsNothing) {
    Bytes whole = wave_files::make({.rate = 22050, .channels = 1}, 1000, 1000);
    constexpr std::size_t data_length = 40;
    for (std::size_t i = 0; i < 4; ++i) whole[data_length + i] = 0xFF;
    // SDL also reads a file that starts at "WAVE".
    const Bytes headless(whole.begin() + 8, whole.end());
    for (const Bytes* file : {static_cast<const Bytes*>(&whole), &headless}) {
        SdlAllocations allocations;
        const platform::WaveImage wave(*file);
        ASSERT_FALSE(wave.empty());
        EXPECT_LT(SdlAllocations::largest(), 64u * 1024);
        // What the file holds still plays, every frame of it.
        EXPECT_EQ(wave.converted(2, 22050).size(), 1000u * 4);
    }
}

TEST(SoundLimits, BytesThatAreNoWaveImageAreNoneOfTheirBusiness) {
    const platform::WaveImage text(Bytes{'h', 'e', 'l', 'l', 'o'});
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(text.refusal(), 0);
    EXPECT_TRUE(text.converted(2, 44100).empty());
}

class SoundFiles : public TempFolderTest {
protected:
    std::string load_failure(const Bytes& bytes) const {
        const std::string path = (folder_ / "se_pan.wav").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        try {
            EXPECT_EQ(media::load_sound_file(path, output_), bytes);
        } catch (const base::EFOpenError& error) {
            return error.what();
        }
        return "";
    }
    std::string open_error(const std::string& reason) const {
        return "ファイル \"" + (folder_ / "se_pan.wav").string() + "\" は開けません。" + reason;
    }

    // The program's own: the device judges the sounds, open or not.
    base::MonotonicClock clock_;
    media::SoundPlayer output_{clock_, std::make_unique<platform::SdlSoundDevice>()};
};

TEST_F(SoundFiles, WithinTheLimitsLoadWhole) {
    for (const char* name : {"se_pan.wav", "se_seven.wav", "se_click.wav", "se_jet.wav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load_failure(base::read_file(std::string(ZAVOLANT_SOURCE_DIR) + "/files/" + name)), "");
    }
    // Played as silence, as ever.
    EXPECT_EQ(load_failure(Bytes{'h', 'e', 'l', 'l', 'o'}), "");
    EXPECT_EQ(load_failure(Bytes{}), "");
    EXPECT_EQ(load_failure(Bytes(media::max_sound_file_bytes)), "");
}

TEST_F(SoundFiles, BeyondTheLimitsAreTheFileOpenError) {
    EXPECT_EQ(load_failure(wave_files::make({.rate = 1, .channels = 1}, 3000)),
              open_error(base::system_error_text(ENOTSUP)));
    EXPECT_EQ(load_failure(wave_files::make({.rate = 4000, .channels = 1}, 4000 * 31)),
              open_error(base::system_error_text(EFBIG)));
    EXPECT_EQ(load_failure(Bytes(media::max_sound_file_bytes + 1)), open_error(base::system_error_text(EFBIG)));
}

}  // namespace
