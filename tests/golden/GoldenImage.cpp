/*
 * Compares a composed frame with a stored PNG, or replaces that PNG when the update flag is set. A
 * comparison first loads the reference, then checks the size, then walks the pixels while it
 * counts differences and tracks their bounding box. A match clears pictures left by an earlier
 * failure; a mismatch writes the actual frame and, if there is a reference, a difference image,
 * and puts the paths and the first differing pixel into the assertion message.
 */
#include "golden/GoldenImage.h"

#include "golden/Png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

namespace golden {

namespace fs = std::filesystem;

namespace {

fs::path images_folder() {
    return fs::path(ZAVOLANT_SOURCE_DIR) / "tests" / "golden" / "images";
}

// Where a mismatch leaves its pictures: under the build folder, never in the
// source tree.
fs::path output_folder() {
    return fs::path(ZAVOLANT_TEST_OUTPUT_DIR) / "golden";
}

// The value has to be exactly 1; an unset variable, an empty one or \"true\" leaves the references
// alone.
bool updating() {
    const char* flag = std::getenv("ZAVOLANT_UPDATE_GOLDEN");
    return flag && std::strcmp(flag, "1") == 0;
}

std::string hex(ui::Colour colour) {
    char text[8];
    // The mask limits the number to six digits, so with the hash sign and the terminator the text
    // fills the eight bytes exactly.
    std::snprintf(text, sizeof text, "#%06X", colour & 0xFFFFFF);
    return text;
}

// The reference dimmed to grey, with every differing pixel in full red.
ui::Canvas difference(const ui::Canvas& expected, const ui::Canvas& actual) {
    // The size is that of the actual frame; a pixel beyond the reference counts as different and
    // turns red.
    ui::Canvas diff(actual.width(), actual.height());
    for (int y = 0; y < diff.height(); ++y)
        for (int x = 0; x < diff.width(); ++x) {
            const bool inside = x < expected.width() && y < expected.height();
            if (inside && expected.at(x, y) == actual.at(x, y)) {
                const ui::Colour c = actual.at(x, y);
                // Matching pixels are squeezed into the light range 160 to 223: black gives 160,
                // and white gives 160 + 765 / 12 = 223. Red therefore stands out on any picture.
                const auto grey = static_cast<int>(160 + (((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 12);
                diff.fill({x, y, 1, 1}, ui::rgb(grey, grey, grey));
            } else {
                diff.fill({x, y, 1, 1}, ui::rgb(255, 0, 0));
            }
        }
    return diff;
}

}  // namespace

::testing::AssertionResult matches_golden(const ui::Canvas& frame, const std::string& name) {
    const fs::path reference = images_folder() / (name + ".png");
    const fs::path actual_file = output_folder() / (name + ".actual.png");
    const fs::path diff_file = output_folder() / (name + ".diff.png");
    if (updating()) {
        if (!write_png(reference, frame)) return ::testing::AssertionFailure() << "cannot write " << reference;
        // The pictures of an earlier failure no longer apply to the new reference. A file that
        // isn't there is no error.
        std::error_code ignored;
        fs::remove(actual_file, ignored);
        fs::remove(diff_file, ignored);
        return ::testing::AssertionSuccess() << "wrote " << reference;
    }
    const auto expected = read_png(reference);
    std::ostringstream why;
    if (!expected) {
        why << "no reference image " << reference;
    } else if (expected->width() != frame.width() || expected->height() != frame.height()) {
        why << "the frame is " << frame.width() << " x " << frame.height() << ", the reference " << reference << " "
            << expected->width() << " x " << expected->height();
    } else {
        // The box starts inside out, so the first difference sets all four edges: a single one at
        // (3, 7) gives (3, 7) - (3, 7).
        int count = 0, left = frame.width(), top = frame.height(), right = -1, bottom = -1;
        int first_x = -1, first_y = -1;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                if (expected->at(x, y) == frame.at(x, y)) continue;
                // Rows are scanned from the top and each from the left, so the first difference is
                // the topmost one.
                if (count++ == 0) first_x = x, first_y = y;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        if (count == 0) {
            std::error_code ignored;
            fs::remove(actual_file, ignored);
            fs::remove(diff_file, ignored);
            return ::testing::AssertionSuccess();
        }
        why << count << " pixels differ from " << reference << " within (" << left << ", " << top << ") - (" << right
            << ", " << bottom << "); the first at (" << first_x << ", " << first_y << "): expected "
            << hex(expected->at(first_x, first_y)) << ", got " << hex(frame.at(first_x, first_y));
    }
    std::error_code ignored;
    fs::create_directories(output_folder(), ignored);
    write_png(actual_file, frame);
    // A reference of another size still gets a difference image, but a missing one has nothing to
    // compare with.
    if (expected) write_png(diff_file, difference(*expected, frame));
    why << "\n  actual image:     " << actual_file.string();
    if (expected) why << "\n  difference image: " << diff_file.string() << " (differing pixels in red)";
    why << "\n  to accept the new image: ZAVOLANT_UPDATE_GOLDEN=1 build/tests/zavolant_tests "
           "--gtest_filter='Golden*'";
    return ::testing::AssertionFailure() << why.str();
}

}  // namespace golden
