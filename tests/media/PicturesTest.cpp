/*
 * Checks the pictures built into the program against the asset files and the list in
 * catalogue.tsv, and the platform's decoders against damaged bytes. Each row of the list becomes a
 * parameter of one suite, which looks the picture up by name, decodes it and compares it with its
 * row and its file. Further tests cover unknown names, the icon, transparency on a form, and files
 * that are missing or of the wrong kind. Damaged input must end in the expected exception or in a
 * picture whose pixel count fits its size.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "media/AssetCatalogue.h"
#include "platform/SystemPictureDecoder.h"
#include "support/BlockText.h"
#include "support/CarriedPictures.h"
#include "ui/Canvas.h"
#include "ui/Form.h"

namespace {

using media::AssetCatalogue;
using media::AssetKind;
using Bytes = std::vector<std::uint8_t>;

const std::string source_dir = ZAVOLANT_SOURCE_DIR;

// One catalogue serves the tests here, so pictures loaded in one test stay decoded for the next,
// and addresses can be compared.
media::AssetCatalogue& pictures() {
    return support::carried_pictures();
}

// One line of catalogue.tsv: what the picture must turn out to be once decoded.
struct CatalogueRow {
    std::string name;
    std::string kind;
    int width = 0;
    int height = 0;
    int depth = 0;
    // The transparent colour; empty where the list has "-", and then no key is checked.
    std::optional<std::uint32_t> key;

    // Anything but "jpg" counts as a bitmap here; the test of the list itself makes sure that no
    // third kind occurs.
    AssetKind asset_kind() const { return kind == "jpg" ? AssetKind::jpg : AssetKind::bmp; }
    AssetKind other_kind() const { return kind == "jpg" ? AssetKind::bmp : AssetKind::jpg; }
    std::string file() const { return source_dir + "/assets/" + name + "." + kind; }
};

// Fields are split at white space, so a name cannot contain a space. An unreadable file gives no
// rows and no error.
std::vector<CatalogueRow> catalogue_rows() {
    std::vector<CatalogueRow> rows;
    std::ifstream file(source_dir + "/assets/catalogue.tsv");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        CatalogueRow row;
        std::string key;
        fields >> row.name >> row.kind >> row.width >> row.height >> row.depth >> key;
        // The key is hexadecimal: 00FF00 becomes 65280. A row without a sixth column leaves the
        // string empty, and stoul throws.
        if (key != "-") row.key = static_cast<std::uint32_t>(std::stoul(key, nullptr, 16));
        rows.push_back(row);
    }
    return rows;
}

std::string lower(std::string text) {
    // The parameter is unsigned char because tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string resource_message(const std::string& name) {
    return "リソース " + name + " が見つかりません";
}

// Bits per pixel as the file itself states them: the BMP info header's bit
// count, or sample precision times components of the JPEG frame header.
int stored_depth(std::span<const std::uint8_t> bytes, const std::string& kind) {
    // The count is little-endian: bytes 24 and 0 give 24. Byte 29 must exist, hence the size test;
    // -1 stands for a depth that cannot be read.
    if (kind == "bmp") return bytes.size() > 29 ? bytes[28] | bytes[29] << 8 : -1;
    // Starts behind the two-byte start marker and steps from segment to segment. The bound keeps
    // all reads of one step, up to offset 9, inside the data.
    for (std::size_t at = 2; at + 9 < bytes.size();) {
        if (bytes[at] != 0xFF) return -1;
        std::uint8_t marker = bytes[at + 1];
        // Frame headers use markers C0 to CF, except C4, C8 and CC, which mean other things.
        // Precision is at offset 4 and the component count at offset 9, so 8 bits times 3
        // components give 24.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return bytes[at + 4] * bytes[at + 9];
        // The big-endian length counts its own two bytes but not the marker, hence the added 2: a
        // length of 16 moves 18 bytes on.
        at += 2 + (bytes[at + 2] << 8 | bytes[at + 3]);
    }
    return -1;
}

TEST(Catalogue, ListsEveryCarriedPicture) {
    auto rows = catalogue_rows();
    // Without this, a list that could not be read would leave the loop empty and the test green.
    ASSERT_GE(rows.size(), 30u) << "catalogue not read";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(row.kind == "jpg" || row.kind == "bmp");
        EXPECT_TRUE(std::none_of(row.name.begin(), row.name.end(), [](unsigned char c) { return std::islower(c); }))
            << "names are stored in upper case";
    }
}

class CarriedPicture : public testing::TestWithParam<CatalogueRow> {};

TEST_P(CarriedPicture, LoadsByEitherCaseWithItsKindSizeAndKey) {
    const CatalogueRow& row = GetParam();
    // Addresses are kept rather than copies, so that the check below can tell one decoded picture
    // from two equal ones.
    const media::Picture* upper = &pictures().load(row.asset_kind(), row.name);
    const media::Picture* lowered = &pictures().load(row.asset_kind(), lower(row.name));
    EXPECT_EQ(lowered, upper) << "decoded once, found by either case";
    EXPECT_EQ(upper->kind, row.kind == "jpg" ? media::PictureKind::jpeg : media::PictureKind::bitmap);
    EXPECT_EQ(upper->width, row.width);
    EXPECT_EQ(upper->height, row.height);
    ASSERT_EQ(upper->pixels.size(), static_cast<std::size_t>(row.width) * row.height);
    if (row.key) {
        EXPECT_EQ(upper->key_colour(), *row.key);
    }
}

TEST_P(CarriedPicture, CarriesTheFileBytesAtTheListedDepth) {
    const CatalogueRow& row = GetParam();
    auto carried = AssetCatalogue::find(row.asset_kind(), lower(row.name));
    // Looked up in lower case, the raw bytes must equal the asset file, so a changed asset that
    // was not built in again fails here.
    EXPECT_EQ(Bytes(carried.begin(), carried.end()), base::read_file(row.file()));
    EXPECT_EQ(stored_depth(carried, row.kind), row.depth);
}

TEST_P(CarriedPicture, FileLoadsToTheSamePixelsAsTheCarriedOne) {
    const CatalogueRow& row = GetParam();
    // Decodes the file into a separate picture, while the carried one comes from the catalogue's
    // store.
    const media::Picture from_file = pictures().load_file(row.file(), row.asset_kind());
    const media::Picture& carried = pictures().load(row.asset_kind(), row.name);
    EXPECT_EQ(from_file.kind, carried.kind);
    EXPECT_EQ(from_file.width, carried.width);
    EXPECT_TRUE(from_file.pixels == carried.pixels);
}

TEST_P(CarriedPicture, IsNotFoundAsTheOtherKind) {
    const CatalogueRow& row = GetParam();
    EXPECT_TRUE(AssetCatalogue::find(row.other_kind(), row.name).empty());
    // The message must repeat the name as it was asked for, not the upper-case form in which it is
    // stored.
    for (const std::string& name : {row.name, lower(row.name)}) {
        try {
            pictures().load(row.other_kind(), name);
            // Reached only when load returned without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << name << " found as the other kind";
        } catch (const base::EResNotFound& error) {
            EXPECT_EQ(error.what(), resource_message(name));
        }
    }
}

// The list is read before the first test runs. Picture names become test names, so they must be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Assets, CarriedPicture, testing::ValuesIn(catalogue_rows()),
                         [](const testing::TestParamInfo<CatalogueRow>& info) { return info.param.name; });

TEST(Catalogue, UnknownNamesAreNotFound) {
    // Only the whole name counts: an extension, a trailing space, a shortened or a lengthened name
    // finds nothing. ICON exists, but not as a bitmap.
    for (const std::string name : {"", "NOSUCH", "TITLE.jpg", "TITLE ", "FMR", "FMR1X", "ICON"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(AssetCatalogue::find(AssetKind::bmp, name).empty());
        try {
            pictures().load(AssetKind::bmp, name);
            ADD_FAILURE() << "found";
        } catch (const base::EResNotFound& error) {
            EXPECT_EQ(error.what(), resource_message(name));
        }
    }
    EXPECT_THROW(pictures().load(AssetKind::jpg, "ICON"), base::EResNotFound);
}

TEST(Catalogue, IconIs32By32AndNoPicture) {
    const media::Picture* icon = &pictures().icon();
    EXPECT_EQ(icon->width, 32);
    EXPECT_EQ(icon->height, 32);
    EXPECT_EQ(icon->pixels.size(), 32u * 32u);
    // The general lookup and `icon()` lead to the same object, while a picture's name is not found
    // among icons.
    EXPECT_EQ(&pictures().load(AssetKind::icon, "icon"), icon);
    EXPECT_THROW(pictures().load(AssetKind::icon, "TITLE"), base::EResNotFound);
}

// The carried palette bitmap as the platform decodes it, shown by the toolkit
// in a transparent image.
TEST(Catalogue, PaletteBitmapIsKeyedLikeAnyBitmap) {
    const media::Picture& pan = pictures().load(AssetKind::bmp, "PAN");
    ASSERT_EQ(pan.kind, media::PictureKind::bitmap);
    base::ManualClock clock;
    support::BlockText text;
    ui::Form form{clock, text};
    form.set_client_size(pan.width, pan.height);
    constexpr ui::Colour green = ui::rgb(0, 255, 0);
    media::Picture below{.width = pan.width, .height = pan.height, .pixels = {}};
    below.pixels.assign(pan.pixels.size(), green);
    // The opaque green image is added first and so lies beneath; it shows wherever the picture
    // above is left out.
    form.add_image("below", {0, 0, pan.width, pan.height}, false).SetPicture(std::move(below));
    form.add_image("pan", {0, 0, pan.width, pan.height}, true).SetPicture(pan);
    // Starts without pixels; composing must give it the form's size before it is read below.
    ui::Canvas canvas{0, 0};
    form.compose(canvas);
    int kept = 0, left_out = 0;
    for (int y = 0; y < pan.height; ++y)
        for (int x = 0; x < pan.width; ++x) {
            bool key = pan.at(x, y) == pan.key_colour();
            ASSERT_EQ(canvas.at(x, y), key ? green : pan.at(x, y)) << x << "," << y;
            (key ? left_out : kept)++;
        }
    // Both must occur: a picture with no key pixels, or nothing else, would pass the loop without
    // testing transparency.
    EXPECT_GT(kept, 0);
    EXPECT_GT(left_out, 0);
}

TEST(PictureFile, MissingFileThrowsEFOpenError) {
    const std::string path = source_dir + "/assets/NOSUCH.bmp";
    try {
        pictures().load_file(path, AssetKind::bmp);
        ADD_FAILURE() << "a missing file loaded";
    } catch (const base::EFOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("NOSUCH.bmp"), std::string::npos) << error.what();
    }
}

TEST(PictureFile, WrongKindThrowsEInvalidGraphic) {
    // Both files are sound pictures, so what fails is the kind asked for, not the data.
    EXPECT_THROW(pictures().load_file(source_dir + "/assets/TITLE.jpg", AssetKind::bmp), base::EInvalidGraphic);
    EXPECT_THROW(pictures().load_file(source_dir + "/assets/PAN.bmp", AssetKind::jpg), base::EInvalidGraphic);
}

// Broken input and the test name it appears under.
struct BadBytes {
    const char* name;
    Bytes bytes;
};

// Exact-size copies, so that a read past the end meets the sanitizer.
Bytes head_of(const std::string& asset, std::size_t count) {
    Bytes bytes = base::read_file(source_dir + "/assets/" + asset);
    // A count beyond the end gives the whole file rather than a read past it.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(std::min(count, bytes.size())));
}

// The count must not exceed the file's size, or the end would lie before the beginning.
Bytes without_tail(const std::string& asset, std::size_t count) {
    Bytes bytes = base::read_file(source_dir + "/assets/" + asset);
    return Bytes(bytes.begin(), bytes.end() - static_cast<long>(count));
}

// A real file with bytes from `at` replaced, cut to `count` bytes.
Bytes patched(const std::string& asset, std::size_t count, std::size_t at, const Bytes& replacement) {
    // The replacement must fit into the cut bytes, since copying does not enlarge them: four bytes
    // at 163 need a count of at least 167.
    Bytes bytes = head_of(asset, count);
    std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<long>(at));
    return bytes;
}

Bytes text_bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

class Undecodable : public testing::TestWithParam<BadBytes> {};

// Each sample goes to both decoders, so a damaged bitmap also serves as something that is no JPEG,
// and the other way round.
TEST_P(Undecodable, ThrowsEInvalidGraphicAsEitherKind) {
    const Bytes& bytes = GetParam().bytes;
    EXPECT_THROW(platform::decode_bmp(bytes), base::EInvalidGraphic);
    EXPECT_THROW(platform::decode_jpeg(bytes), base::EInvalidGraphic);
}

// A bitmap's file header takes 14 bytes and the info header 40, so 54 ends both and 60 falls
// inside the palette. Width and height are little-endian from byte 18: 0, 0, 1, 0 is 65536, and 0,
// 0, 0, FF is a negative height. 65536 squared is 2 to the 32nd, which wraps to 0 in 32 bits. In
// the JPEG, FF DC is 65500, big-endian.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Undecodable,
    testing::Values(BadBytes{"Empty", {}}, BadBytes{"Text", text_bytes("not a picture at all\r\n")},
                    BadBytes{"Zeros", Bytes(4096, 0)}, BadBytes{"Ones", Bytes(4096, 0xFF)},
                    BadBytes{"BmpMagicOnly", text_bytes("BM")}, BadBytes{"JpegStartOnly", {0xFF, 0xD8}},
                    BadBytes{"JpegStartAndEnd", {0xFF, 0xD8, 0xFF, 0xD9}},
                    BadBytes{"BmpFileHeaderOnly", head_of("FMR1.bmp", 14)},
                    BadBytes{"BmpHeadersOnly", head_of("FMR1.bmp", 54)},
                    BadBytes{"BmpHalf", head_of("FMR1.bmp", 20000)},
                    BadBytes{"BmpLastByteMissing", without_tail("FMR1.bmp", 1)},
                    BadBytes{"PaletteBmpCutInPalette", head_of("PAN.bmp", 60)},
                    BadBytes{"PaletteBmpLastByteMissing", without_tail("PAN.bmp", 1)},
                    BadBytes{"JpegCutInHeader", head_of("TITLE.jpg", 100)},
                    BadBytes{"JpegCutBeforeScan", head_of("TITLE.jpg", 300)},
                    // Sizes whose pixel memory alone would exhaust the machine.
                    BadBytes{"BmpClaiming65536By65536", patched("FMR1.bmp", 4096, 18, {0, 0, 1, 0, 0, 0, 1, 0})},
                    BadBytes{"BmpClaimingNegativeHeight", patched("FMR1.bmp", 4096, 18, {0, 0, 1, 0, 0, 0, 0, 0xFF})},
                    BadBytes{"JpegClaiming65500By65500", patched("TITLE.jpg", 2000, 163, {0xFF, 0xDC, 0xFF, 0xDC})}),
    [](const testing::TestParamInfo<BadBytes>& info) { return std::string(info.param.name); });

TEST(Decoders, CorruptedHeadersNeverCrash) {
    // Every byte of the headers set to values that break sizes and offsets.
    for (const std::string asset : {"PAN.bmp", "FMR1.bmp", "TITLE.jpg"}) {
        const Bytes original = base::read_file(source_dir + "/assets/" + asset);
        // 200 positions with three values make 600 damaged copies of each file, each differing
        // from the original in at most one byte.
        for (std::size_t at = 0; at < 200; ++at)
            for (std::uint8_t value : {0x00, 0x7F, 0xFF}) {
                Bytes bytes = original;
                bytes[at] = value;
                try {
                    auto picture = asset.ends_with("jpg") ? platform::decode_jpeg(bytes) : platform::decode_bmp(bytes);
                    // Some damage is harmless and still decodes; then the pixel count must match
                    // the stated size. EInvalidGraphic is the one exception accepted, and another
                    // type fails the test.
                    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * picture.height)
                        << asset << " byte " << at << " = " << int(value);
                } catch (const base::EInvalidGraphic&) {
                }
            }
    }
}

// A JPEG cut inside its scan still decodes at full size, as libjpeg fills the
// missing rows; what matters is that it does not read past the bytes.
TEST(Decoders, JpegCutInsideTheScanKeepsItsSize) {
    // Both cuts lie behind the headers, so the size is already known when the data runs out,
    // unlike the cuts at 100 and 300 bytes, which must throw.
    for (std::size_t cut : {1000u, 10000u}) {
        Bytes bytes = head_of("TITLE.jpg", cut);
        auto picture = platform::decode_jpeg(bytes);
        EXPECT_EQ(picture.width, 400);
        EXPECT_EQ(picture.height, 430);
    }
}

}  // namespace
