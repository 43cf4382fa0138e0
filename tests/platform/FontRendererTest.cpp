#include <gtest/gtest.h>

#include <string>

#include "support/SystemText.h"

namespace {

ui::TextRenderer& text() {
    return support::system_text();
}

// A line is as high as the platform makes it: the face's Windows ascent and
// descent, which the layout's label heights (13 at 11 pixels) rely on.
TEST(TextRenderer, LineHeightComesFromTheWindowsMetrics) {
    const struct {
        ui::FontRequest font;
        int height;
    } cases[] = {{{"Tahoma", 11, true}, 13}, {{"Tahoma", 11, false}, 13}, {{"Tahoma", 13, true}, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font.height);
        ASSERT_NE(text().font_files(c.font).first.find("tahoma"), std::string::npos);
        EXPECT_EQ(text().measure(c.font, "FLY").height, c.height);
        EXPECT_EQ(text().render(c.font, "FLY").height, c.height);
    }
}

// A path in a message may carry bytes that are not UTF-8 (a Latin-1 folder
// name): each such byte stands for the character of its value.
TEST(TextRenderer, BrokenUtf8BytesStandForThemselves) {
    const ui::FontRequest font{"Tahoma", 12, false};
    const struct {
        const char* broken;
        const char* meant;
    } cases[] = {{"\xE9t\xE9", "\xC3\xA9t\xC3\xA9"}, {"end\xC3", "end\xC3\x83"}, {"x\xE3\x81y", "x\xC3\xA3\xC2\x81y"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meant);
        EXPECT_EQ(text().render(font, c.broken).alpha, text().render(font, c.meant).alpha);
        EXPECT_EQ(text().measure(font, c.broken).width, text().measure(font, c.meant).width);
    }
}

}  // namespace
