#include "game/GameFixture.h"

class ScreenFlow : public GameFixture {
protected:
    // A full click of a thumb button, which must change nothing at all.
    void thumb_click(int x, int y, Button button) {
        const auto before = state();
        const auto sounds = sound.played.size();
        press(x, y, button);
        release(x, y, button);
        EXPECT_EQ(state().mode, before.mode);
        EXPECT_EQ(state().story_line, before.story_line);
        EXPECT_EQ(state().catch_count, before.catch_count);
        EXPECT_EQ(sound.played.size(), sounds);
    }
};

// A mouse's thumb buttons press, click and hold nothing, on every screen.
TEST_F(ScreenFlow, ThumbButtonsDoNothingOnAnyScreen) {
    start();
    for (Button button : {Button::x1, Button::x2}) {
        SCOPED_TRACE(static_cast<int>(button));
        thumb_click(150, 300, button);
        // A thumb press holds no element: the left click goes where it lands.
        press(150, 300, button);
        click(150, 340);
        ASSERT_EQ(state().mode, "story");
        thumb_click(200, 200, button);
        while (state().mode == "story") click(200, 200);

        click(150, 300);
        int pressed_loaves = 0;
        for (int t = 0; state().mode == "fly"; ++t) {
            // A few times a second, on every loaf in the sky.
            for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) {
                const auto& loaf = element(name);
                if (t % 20 != 0 || !loaf.Visible() || loaf.Left() < 0) continue;
                thumb_click(loaf.Left() + 20, loaf.Top() + 20, button);
                ++pressed_loaves;
            }
            tick();
        }
        EXPECT_GT(pressed_loaves, 50);
        finish_run();
        thumb_click(200, 200, button);
        click(200, 200);
        ASSERT_EQ(state().mode, "result");
        thumb_click(200, 200, button);
        click(200, 200);
        ASSERT_EQ(state().mode, "title");
    }
}
