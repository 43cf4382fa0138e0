// Pictures made to cost as much as possible: each is refused before it costs
// much, while every picture within the limits still draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "base/Files.h"
#include "platform/SdlAllocations.h"
#include "platform/SystemPictureDecoder.h"
#include "support/platform/HostilePictures.h"

namespace {

using hostile::Bytes;

// Turns a decode into text that a test can compare: the message of the EInvalidGraphic it threw,
// or "" when the picture decoded. An exception of another type isn't caught here, so it fails the
// test instead of passing for a refusal.
std::string refusal(const Bytes& bytes, bool jpeg) {
    try {
        jpeg ? platform::decode_jpeg(bytes) : platform::decode_bmp(bytes);
    } catch (const base::EInvalidGraphic& error) {
        return error.what();
    }
    return "";
}

TEST(JpegLimits, RepeatedScansAreRefusedPastTheLimit) {
    // The picture itself has 10 scans.
    struct Case {
        int extra_scans;
        bool refused;
    };
    // With the picture's own 10 scans, 90 extra make 100 and still decode, while 91 make 101 and
    // are refused.
    for (Case c : {Case{0, false}, Case{90, false}, Case{91, true}, Case{20000, true}}) {
        SCOPED_TRACE(c.extra_scans);
        std::string message = refusal(hostile::progressive_jpeg(64, 48, c.extra_scans), true);
        if (c.refused)
            EXPECT_EQ(message, "JPEG エラー: Progressive JPEG image has too many scans");
        else
            EXPECT_EQ(message, "");
    }
}

TEST(JpegLimits, PicturesOverThePixelLimitAreRefusedFromTheirHeader) {
    // The first two pairs pass the limit of 4096 x 2048 = 8388608 pixels by one column and by one
    // row. 65500 x 65500 is 4290250000, more than a signed 32-bit int holds, so the product must
    // not wrap to a small or negative count.
    for (auto [width, height] : {std::pair{4097, 2048}, std::pair{4096, 2049}, std::pair{8192, 8192},
                                 std::pair{65500, 200}, std::pair{65500, 65500}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        EXPECT_EQ(refusal(hostile::jpeg_claiming(width, height), true), "JPEG エラー: Image too big");
    }
}

TEST(JpegLimits, APictureAtThePixelLimitDecodes) {
    auto picture = platform::decode_jpeg(hostile::jpeg_claiming(4096, 2048));
    EXPECT_EQ(picture.width, 4096);
    EXPECT_EQ(picture.height, 2048);
}

TEST(BitmapLimits, HeadersClaimingMoreThanTheFileHoldsAreRefusedBeforeAllocating) {
    struct Case {
        int width, height, bits;
    };
    // Each case needs more pixel bytes than the file has. Even 1 x -4096 at 24 bits takes 16384: 3
    // bytes a row, padded to 4, times 4096 rows, the minus sign meaning that they run from the top
    // down.
    for (Case c : {Case{65535, 1024, 32}, Case{2048, 2048, 32}, Case{2048, 2048, 24}, Case{4096, 2048, 8},
                   Case{4096, 2048, 1}, Case{3, 1, 32}, Case{1, -4096, 24}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " x " + std::to_string(c.bits));
        const Bytes bytes = hostile::bmp_header_only(c.width, c.height, c.bits);
        ASSERT_EQ(bytes.size(), 62u);
        SdlAllocations allocations;
        EXPECT_EQ(refusal(bytes, false), "ビットマップ イメージは有効ではありません");
        // Every case but 3 x 1 claims at least 16384 bytes of pixels, so a buffer made from the
        // header's size would break this bound.
        EXPECT_LT(SdlAllocations::largest(), 4096u);
    }
}

// SDL reads the fields that a short file lacks as zeros: this one, found by
// fuzzing, ends inside its compression field and claims 3 x 1593836288.
TEST(BitmapLimits, HeadersCutShortAreReadAsSdlReadsThem) {
    const Bytes bytes = {0x42, 0x4d, 0x42, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf9, 0x42,
                         0x00, 0x00, 0x00, 0x01, 0x00, 0x10, 0x00, 0x03, 0x00, 0x00, 0x00,
                         0x00, 0x03, 0x00, 0x5f, 0x00, 0x00, 0x01, 0x00, 0x10, 0xff};
    // In a bitmap the bits per pixel stand at byte 28 and the compression at byte 30, so the two
    // shorter cuts end just before one of these fields.
    for (std::size_t size : {bytes.size(), std::size_t(30), std::size_t(28)}) {
        SCOPED_TRACE(size);
        SdlAllocations allocations;
        EXPECT_EQ(refusal(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(size)), false),
                  "ビットマップ イメージは有効ではありません");
        EXPECT_LT(SdlAllocations::largest(), 4096u);
    }
}

// Run-length data may be far shorter than width times height, so a small file is no ground for
// refusal here and the pixel limit has to bound the cost.
TEST(BitmapLimits, RunLengthPicturesEndingEarlyDrawUpToThePixelLimit) {
    auto picture = platform::decode_bmp(hostile::rle8_end_only(4096, 2048));
    EXPECT_EQ(picture.width, 4096);
    EXPECT_EQ(picture.height, 2048);
    EXPECT_TRUE(std::all_of(picture.pixels.begin(), picture.pixels.end(), [](std::uint32_t p) { return p == 0; }));
    // Counted only from here on, since the accepted picture above rightly needs a large buffer.
    SdlAllocations allocations;
    EXPECT_EQ(refusal(hostile::rle8_end_only(4097, 2048), false), "ビットマップ イメージは有効ではありません");
    EXPECT_LT(SdlAllocations::largest(), 4096u);
}

// Every variant in the fuzz seeds, cut at every length: the check of the
// headers against the file never refuses what SDL draws.
TEST(BitmapLimits, EveryVariantDrawsWhereverSdlDrawsIt) {
    int variants = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZAVOLANT_SOURCE_DIR "/tests/fuzz/corpus/pictures")) {
        if (entry.path().extension() != ".bmp") continue;
        ++variants;
        const Bytes whole = base::read_file(entry.path().string());
        EXPECT_EQ(refusal(whole, false), "") << entry.path();
        // Runs from the empty file to the whole one, both included.
        for (std::size_t size = 0; size <= whole.size(); ++size) {
            const Bytes cut(whole.begin(), whole.begin() + static_cast<long>(size));
            SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(cut.data(), static_cast<int>(cut.size())), 1);
            // Kept as a bool because the surface is freed before the comparison; SDL_FreeSurface
            // accepts the null of a failed load.
            const bool sdl_draws = surface != nullptr;
            SDL_FreeSurface(surface);
            // Compared both ways: refusing a cut that SDL draws fails, and so does drawing one
            // that SDL refuses.
            EXPECT_EQ(refusal(cut, false).empty(), sdl_draws) << entry.path() << " cut to " << size;
        }
    }
    // Without this, a folder with no bitmaps in it would pass with nothing checked.
    EXPECT_GE(variants, 10);
}

}  // namespace
