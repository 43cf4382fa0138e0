/*
 * Checks the flight itself: its starting state, the clock and gauge, speed and distance, catching
 * loaves and the bonus, up to the tick on which the run ends. Tests start with fly() and then
 * either let tick() run the timers together or set a value through TForm1Probe and call one
 * handler alone for exact arithmetic. One tick() need not move the clock, so tests that count
 * clock ticks watch time_left for a change. The expected figures follow from simple rules that can
 * be recomputed by hand.
 */
#include "game/GameFixture.h"
#include "game/TForm1Probe.h"
#include "support/CarriedPictures.h"

class FlightRun : public GameFixture {
protected:
    // Takes the kind as well, since the sky is a jpg and the rice a bmp. The address is compared,
    // so a match means the very same picture object.
    const media::Picture* carried(media::AssetKind kind, const char* name) {
        return &support::carried_pictures().load(kind, name);
    }
};

TEST_F(FlightRun, FlyStartsARunOnTheDaySky) {
    fly();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(sound.played, (std::vector<std::string>{"se_click"}));
    auto s = state();
    EXPECT_EQ(s.mode, "fly");
    // One clock tick is a tenth of a second: the bonus of 3 seconds adds 30. A run of 200
    // therefore lasts 20 seconds.
    EXPECT_EQ(s.time_left, 200);
    EXPECT_EQ(s.time_max, 200);
    EXPECT_EQ(s.speed, 0);
    EXPECT_EQ(s.fmr_frame, 1);
    EXPECT_EQ(s.fmr_direction, "up");
    EXPECT_EQ(s.stage, 1);
    EXPECT_FALSE(s.result_ready);
    EXPECT_EQ(image("bg").Picture(), carried(media::AssetKind::jpg, "bg1"));
    for (const char* hidden : {"Com1", "Com2", "Comf1", "Comf2", "recordlabel"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    for (const char* shown : {"fmr", "timegauge", "gaugemask", "speedlabel", "bg_obj1", "bg_obj2", "bg_obj3"})
        EXPECT_TRUE(visible(shown)) << shown;
    EXPECT_FALSE(element("Com1").Enabled());
    // In flight the click catcher is the lowest element, so loaves and bonus lying over it get the
    // press first.
    EXPECT_EQ(form().stacking().front()->Name(), "clicklabel");
    EXPECT_EQ(label("speedlabel").Text(), "スピード：0km/h");
    EXPECT_EQ(element("gaugemask").Left(), 400);
    EXPECT_EQ(element("fmr").Top(), 140);
    // Only ranges are checked for the clouds: Left from 0 to 399 and Top from 45 to 218, both ends
    // included.
    for (const char* cloud : {"bg_obj1", "bg_obj2", "bg_obj3"}) {
        EXPECT_GE(element(cloud).Left(), 0);
        EXPECT_LT(element(cloud).Left(), 400);
        EXPECT_GE(element(cloud).Top(), 45);
        EXPECT_LE(element(cloud).Top(), 218);
    }
    EXPECT_EQ(element("bg_obj2").Width(), 105);
}

TEST_F(FlightRun, GaugeEdgeFollowsTheClockWithItsRoundingQuirk) {
    fly();
    // The edge is twice the time left, but some values come out one lower: 199 gives 398, while
    // 118 gives 235 instead of 236 and 53 gives 105 instead of 106. A tidier formula would break
    // these rows. The edge is not capped either, as 230 gives 460 on a scale of 400.
    const std::pair<int, int> cases[] = {{200, 400}, {199, 398}, {118, 235}, {117, 233}, {106, 211}, {105, 209},
                                         {59, 117},  {53, 105},  {52, 104},  {1, 2},     {0, 0},     {230, 460}};
    for (auto [left, edge] : cases) {
        TForm1Probe::set_time(game(), left, 200);
        TForm1Probe::display_time(game());
        EXPECT_EQ(element("gaugemask").Left(), edge) << "time_left " << left;
    }
}

TEST_F(FlightRun, RunWithoutCatchEndsOnTheTwoHundredthClockTick) {
    fly();
    int clock_ticks = 0;
    while (state().mode == "fly") {
        int before = state().time_left;
        tick();
        // Other timers fire in between, so only a changed time_left counts as a clock tick.
        if (state().time_left != before) ++clock_ticks;
    }
    auto s = state();
    EXPECT_EQ(clock_ticks, 200);
    EXPECT_EQ(s.elapsed_ticks, 200);
    EXPECT_EQ(s.time_left, 0);
    EXPECT_EQ(s.mode, "end");
    EXPECT_EQ(element("gaugemask").Left(), 0);
    EXPECT_EQ(sound.played.back(), "se_jet");
    EXPECT_EQ(s.distance_km, 0);
    EXPECT_FALSE(dynamic_cast<ui::Timer&>(*form().FindComponent("timetimer")).Enabled());
    EXPECT_FALSE(dynamic_cast<ui::Timer&>(*form().FindComponent("flytimer")).Enabled());
    // The animation goes on after the clock and the flight have stopped.
    EXPECT_TRUE(dynamic_cast<ui::Timer&>(*form().FindComponent("animetimer")).Enabled());
    // The rice item comes out above the click catcher; no record for speed 0.
    // Spawned at -110, it has already drifted once in the run end's round.
    EXPECT_TRUE(visible("seven"));
    EXPECT_EQ(element("seven").Left(), -110 + 4);
    EXPECT_EQ(image("seven").Picture(), carried(media::AssetKind::bmp, "okome"));
    EXPECT_EQ(form().stacking().back()->Name(), "seven");
    EXPECT_EQ(form().stacking()[form().stacking().size() - 2]->Name(), "clicklabel");
    EXPECT_FALSE(visible("newrec"));
    EXPECT_FALSE(std::filesystem::exists(dir() / "files/record"));
    // The clock never runs on; the rice drifts out on its 128th item tick.
    int item_ticks = 1;
    while (visible("seven")) {
        tick();
        ++item_ticks;
    }
    // After n item ticks the rice stands at -110 + 4n: 398 after 127, still inside the 400 wide
    // sky, and 402 after 128, where it is hidden.
    EXPECT_EQ(item_ticks, 128);
    EXPECT_EQ(element("seven").Left(), 402);
    EXPECT_EQ(state().time_left, 0);
}

TEST_F(FlightRun, FirstCatchGivesOneHundredTwentyToOneHundredTwentyEight) {
    fly();
    while (!press_a_loaf()) tick();
    auto s = state();
    EXPECT_EQ(s.catch_count, 1);
    // The first catch adds 120 and a varying extra of 0 to 8, so the test checks a range.
    EXPECT_GE(s.speed, 120);
    EXPECT_LE(s.speed, 128);
    EXPECT_EQ(label("speedlabel").Text(), "スピード：" + std::to_string(s.speed) + "km/h");
    EXPECT_EQ(sound.played.back(), "se_pan");
    EXPECT_FALSE(visible("pan1"));
    // A caught loaf is disabled as well as hidden.
    EXPECT_FALSE(element("pan1").Enabled());
}

TEST_F(FlightRun, SpeedGrowsWithTheSquareOfTheCatches) {
    fly();
    int catches = 0;
    while (state().mode == "fly") {
        if (press_a_loaf()) {
            ++catches;
            int n = catches;
            auto s = state();
            ASSERT_EQ(s.catch_count, n) << "tick " << s.item_tick << " speed " << s.speed;
            // Catch number n adds 120 * n plus an extra of up to 8, which sums to 60 * n * (n + 1)
            // plus at most 8 * n. After two catches that is 360 to 376, after three 720 to 744.
            EXPECT_GE(s.speed, 60 * n * (n + 1));
            EXPECT_LE(s.speed, 60 * n * (n + 1) + 8 * n);
        }
        tick();
    }
    // Guards against a run with hardly any catches, in which the checks above would prove little.
    EXPECT_GE(catches, 4);
}

TEST_F(FlightRun, DistanceCarriesWholeKilometres) {
    fly();
    struct Case {
        int speed, start_mm, ticks, km, mm;
    };
    // Each tick adds speed * 26 millimetres. At 120 that is 3120, so 320 ticks give 998400 and the
    // next reaches 1001520, which becomes 1 km and 1520 mm. The carry needs more than 1000000, not
    // exactly that much, and is skipped at speed 0.
    const Case cases[] =
        {
            {120, 0, 320, 0, 998400},      {120, 0, 321, 1, 1520},    {100000, 0, 1, 2, 600000},
            {100000, 0, 2, 5, 200000},     {100000, 0, 3, 7, 800000}, {0, 500, 10, 0, 500},
            {1000, 974000, 1, 0, 1000000},  // exactly a kilometre waits
            {1000, 1000000, 1, 1, 26000},   // for the next tick
            {0, 1000000, 1, 0, 1000000},    // which needs some speed
        };
    for (const Case& c : cases) {
        TForm1Probe::set_speed(game(), c.speed);
        TForm1Probe::set_distance(game(), 0, c.start_mm);
        // Calling the handler directly gives exactly the wanted number of steps, with no clock or
        // loaves interfering.
        for (int i = 0; i < c.ticks; ++i) game().flytimerTimer(timer("flytimer"));
        EXPECT_EQ(state().distance_km, c.km) << c.speed << " x " << c.ticks;
        EXPECT_EQ(state().distance_mm, c.mm) << c.speed << " x " << c.ticks;
    }
}

TEST_F(FlightRun, HugeSpeedsStaySaneBeyondThirtyTwoBits) {
    fly();
    // One step is 2000000000 * 26 = 52000000000 mm, already too large for 32 bits. It equals 52000
    // km, which would take the distance past the int maximum, so the total has to stop at
    // 2147483647 while the millimetres stay below one kilometre.
    TForm1Probe::set_speed(game(), 2'000'000'000);
    TForm1Probe::set_distance(game(), 2'147'480'000, 0);
    game().flytimerTimer(timer("flytimer"));
    EXPECT_EQ(state().distance_km, 2'147'483'647);
    EXPECT_GE(state().distance_mm, 0);
    EXPECT_LT(state().distance_mm, 1'000'000);
}

TEST_F(FlightRun, BonusAddsThreeSecondsAndShowsItsMessage) {
    fly();
    TForm1Probe::set_time(game(), 150, 200);
    TForm1Probe::makeseven(game());
    ASSERT_TRUE(visible("seven"));
    const auto& cat = element("seven");
    EXPECT_EQ(cat.Left(), -80);
    EXPECT_EQ(cat.Width(), 95);
    // The bonus spans x from -80 to 14, so a press at the window's left edge just reaches it. The
    // right button counts too.
    press(0, cat.Top() + 10, Button::right);
    EXPECT_EQ(sound.played.back(), "se_seven");
    EXPECT_EQ(state().time_left, 180);
    EXPECT_EQ(state().bonus_ticks, 30);
    EXPECT_TRUE(visible("bonuslabel"));
    EXPECT_EQ(label("bonuslabel").Text(), "残り時間＋3秒！");
    EXPECT_FALSE(visible("seven"));
    // The message goes 30 clock ticks later.
    int clock_ticks = 0;
    while (visible("bonuslabel")) {
        int before = state().time_left;
        tick();
        if (state().time_left != before) ++clock_ticks;
    }
    EXPECT_EQ(clock_ticks, 30);
    // The 30 ticks during which the message shows use up the 30 that were gained: 180 - 30 = 150.
    EXPECT_EQ(state().time_left, 150);
}

TEST_F(FlightRun, BonusAboveTheScaleKeepsTheGaugeFull) {
    fly();
    TForm1Probe::set_time(game(), 190, 200);
    TForm1Probe::makeseven(game());
    press(0, element("seven").Top() + 10);
    // The time may exceed the scale of 200. The gauge then stays full until the clock is back
    // below 200, and 199 gives 398 again.
    EXPECT_EQ(state().time_left, 220);
    while (state().time_left > 201) tick();
    EXPECT_GE(element("gaugemask").Left(), 400);
    while (state().time_left > 199) tick();
    EXPECT_EQ(element("gaugemask").Left(), 398);
}

TEST_F(FlightRun, ElapsedTicksStopAtTenThousand) {
    fly();
    TForm1Probe::set_elapsed(game(), 9999);
    TForm1Probe::set_time(game(), 100, 200);
    while (state().time_left > 97) tick();
    // Three clock ticks pass, from 100 down to 97, but the count stops at 10000 instead of
    // reaching 10002.
    EXPECT_EQ(state().elapsed_ticks, 10000);
}
