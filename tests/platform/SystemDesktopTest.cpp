// The desktop as SDL's headless video driver shows it: the usable screen,
// and message boxes at a whole scale.
#include "platform/SystemDesktop.h"

#include "platform/HeadlessVideo.h"
#include "platform/SystemWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

class Desktop : public testing::Test {
protected:
    // Declared before desktop, so it is built first and destroyed last.
    HeadlessVideo video;
    platform::SystemDesktop desktop;
};

TEST_F(Desktop, AMessageBoxShowsEachOfItsPixelsAtItsScale) {
    const ui::Rect usable = desktop.usable_area(nullptr);
    EXPECT_GT(usable.width, 0);
    EXPECT_GT(usable.height, 0);
    for (const int scale : {1, 2}) {
        auto box = desktop.open_message_box("Zavolant", 200, 99, scale, nullptr);
        ASSERT_NE(box, nullptr);
        int width = 0, height = 0;
        // SDL reports the real window, which grows with the scale, while the box's own client size
        // stays unscaled.
        SDL_GetWindowSize(SDL_GetWindowFromID(box->id()), &width, &height);
        EXPECT_EQ(width, 200 * scale);
        EXPECT_EQ(height, 99 * scale);
        EXPECT_EQ(box->client_width(), 200);
        EXPECT_EQ(box->client_height(), 99);
        // Takes the last column and the first row of one box pixel: at scale 2 this is the point
        // 5, 10, which must round down to 2, 5.
        const auto at = box->to_client(2 * scale + scale - 1, 5 * scale);
        EXPECT_EQ(at.x, 2);
        EXPECT_EQ(at.y, 5);
        EXPECT_TRUE(at.inside);
    }
}

}  // namespace
