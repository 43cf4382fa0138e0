/*
 * Plays the story screen through simulated clicks and checks what it shows: six lines, one per
 * click, then the title again. The tests reach the story with a click at (150, 340) and read
 * labels, pictures, state and played sounds through the fixture. One composes a frame and counts
 * the pixels that the line's text changed.
 */
#include "game/GameFixture.h"

#include <set>
#include <string>
#include <vector>

class Story : public GameFixture {};

TEST_F(Story, SixLinesOneClickEachThenBackToTheTitle) {
    write_text("files/record", "12\r\n345\r\n");
    start();
    const media::Picture* title = image("bg").Picture();
    click(150, 340);
    EXPECT_EQ(state().mode, "story");
    EXPECT_TRUE(visible("storylabel"));
    EXPECT_TRUE(visible("click_sign"));
    EXPECT_FALSE(visible("Com1"));
    EXPECT_FALSE(visible("recordlabel"));
    std::vector<std::string> lines;
    for (int i = 0; i < 6; ++i) {
        // Read before the click that replaces it: the sixth pass stores the last line, and its
        // click then leaves the story.
        lines.push_back(label("storylabel").Text());
        // Clicks anywhere advance the story, over the hidden commands too.
        click(150, i % 2 ? 300 : 20);
    }
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 6u) << "each click shows a new line";
    EXPECT_EQ(state().mode, "title");
    EXPECT_FALSE(visible("storylabel"));
    EXPECT_FALSE(visible("click_sign"));
    EXPECT_TRUE(visible("Com1"));
    EXPECT_TRUE(visible("Com2"));
    EXPECT_EQ(image("bg").Picture(), title);
    // Seven sounds: one for the click that opens the story and six for the clicks through it, the
    // last included.
    EXPECT_EQ(sound.played, std::vector<std::string>(7, "se_click"));
    // A second story starts again at its first line.
    click(150, 340);
    EXPECT_EQ(label("storylabel").Text(), lines[0]);
}

// The title reads the records afresh when the story ends.
TEST_F(Story, TheTitleAfterTheStoryShowsTheRecordsFileAsItIsThen) {
    write_text("files/record", "12\r\n345\r\n");
    start();
    click(150, 340);
    // Rewritten while the story is showing, so values kept from the start would still give 345.
    write_text("files/record", "13\r\n346\r\n");
    for (int i = 0; i < 6; ++i) click(200, 200);
    ASSERT_EQ(state().mode, "title");
    EXPECT_EQ(label("recordlabel").Text(), "MAXスピード：346km/h");
}

TEST_F(Story, DoubleClickShowsOneLine) {
    start();
    click(150, 340);
    press(200, 200);
    release(200, 200);
    press(200, 200);
    release(200, 200);
    EXPECT_EQ(state().story_line, 3);
    EXPECT_EQ(label("storylabel").Text(), "フライングマシーンロボ「なんでしょう」");
}

TEST_F(Story, StoryLineComposesWhiteOverTheTitle) {
    start();
    click(150, 340);
    auto frame = compose();
    const media::Picture& title = *image("bg").Picture();
    auto written = [&](int x, int y) {
        ui::Colour c = frame.at(x, y);
        // Text must differ from the title and have its three channels above 128, so bright title
        // pixels and dark glyph edges are not counted.
        return c != title.at(x, y) && (c & 0xFF) > 128 && ((c >> 8) & 0xFF) > 128 && (c >> 16) > 128;
    };
    int all = 0, left_half = 0;
    for (int y = 308; y < 340; ++y)
        for (int x = 0; x < 400; ++x)
            if (written(x, y)) {
                ++all;
                left_half += x < 200;
            }
    EXPECT_GT(all, 100);
    // Centred across the window.
    EXPECT_GT(left_half, all / 3);
    // With 300 text pixels, the left half must hold 101 to 199 of them.
    EXPECT_LT(left_half, all * 2 / 3);
}
