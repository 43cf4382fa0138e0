#include "game/GameFixture.h"
#include "game/TForm1Probe.h"
#include "support/CarriedPictures.h"

class Animation : public GameFixture {
protected:
    // Keeps the run going and the sky clear of loaves, so only the scene moves.
    void scene_tick() {
        // Done before every tick, not once, so that whatever a tick does to the time or the loaves
        // is undone before the next.
        TForm1Probe::set_time(game(), 200, 200);
        for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) element(name).SetVisible(false);
        tick();
    }
    const media::Picture* carried(media::AssetKind kind, const std::string& name) {
        // Tests compare this address with the one an image shows, so they ask for the very same
        // picture object, not for equal pixels. That works only while load gives the same object
        // for the same name.
        return &support::carried_pictures().load(kind, name);
    }
};

TEST_F(Animation, RobotBobsBetweenItsBoundsAtSpeedZero) {
    fly();
    // Top grows downwards, so lowest ends as the highest point on the screen.
    int lowest = 1000, highest = -1000, moves = 0, last_top = element("fmr").Top();
    for (int i = 1; i <= 1200; ++i) {
        scene_tick();
        int top = element("fmr").Top();
        if (top != last_top) {
            ++moves;
            EXPECT_EQ(i % 10, 0) << "moved on tick " << i;
            EXPECT_EQ(std::abs(top - last_top), 1);
        }
        last_top = top;
        lowest = std::min(lowest, top);
        highest = std::max(highest, top);
    }
    // One move in ten ticks makes 120 moves of one pixel. From 119 to 161 and back takes 84, so
    // both bounds are reached wherever the robot starts.
    EXPECT_EQ(moves, 120);
    EXPECT_EQ(lowest, 119);
    EXPECT_EQ(highest, 161);
    // Frames cycle 2, 3, 1, ... one per move.
    EXPECT_EQ(state().fmr_frame, 120 % 3 + 1);
    // 120 % 3 + 1 is 1, so the cycle has come round to fmr1.
    EXPECT_EQ(image("fmr").Picture(), carried(media::AssetKind::bmp, "fmr" + std::to_string(state().fmr_frame)));
}

TEST_F(Animation, MovePeriodAndStepFollowTheSpeed) {
    fly();
    struct Case {
        int speed, period, step;
    };
    // The speeds lie on both sides of multiples of 2000, where the values change: each full 2000
    // takes one tick off the period and adds one pixel to the step. So 9999 gives 10 - 4 = 6 and 1
    // + 4 = 5.
    const Case cases[] = {{0, 10, 1}, {1999, 10, 1}, {2000, 9, 2}, {9999, 6, 5}, {10000, 5, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TForm1Probe::set_speed(game(), c.speed);
        // If the robot never moves, moved_on stays -1; -1 % 10 is -1, so the check below fails
        // instead of passing by accident.
        int moved_on = -1, delta = 0;
        for (int i = 0; i < 40 && moved_on < 0; ++i) {
            int before = element("fmr").Top();
            scene_tick();
            if (element("fmr").Top() != before) {
                // The game's own counter is used because it runs on from case to case, while i
                // starts again at 0.
                moved_on = state().anime_tick;
                delta = std::abs(element("fmr").Top() - before);
            }
        }
        EXPECT_EQ(moved_on % c.period, 0);
        EXPECT_EQ(delta, c.step);
        EXPECT_EQ(state().stage, 1);
    }
}

TEST_F(Animation, StagesChangeAboveTenThousandAndAboveOneHundredThousand) {
    fly();
    TForm1Probe::set_speed(game(), 10000);
    scene_tick();
    EXPECT_EQ(state().stage, 1);
    TForm1Probe::set_speed(game(), 10001);
    scene_tick();
    EXPECT_EQ(state().stage, 2);
    EXPECT_EQ(image("bg").Picture(), carried(media::AssetKind::jpg, "bg2"));
    TForm1Probe::set_speed(game(), 100000);
    // A single tick would be enough to change the stage, so fifty at exactly 100000 show that the
    // limit itself still belongs to stage 2.
    for (int i = 0; i < 50; ++i) scene_tick();
    EXPECT_EQ(state().stage, 2);
    EXPECT_FALSE(visible("bg_obj4"));
    TForm1Probe::set_speed(game(), 100001);
    scene_tick();
    EXPECT_EQ(state().stage, 3);
    EXPECT_EQ(image("bg").Picture(), carried(media::AssetKind::jpg, "bg3"));
    ASSERT_TRUE(visible("bg_obj4"));
    EXPECT_EQ(image("bg_obj4").Picture(), carried(media::AssetKind::jpg, "bg3_1"));
    EXPECT_EQ(element("bg_obj4").Left(), 0);
    EXPECT_EQ(element("bg_obj4").Top(), 44);
    EXPECT_EQ(element("bg_obj4").Width(), 400);
    EXPECT_EQ(element("bg_obj4").Height(), 342);
    // The strip advances on every tick divisible by 8, cycling 1..4.
    std::vector<int> frames;
    // Any 40 ticks in a row hold five multiples of 8, hence five changes, the last one to frame 2.
    for (int i = 0; i < 40; ++i) {
        int before = state().bg3_frame;
        scene_tick();
        if (state().bg3_frame != before) {
            EXPECT_EQ(state().anime_tick % 8, 0);
            frames.push_back(state().bg3_frame);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4, 1, 2}));
    EXPECT_EQ(image("bg_obj4").Picture(), carried(media::AssetKind::jpg, "bg3_2"));
}

TEST_F(Animation, CloudsComeFromTheLeftAndLeavePastTheRightEdge) {
    fly();
    const char* const clouds[] = {"bg_obj1", "bg_obj2", "bg_obj3"};
    int came[3] = {-1, -1, -1};  // the tick each cloud came in
    std::vector<std::string> seen;
    for (int i = 0; i < 2000; ++i) {
        bool before[3];
        for (int k = 0; k < 3; ++k) before[k] = visible(clouds[k]);
        scene_tick();
        for (int k = 0; k < 3; ++k) {
            const auto& slot = element(clouds[k]);
            if (!before[k] && slot.Visible()) {
                came[k] = i;
                seen.push_back(std::to_string(i) + " " + clouds[k] + " in at " + std::to_string(slot.Top()));
            } else if (before[k] && !slot.Visible()) {
                seen.push_back(std::to_string(i) + " " + clouds[k] + " out");
            }
            // A pixel a tick at this speed, from just off the left edge.
            if (slot.Visible() && came[k] >= 0) {
                ASSERT_EQ(slot.Left(), -104 + (i - came[k])) << clouds[k] << " tick " << i;
            }
        }
    }
    // One every 30 ticks into a free slot, at a height drawn for the fixture's
    // clock; each leaves once past the right edge, 505 ticks later.
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "14 bg_obj1 out",      "14 bg_obj2 out",         "14 bg_obj3 out",   "29 bg_obj1 in at 179",
                  "59 bg_obj2 in at 68", "89 bg_obj3 in at 131",   "534 bg_obj1 out",  "539 bg_obj1 in at 201",
                  "564 bg_obj2 out",     "569 bg_obj2 in at 90",   "594 bg_obj3 out",  "599 bg_obj3 in at 152",
                  "1044 bg_obj1 out",    "1049 bg_obj1 in at 48",  "1074 bg_obj2 out", "1079 bg_obj2 in at 111",
                  "1104 bg_obj3 out",    "1109 bg_obj3 in at 174", "1554 bg_obj1 out", "1559 bg_obj1 in at 70",
                  "1584 bg_obj2 out",    "1589 bg_obj2 in at 133", "1614 bg_obj3 out", "1619 bg_obj3 in at 195"}));
}

TEST_F(Animation, RobotFliesOffAndTheClickSignWaitsForTheLoaves) {
    fly();
    TForm1Probe::set_speed(game(), 38000);  // step 20: 60 pixels a move
    run_until_mode("end");
    // A loaf still in the sky holds the click sign back.
    element("pan1").SetVisible(true);
    element("pan1").SetLeft(300);
    while (element("fmr").Left() >= 85) tick();
    // The robot is already left of 85, so the loaf is what keeps the result back.
    EXPECT_FALSE(state().result_ready);
    EXPECT_FALSE(visible("click_sign"));
    auto any_loaf = [&] {
        bool any = false;
        for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) any |= visible(name);
        return any;
    };
    // Waits for all five loaves, since others than pan1 may still be in the sky.
    while (any_loaf()) {
        EXPECT_FALSE(visible("click_sign"));
        tick();
    }
    // The animation ticks before the items in a round: it sees the sky clear
    // on the next one.
    EXPECT_FALSE(state().result_ready);
    tick();
    EXPECT_TRUE(state().result_ready);
    EXPECT_TRUE(visible("click_sign"));
    // The robot stops once at -200 or beyond; its frame keeps changing.
    for (int i = 0; i < 200; ++i) tick();
    EXPECT_LE(element("fmr").Left(), -200);
    // The last move starts right of -200 and covers 60 pixels, so from -199 it ends at -259, the
    // furthest possible.
    EXPECT_GT(element("fmr").Left(), -200 - 60);
    int frame = state().fmr_frame, left = element("fmr").Left();
    // Four is no multiple of the three frames, so even a change on every tick cannot end on the
    // frame it began with.
    for (int i = 0; i < 4; ++i) tick();
    EXPECT_EQ(element("fmr").Left(), left);
    EXPECT_NE(state().fmr_frame, frame);
}

// Clouds are opaque rectangles: their ground must be the sky behind them,
// everywhere a cloud can be (tops 45 to 218, any left). The JPEG sky may
// stray by a level or two next to the black band, which no eye sees.
TEST(CloudArt, CloudsCarryTheSkyOfTheirStage) {
    // Compares the three 8-bit channels one by one and allows a difference of 3 in each.
    auto near = [](ui::Colour a, ui::Colour b) {
        for (int shift : {0, 8, 16})
            if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 3) return false;
        return true;
    };
    for (auto [sky, clouds] : {std::pair{"BG1", "BG_OBJ_1"}, std::pair{"BG2", "BG_OBJ_2"}}) {
        // Held as a pointer while the clouds are loaded, so load must leave earlier pictures where
        // they are.
        const auto* background = &support::carried_pictures().load(media::AssetKind::jpg, sky);
        // Rows 45 to 292 run from the highest cloud top to 75 rows below the lowest. ASSERT ends
        // the test at the first bad pixel instead of reporting up to 99200 of them.
        for (int y = 45; y < 218 + 75; ++y)
            for (int x = 0; x < 400; ++x)
                ASSERT_TRUE(near(background->at(x, y), background->at(200, 200))) << sky << " at " << x << "," << y;
        for (int n = 1; n <= 3; ++n) {
            const auto* cloud = &support::carried_pictures().load(media::AssetKind::bmp, clouds + std::to_string(n));
            for (int x = 0; x < cloud->width; ++x) {
                // The top and bottom rows must match the reference pixel exactly; the tolerance is
                // for the sky alone.
                EXPECT_EQ(cloud->at(x, 0), background->at(200, 200)) << clouds << n;
                EXPECT_EQ(cloud->at(x, cloud->height - 1), background->at(200, 200)) << clouds << n;
            }
        }
    }
}
