// Reference images of the screens, composed headless by the real compositor
// from states reached through play. Regenerate them with
//   ZAVOLANT_UPDATE_GOLDEN=1 build/tests/zavolant_tests --gtest_filter='Golden*'
#include "app/ErrorBox.h"
#include "base/Errors.h"
#include "game/GameFixture.h"
#include "game/TForm1Probe.h"
#include "golden/GoldenImage.h"
#include "platform/PinnedFonts.h"

namespace {

const char* const loaf_slots[] = {"pan1", "pan2", "pan3", "pan4", "pan5"};

}  // namespace

TEST(GoldenFonts, TextsUseWineTahomaAndIPAGothic) {
    EXPECT_TRUE(golden::fonts_are_pinned());
}

class GoldenImages : public GameFixture {
protected:
    explicit GoldenImages(base::texts::Language language = base::texts::Language::japanese) : GameFixture(language) {}

    void SetUp() override {
        // Another face draws other pixels: say so instead of a pixel diff.
        ASSERT_TRUE(golden::fonts_are_pinned());
    }

    // The screen matches its reference both as the window shows it, painted
    // piece by piece from what changed, and composed whole.
    bool matches(const std::string& name) {
        loop().paint_changes();
        return golden::matches_golden(loop().frame(), name) && golden::matches_golden(compose(), name);
    }

    // The error box of the one error reported matches its reference.
    bool box_matches(const std::string& name) {
        EXPECT_EQ(errors.size(), 1u);
        if (errors.size() != 1) return false;
        app::ErrorBox box(
            {.caption = form().Caption, .message = base::report_text(errors[0]), .font_family = form().Font.family},
            desktop, clock, form().text());
        return box.open() && golden::matches_golden(box.canvas(), name);
    }

    int visible_loaves() const {
        int count = 0;
        for (const char* name : loaf_slots) count += visible(name);
        return count;
    }

    // Starts a run, catches loaves until the bonus can come, raises the speed
    // to `speed` and catches one more, then plays on until loaves and the
    // bonus item are all in the sky at once. The clock is held at three
    // quarters, as the bonus is rare.
    void fly_with_bonus_on_screen(std::int32_t speed, int stage) {
        fly();
        while (state().speed < 1000 && state().mode == "fly") {
            press_a_loaf();
            tick();
        }
        // One more catch shows the raised speed.
        TForm1Probe::set_speed(game(), std::max(state().speed, speed));
        for (int i = 0; i < 1000 && !press_a_loaf(); ++i) tick();
        for (int i = 0; i < 5000 && state().mode == "fly"; ++i) {
            if (visible("seven") && element("seven").Left() >= 0 && visible_loaves() >= 2 && state().stage == stage)
                return;
            TForm1Probe::set_time(game(), 150, 200);
            tick();
        }
        FAIL() << "no frame with the bonus item and two loaves in stage " << stage << "; mode " << state().mode
               << ", speed " << state().speed << ", stage " << state().stage;
    }

    // Plays a run to its click sign, catching every loaf it can, and opens
    // the result screen.
    void play_to_result(std::int32_t final_km = -1) {
        play_run(every_loaf);
        if (final_km >= 0) TForm1Probe::set_distance(game(), final_km, 0);
        click(200, 200);
        ASSERT_EQ(state().mode, "result");
    }
};

TEST_F(GoldenImages, Title) {
    write_text("files/record", "812\r\n960\r\n");
    start();
    EXPECT_TRUE(matches("title"));
}

TEST_F(GoldenImages, TitleWithFlyUnderThePointer) {
    write_text("files/record", "812\r\n960\r\n");
    start();
    move(150, 300);
    EXPECT_TRUE(matches("title_fly"));
}

TEST_F(GoldenImages, RunOnTheDaySky) {
    ASSERT_NO_FATAL_FAILURE(fly_with_bonus_on_screen(1000, 1));
    EXPECT_TRUE(matches("run_stage1"));
}

TEST_F(GoldenImages, RunInTheNight) {
    ASSERT_NO_FATAL_FAILURE(fly_with_bonus_on_screen(20000, 2));
    EXPECT_TRUE(matches("run_stage2"));
}

TEST_F(GoldenImages, RunInSpace) {
    ASSERT_NO_FATAL_FAILURE(fly_with_bonus_on_screen(200000, 3));
    EXPECT_TRUE(matches("run_stage3"));
}

TEST_F(GoldenImages, StoryLine) {
    write_text("files/record", "12\r\n345\r\n");
    start();
    click(150, 340);
    for (int line = 1; line < 5; ++line) click(200, 200);
    ASSERT_EQ(label("storylabel").Text(), "おねえさん「フランスパンを投げるから30秒くらいで来なさい」");
    EXPECT_TRUE(matches("story"));
}

TEST_F(GoldenImages, ResultWithANewRecord) {
    start();
    // The distance is held, so that the picture does not depend on how the
    // played run's ticks fall.
    ASSERT_NO_FATAL_FAILURE(play_to_result(10767));
    ASSERT_TRUE(visible("newrec"));
    EXPECT_TRUE(matches("result_new_record"));
}

TEST_F(GoldenImages, ResultInTheTaigaBelowTheRecord) {
    write_text("files/record", "9000\r\n90000\r\n");
    start();
    ASSERT_NO_FATAL_FAILURE(play_to_result(5123));
    ASSERT_FALSE(visible("newrec"));
    EXPECT_TRUE(matches("result_rank_d"));
}

TEST_F(GoldenImages, ErrorBox) {
    write_text("files/record", "12\r\nabc\r\n");
    start();
    EXPECT_TRUE(box_matches("error_box"));
}

// The English screens, beside the Japanese ones.
class GoldenImagesInEnglish : public GoldenImages {
protected:
    GoldenImagesInEnglish() : GoldenImages(base::texts::Language::english) {}
};

TEST_F(GoldenImagesInEnglish, Title) {
    write_text("files/record", "812\r\n960\r\n");
    start();
    EXPECT_TRUE(matches("title_en"));
}

TEST_F(GoldenImagesInEnglish, LongestStoryLine) {
    write_text("files/record", "12\r\n345\r\n");
    start();
    click(150, 340);
    for (int line = 1; line < 5; ++line) click(200, 200);
    ASSERT_EQ(label("storylabel").Text(), "Big Sis: I'll throw baguettes. Be here in 30 seconds or so.");
    EXPECT_TRUE(matches("story_en"));
}

TEST_F(GoldenImagesInEnglish, BonusCaught) {
    ASSERT_NO_FATAL_FAILURE(fly_with_bonus_on_screen(1000, 1));
    press(std::max(element("seven").Left(), 0) + 1, element("seven").Top() + 10, Button::right);
    ASSERT_TRUE(visible("bonuslabel"));
    EXPECT_TRUE(matches("bonus_en"));
}

TEST_F(GoldenImagesInEnglish, ResultWithANewRecordAtTheFarthestDistance) {
    start();
    ASSERT_NO_FATAL_FAILURE(play_to_result(2147483647));
    ASSERT_TRUE(visible("newrec"));
    EXPECT_TRUE(matches("result_new_record_en"));
}

TEST_F(GoldenImagesInEnglish, ErrorBox) {
    write_text("files/record", "12\r\nabc\r\n");
    start();
    EXPECT_TRUE(box_matches("error_box_en"));
}
