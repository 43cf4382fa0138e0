/*
 * Plays the loaves and the bonus tick by tick and checks when they appear, how far they drift,
 * when they leave and which presses catch them. The tests start with fly(), then let the game tick
 * or set speed, time and places themselves to reach a state at once. Spawns are judged by
 * item_tick, which counts on through the run, so a spawn falls on a multiple of the period and not
 * a period after the last catch.
 */
#include "game/GameFixture.h"
#include "game/TForm1Probe.h"
#include "support/CarriedPictures.h"

class Items : public GameFixture {
protected:
    // A visible slot adds 1, so the count runs from 0 to 5, and a rise across one tick means that
    // a loaf came.
    int visible_loaves() {
        int count = 0;
        for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) count += visible(name);
        return count;
    }
};

TEST_F(Items, LoavesComeEveryThirtyTicksAtSpeedZero) {
    fly();
    const char* slots[] = {"pan1", "pan2", "pan3", "pan4", "pan5"};
    for (int i = 0; i < 5; ++i) {
        // 29 ticks without a loaf and one more with it make the period of 30, so the five come on
        // item ticks 30, 60, 90, 120 and 150.
        ticks(29);
        EXPECT_FALSE(visible(slots[i])) << slots[i];
        tick();
        ASSERT_TRUE(visible(slots[i])) << slots[i];
        // A loaf starts one width left of the window and already drifts in the tick that spawns
        // it: -80 + 1 = -79.
        EXPECT_EQ(element(slots[i]).Left(), -79);
        EXPECT_EQ(element(slots[i]).Width(), 80);
        EXPECT_EQ(element(slots[i]).Height(), 45);
        EXPECT_GE(element(slots[i]).Top(), 44);
        EXPECT_LE(element(slots[i]).Top(), 340);
        EXPECT_TRUE(element(slots[i]).Enabled());
        EXPECT_EQ(form().stacking().back()->Name(), slots[i]);
    }
    EXPECT_EQ(state().item_tick, 150);
    // All five in flight: the spawn ticks from 180 on find no slot; pan1 leaves
    // on tick 510 after that tick's spawn test, so the next loaf comes at 540.
    ticks(509 - 150);
    // After its spawn on tick 30, pan1 has drifted 479 more ticks by tick 509: -79 + 479 = 400,
    // the last place where it is still shown.
    EXPECT_EQ(element("pan1").Left(), 400);
    EXPECT_EQ(visible_loaves(), 5);
    tick();
    EXPECT_EQ(state().item_tick, 510);
    EXPECT_FALSE(visible("pan1"));
    EXPECT_FALSE(element("pan1").Enabled());
    EXPECT_EQ(element("pan1").Left(), 401);
    ticks(29);
    EXPECT_FALSE(visible("pan1"));
    tick();
    EXPECT_TRUE(visible("pan1"));
    EXPECT_EQ(element("pan1").Left(), -79);
}

TEST_F(Items, LoafStepAndSpawnPeriodFollowTheSpeed) {
    fly();
    struct Case {
        int speed, step, period;
    };
    // The step fits 1 + speed / 300, at most 6, and the period 30 - speed / 1000, at least 8, both
    // in whole numbers: 899 gives 1 + 2 = 3, 900 gives 1 + 3 = 4, and 21999 gives 30 - 21 = 9.
    const Case cases[] = {{0, 1, 30},    {299, 1, 30},  {300, 2, 30},  {899, 3, 30},  {900, 4, 30},  {1000, 4, 29},
                          {1200, 5, 29}, {1500, 6, 29}, {2000, 6, 28}, {21999, 6, 9}, {22000, 6, 8}, {500000, 6, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        TForm1Probe::set_speed(game(), c.speed);
        // Wait for a spawn, then measure one drift step of the new loaf.
        int spawned_at = -1;
        for (int i = 0; i < 100 && spawned_at < 0; ++i) {
            int before = visible_loaves();
            tick();
            if (visible_loaves() > before) spawned_at = state().item_tick;
        }
        ASSERT_GE(spawned_at, 0);
        EXPECT_EQ(spawned_at % c.period, 0);
        const ui::Element* newest = form().stacking().back();
        // From speed 1000 on, the bonus can come in the same tick and lie on top of the new loaf,
        // which is then second from the top.
        if (newest->Name() == "seven") newest = form().stacking()[form().stacking().size() - 2];
        EXPECT_EQ(newest->Left(), -80 + c.step);
        // Clear the sky for the next case.
        for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) element(name).SetVisible(false);
    }
}

TEST_F(Items, BonusStepGrowsWithSpeedAndRunTime) {
    fly();
    struct Case {
        int speed, elapsed, step;
    };
    // The step fits 1 + speed / 3200 + elapsed / 60 in whole numbers: 6400 and 119 give 1 + 2 + 1
    // = 4, and 10000 alone gives 1 + 166 = 167.
    const Case cases[] = {{0, 0, 1},      {3199, 59, 1}, {3200, 0, 2},   {0, 60, 2},
                          {6400, 119, 4}, {0, 200, 4},   {0, 10000, 167}};
    for (const Case& c : cases) {
        TForm1Probe::set_speed(game(), c.speed);
        TForm1Probe::set_elapsed(game(), c.elapsed);
        element("seven").SetVisible(true);
        element("seven").SetLeft(0);
        // Calling the handler directly gives exactly one drift step from the speed and elapsed
        // time just set.
        game().itemtimerTimer(timer("itemtimer"));
        EXPECT_EQ(element("seven").Left(), c.step) << c.speed << ", " << c.elapsed;
    }
    // At 400 it stays, past it it goes.
    element("seven").SetLeft(400 - 167);
    // The last case still holds: 233 + 167 = 400 stays visible, and the next call reaches 567 and
    // hides it.
    game().itemtimerTimer(timer("itemtimer"));
    EXPECT_TRUE(visible("seven"));
    game().itemtimerTimer(timer("itemtimer"));
    EXPECT_FALSE(visible("seven"));
    EXPECT_FALSE(element("seven").Enabled());
}

TEST_F(Items, NoBonusBelowOneThousandNorWhileTheItemIsOut) {
    fly();
    TForm1Probe::set_speed(game(), 999);
    for (int i = 0; i < 3000; ++i) {
        tick();
        ASSERT_FALSE(visible("seven")) << "tick " << i;
        // Emptying the sky keeps the slots free for later spawn ticks, and refilling the time
        // keeps the run going through all the ticks.
        for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) element(name).SetVisible(false);
        TForm1Probe::set_time(game(), 200, 200);
    }
    TForm1Probe::set_speed(game(), 1000);
    int spawns = 0;
    // The draws depend on the clock, so a change to the length of this loop or the one before it
    // can change the number of spawns expected below.
    for (int i = 0; i < 6000; ++i) {
        bool before = visible("seven");
        tick();
        if (!before && visible("seven")) {
            ++spawns;
            // Pictures are compared by address: the element must show the very object that the
            // carried pictures hand out for this name.
            EXPECT_EQ(image("seven").Picture(), &support::carried_pictures().load(media::AssetKind::bmp, "seven"));
            EXPECT_EQ(state().item_tick % 29, 0);
            EXPECT_GE(element("seven").Top(), 44);
            EXPECT_LE(element("seven").Top(), 315);
        }
        for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) element(name).SetVisible(false);
        TForm1Probe::set_time(game(), 200, 200);
    }
    // One chance in twenty on each spawn tick while the item is away: three
    // for the fixture's clock and seed.
    EXPECT_EQ(spawns, 3);
}

TEST_F(Items, PressesOutsideTheRunCatchNothing) {
    fly();
    while (visible_loaves() == 0) tick();
    finish_run();
    ASSERT_EQ(state().mode, "end");
    // The click catcher lies above everything but the rice now.
    element("pan1").SetVisible(true);
    element("pan1").SetEnabled(true);
    element("pan1").SetLeft(100);
    const int speed = state().speed;
    press(110, element("pan1").Top() + 5, Button::right);
    EXPECT_EQ(state().speed, speed);
    EXPECT_TRUE(visible("pan1"));
}

TEST_F(Items, DoubleClickOnTwoOverlappingLoavesCatchesBoth) {
    fly();
    ticks(60);
    ASSERT_TRUE(visible("pan1"));
    ASSERT_TRUE(visible("pan2"));
    // At 80 by 45, pan1 spans 100 to 180 across and 100 to 145 down, pan2 110 to 190 and 105 to
    // 150, so (120, 110) is on both. The later pan2 lies on top and goes first, which uncovers
    // pan1 for the second press.
    element("pan1").SetLeft(100);
    element("pan1").SetTop(100);
    element("pan2").SetLeft(110);
    element("pan2").SetTop(105);
    press(120, 110);
    release(120, 110);
    EXPECT_FALSE(visible("pan2"));
    EXPECT_TRUE(visible("pan1"));
    press(120, 110);
    release(120, 110);
    EXPECT_FALSE(visible("pan1"));
    EXPECT_EQ(state().catch_count, 2);
    EXPECT_EQ(sound.played.back(), "se_pan");
}

TEST_F(Items, RiceChangesItsPictureInEveryModeAndNothingElse) {
    fly();
    run_until_mode("end");
    ASSERT_TRUE(visible("seven"));
    const auto& rice = element("seven");
    const int plays = static_cast<int>(sound.played.size());
    const auto before = state();
    // The sack may still be partly left of the window, so the press is held to column 1 or beyond.
    int x = std::max(rice.Left(), 0) + 1, y = rice.Top() + 50;
    press(x, y);
    release(x, y);
    EXPECT_EQ(image("seven").Picture(), &support::carried_pictures().load(media::AssetKind::bmp, "okome_y"));
    EXPECT_EQ(static_cast<int>(sound.played.size()), plays);
    EXPECT_TRUE(visible("seven"));
    EXPECT_EQ(state().time_left, before.time_left);
    EXPECT_EQ(state().mode, "end");
}
