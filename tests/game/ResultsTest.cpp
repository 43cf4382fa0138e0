/*
 * Checks what follows a finished run: the rank picture, labels and record badge of the result
 * screen, the way back to the title, and the records file. Most tests play a run, click from mode
 * "end" to "result" and on to "title", then compare state(), the screen elements, the errors list
 * and the files under dir(). TForm1Probe sets values that play would reach too slowly or not
 * exactly. Several tests damage a file between two clicks, which shows what has already changed
 * when a step fails and whether a later click recovers.
 */
#include "game/GameFixture.h"
#include "game/TForm1Probe.h"
#include "support/CarriedPictures.h"

#include <filesystem>

class Results : public GameFixture {
protected:
    // Returns an address because the tests compare picture identity, not pixels. This relies on
    // load() handing out the same object for the same name on each call.
    const media::Picture* carried(const std::string& name) {
        return &support::carried_pictures().load(media::AssetKind::jpg, name);
    }
};

TEST_F(Results, RankPictureAndTextPlaceFollowTheKilometres) {
    start();
    struct Case {
        int km;
        const char* rank;
        int left, top;
    };
    // The rows come in pairs, the first and last kilometre of each rank, so moving a limit by one
    // breaks a row. rank_bb is a window of ten kilometres inside rank_b: 7769 gives rank_b, 7770
    // to 7779 give rank_bb, 7780 gives rank_b again. The last row is the largest 32-bit int.
    const Case cases[] = {
        {0, "rank_h", 18, 30},     {99, "rank_h", 18, 30},     {100, "rank_g", 18, 30},
        {1799, "rank_g", 18, 30},  {1800, "rank_f", 12, 32},   {2499, "rank_f", 12, 32},
        {2500, "rank_e", 18, 30},  {4399, "rank_e", 18, 30},   {4400, "rank_d", 95, 375},
        {5999, "rank_d", 95, 375}, {6000, "rank_c", 18, 30},   {7199, "rank_c", 18, 30},
        {7200, "rank_b", 18, 30},  {7769, "rank_b", 18, 30},   {7770, "rank_bb", 18, 30},
        {7779, "rank_bb", 18, 30}, {7780, "rank_b", 18, 30},   {8399, "rank_b", 18, 30},
        {8400, "rank_a", 18, 30},  {9499, "rank_a", 18, 30},   {9500, "rank_s", 18, 30},
        {15999, "rank_s", 18, 30}, {16000, "rank_ss", 18, 21}, {2147483647, "rank_ss", 18, 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.km);
        TForm1Probe::set_distance(game(), c.km, 0);
        // With the best distance at the int maximum no case can beat it, and even the last row
        // only ties, so no record handling mixes into the check.
        TForm1Probe::set_best(game(), 2147483647, 0);
        TForm1Probe::result(game());
        EXPECT_EQ(image("bg").Picture(), carried(c.rank));
        EXPECT_EQ(element("distancelabel").Left(), c.left);
        EXPECT_EQ(element("distancelabel").Top(), c.top);
        EXPECT_EQ(label("distancelabel").Text(), "到達距離：" + std::to_string(c.km) + "キロメートル");
        EXPECT_TRUE(visible("distancelabel"));
        EXPECT_EQ(state().mode, "result");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(Results, RunWithoutCatchGivesRankHAndTheRiceStaysMotionless) {
    start();
    play_run(0);
    // The click below is meant to open the result, so the test stops here if the run's end has not
    // finished.
    ASSERT_TRUE(state().result_ready);
    click(200, 200);
    EXPECT_EQ(state().mode, "result");
    EXPECT_EQ(sound.played.back(), "se_click");
    EXPECT_EQ(image("bg").Picture(), carried("rank_h"));
    EXPECT_EQ(label("distancelabel").Text(), "到達距離：0キロメートル");
    for (const char* hidden : {"click_sign", "speedlabel", "timegauge", "gaugemask", "newrec", "fmr", "bg_obj1",
                               "bg_obj2", "bg_obj3", "bg_obj4"})
        EXPECT_FALSE(visible(hidden)) << hidden;
    // The cast to a reference throws std::bad_cast when the component is no timer, so a changed
    // type fails the test instead of passing unnoticed.
    for (const char* timer : {"flytimer", "timetimer", "itemtimer", "animetimer"})
        EXPECT_FALSE(dynamic_cast<ui::Timer&>(*form().FindComponent(timer)).Enabled()) << timer;
    // Zero distance and zero speed beat nothing, so a run without a catch must not create the
    // file.
    EXPECT_FALSE(std::filesystem::exists(dir() / "files/record"));
}

TEST_F(Results, LeftoverRiceStaysAboveTheClickCatcherThroughTitleAndStory) {
    start();
    click(150, 300);
    run_until_mode("end");
    // Open the result while the rice is still drifting: hurry the robot and
    // the loaves out of the sky.
    element("fmr").SetLeft(-300);
    for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) element(name).SetVisible(false);
    // Moving the elements does not set result_ready by itself; the game notices the empty sky on a
    // tick.
    tick();
    ASSERT_TRUE(state().result_ready);
    ASSERT_TRUE(visible("seven"));
    click(200, 420);
    ASSERT_EQ(state().mode, "result");
    const int left = element("seven").Left();
    // The rice drifts during the run's end, so an unchanged Left after 50 ticks shows that the
    // result screen has stopped it.
    ticks(50);
    EXPECT_EQ(element("seven").Left(), left);
    // Clicking the rice changes its picture and returns nowhere.
    int x = std::max(left, 0) + 1, y = element("seven").Top() + 20;
    // The rice may still be partly left of the window. Taking at least 0 before adding 1 keeps the
    // click inside: a Left of -50 gives x = 1.
    click(x, y);
    EXPECT_EQ(state().mode, "result");
    EXPECT_EQ(image("seven").Picture(), &support::carried_pictures().load(media::AssetKind::bmp, "okome_y"));
    click(200, 420);
    EXPECT_EQ(state().mode, "title");
    EXPECT_TRUE(visible("seven"));
    click(200, 20);
    EXPECT_EQ(state().mode, "title");
    click(150, 340);
    EXPECT_EQ(state().mode, "story");
    // The stacking list runs from bottom to top, so back() is the topmost element. In the story
    // the click catcher lies over the rice and receives the clicks.
    EXPECT_EQ(form().stacking().back()->Name(), "clicklabel");
}

TEST_F(Results, RecordsAreWrittenAtRunEndAndResultAndShownOnTheTitle) {
    // The first line holds the best distance, the second the best speed. Starting both at zero
    // makes the run below beat both.
    write_text("files/record", "0\r\n0\r\n");
    start();
    play_run(3);
    // This is a copy, so the run's figures stay available after the later clicks have changed the
    // game.
    const auto s = state();
    // Three catches give at least 60 * 3 * 4 = 720 km/h.
    ASSERT_GE(s.speed, 720);
    // The best speed was saved at the run end, the badge centred over the speed.
    EXPECT_EQ(read_text("files/record"), "0\r\n" + std::to_string(s.speed) + "\r\n");
    EXPECT_TRUE(visible("newrec"));
    const auto& speed = element("speedlabel");
    const auto& badge = element("newrec");
    EXPECT_EQ(badge.Top(), 388);
    // Integer halves are used on both sides. With a label at 100, 81 wide, and a badge 30 wide
    // this gives 100 + 40 - 15 = 125.
    EXPECT_EQ(badge.Left(), speed.Left() + speed.Width() / 2 - badge.Width() / 2);
    click(200, 200);
    ASSERT_EQ(state().mode, "result");
    ASSERT_GT(s.distance_km, 0);
    // The distance joins the file only when the result opens; until then its line stayed 0 beside
    // the new speed.
    EXPECT_EQ(read_text("files/record"), std::to_string(s.distance_km) + "\r\n" + std::to_string(s.speed) + "\r\n");
    EXPECT_TRUE(visible("newrec"));
    EXPECT_EQ(element("newrec").Left(), 18);
    EXPECT_EQ(element("newrec").Top(), 42);
    click(200, 200);
    EXPECT_EQ(state().mode, "title");
    // The title reuses speedlabel for the best distance, while recordlabel shows the best speed.
    EXPECT_EQ(label("speedlabel").Text(), "最高到達距離：" + std::to_string(s.distance_km) + "キロメートル");
    EXPECT_EQ(label("recordlabel").Text(), "MAXスピード：" + std::to_string(s.speed) + "km/h");
    EXPECT_FALSE(visible("newrec"));
    EXPECT_FALSE(visible("distancelabel"));
    EXPECT_FALSE(visible("fmr"));
    EXPECT_EQ(element("fmr").Left(), 132);
    EXPECT_EQ(element("fmr").Top(), 160);
    EXPECT_EQ(image("bg").Picture(), carried("title"));
    // The commands lie above the click catcher, which lies above the rest.
    auto& stack = form().stacking();
    std::vector<std::string> top;
    // The last five entries are the five topmost elements, listed from lower to higher. The
    // unsigned subtraction needs a list of at least five.
    for (std::size_t i = stack.size() - 5; i < stack.size(); ++i) top.push_back(stack[i]->Name());
    EXPECT_EQ(top, (std::vector<std::string>{"clicklabel", "Comf1", "Comf2", "Com1", "Com2"}));
    // A click outside the commands does nothing; FLY still works.
    const std::size_t plays = sound.played.size();
    click(20, 20);
    // An unchanged count of sounds shows that the click was ignored, which the mode alone would
    // not prove.
    EXPECT_EQ(sound.played.size(), plays);
    click(150, 300);
    EXPECT_EQ(state().mode, "fly");
    EXPECT_EQ(element("fmr").Top(), 160);
}

TEST_F(Results, TiesAreNoRecords) {
    start();
    play_run(1);
    const auto s = state();
    write_text("files/record", std::to_string(s.distance_km) + "\r\n" + std::to_string(s.speed) + "\r\n");
    // The file and the values in memory are set to the run's own figures, so both comparisons are
    // ties. A record has to be strictly greater, and neither badge nor file may change.
    TForm1Probe::set_best(game(), s.distance_km, s.speed);
    click(200, 200);
    EXPECT_FALSE(visible("newrec"));
    EXPECT_EQ(read_text("files/record"), std::to_string(s.distance_km) + "\r\n" + std::to_string(s.speed) + "\r\n");
}

TEST_F(Results, DamagedRecordsFileLeavesTheResultScreenWithCommands) {
    start();
    play_run(0);
    click(200, 200);
    ASSERT_EQ(state().mode, "result");
    // With one line only, the distance can be read but the speed at index 1 cannot.
    write_text("files/record", "812\r\n");
    click(200, 200);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "リストのインデックスが範囲を超えています (1)");
    EXPECT_EQ(state().mode, "result");
    // The distance is stored before the second line is looked up, so 812 stays although the read
    // fails. By then Com1 is showing too, but the mode and the background have not changed yet.
    EXPECT_EQ(state().best_distance, 812);
    EXPECT_TRUE(visible("Com1"));
    EXPECT_FALSE(visible("recordlabel"));
    EXPECT_EQ(image("bg").Picture(), carried("rank_h"));
    // A click elsewhere repeats the return and fails the same way; once the
    // file is mended it succeeds.
    click(20, 20);
    EXPECT_EQ(errors.size(), 2u);
    write_text("files/record", "812\n960");
    click(20, 20);
    EXPECT_EQ(state().mode, "title");
    EXPECT_EQ(label("recordlabel").Text(), "MAXスピード：960km/h");
}

TEST_F(Results, RecordsFileReadingAndItsFailures) {
    struct Case {
        const char* content;
        const char* error;  // empty: none
        int distance, speed;
    };
    // CRLF, LF and CR all end a line, and lines after the second are ignored. Leading spaces, a
    // sign and hexadecimal are accepted: $1F is 1 * 16 + 15 = 31 and 0x10 is 16. A trailing space,
    // a blank line or a value above 2147483647 is an error. A failure in the first line leaves 3
    // and 7 alone; one in the second has already replaced the distance.
    const Case cases[] = {
        {"812\r\n960\r\n", "", 812, 960},
        {"812\n960", "", 812, 960},
        {"812\r960\r", "", 812, 960},
        {"  -5\r\n$1F\r\nignored\r\n", "", -5, 31},
        {"0x10\r\n+7\r\n", "", 16, 7},
        {"812\r\n", "リストのインデックスが範囲を超えています (1)", 812, 7},
        {"", "リストのインデックスが範囲を超えています (0)", 3, 7},
        {"12 \r\n4\r\n", "'12 ' は有効な整数値ではありません", 3, 7},
        {"12\r\n\r\n", "'' は有効な整数値ではありません", 12, 7},
        {"2147483648\r\n1\r\n", "'2147483648' は有効な整数値ではありません", 3, 7},
    };
    write_text("files/record", "3\r\n7\r\n");
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // Resetting to 3 and 7 tells a value that was left alone from one that was read, and
        // removes what the previous row stored.
        TForm1Probe::set_best(game(), 3, 7);
        write_text("files/record", c.content);
        errors.clear();
        // The story's end shows the records again.
        click(150, 340);
        for (int i = 0; i < 6; ++i) click(200, 200);
        // This holds for the failing rows too. At the story's end the mode is already "title" when
        // the read fails, unlike the return from the result, which stays in "result".
        EXPECT_EQ(state().mode, "title");
        EXPECT_EQ(state().best_distance, c.distance);
        EXPECT_EQ(state().best_speed, c.speed);
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0], c.error);
            EXPECT_FALSE(visible("recordlabel"));
        } else {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(label("recordlabel").Text(), "MAXスピード：" + std::to_string(c.speed) + "km/h");
        }
    }
}

TEST_F(Results, UnwritableRecordsFileKeepsItsContentAndTheResultRetries) {
    write_text("files/record", "0\r\n0\r\n");
    start();
    // Without further options the call replaces the permissions, leaving read access only.
    std::filesystem::permissions(dir() / "files/record", std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::group_read |
                                                             std::filesystem::perms::others_read);
    play_run(2);
    ASSERT_EQ(errors.size(), 1u);
    // make_preferred turns the slash into the platform's separator, and the search accepts
    // whatever directory stands before the relative path.
    EXPECT_NE(errors[0].find(std::filesystem::path("files/record").make_preferred().string() + "\" を作成できません。"),
              std::string::npos);
    EXPECT_EQ(read_text("files/record"), "0\r\n0\r\n");
    // The badge and the best speed in memory are updated even though the save failed.
    EXPECT_TRUE(visible("newrec"));
    EXPECT_GT(state().best_speed, 0);
    click(200, 200);
    ASSERT_GT(state().distance_km, 0);
    // The result could not save: the mode stays "end", the next click retries.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(state().mode, "end");
    click(200, 200);
    EXPECT_EQ(state().mode, "result");
    // The file is still read-only and unchanged, yet the second click reports nothing new and
    // opens the result, so one failed save does not block the way for good.
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(read_text("files/record"), "0\r\n0\r\n");
    // A failed save must not leave a temporary file behind.
    for (const auto& entry : std::filesystem::directory_iterator(dir() / "files"))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(Results, MissingRankPictureLeavesTheModeEndForARetry) {
    start();
    play_run(0);
    // A picture in the files folder takes precedence over the carried one, so unreadable content
    // here makes the result fail while loading its background.
    write_text("files/rank_h.jpg", "broken");
    click(200, 200);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(state().mode, "end");
    // The failure comes after fmr is hidden but before the distance is shown and the mode changes.
    EXPECT_FALSE(visible("distancelabel"));
    EXPECT_FALSE(visible("fmr"));
    // Once the file is gone the carried picture is used again, and the same click succeeds.
    std::filesystem::remove(dir() / "files/rank_h.jpg");
    click(200, 200);
    EXPECT_EQ(state().mode, "result");
}

TEST_F(Results, LeftoverBonusCarriesIntoTheNextRunAndStillGivesThreeSeconds) {
    start();
    click(150, 300);
    run_until_mode("end");
    // The bonus shares the element "seven" with the rice, so from here on that element is a bonus
    // left over from the ended run.
    TForm1Probe::makeseven(game());
    element("fmr").SetLeft(-300);
    for (const char* name : {"pan1", "pan2", "pan3", "pan4", "pan5"}) element(name).SetVisible(false);
    tick();
    click(200, 420);
    click(200, 420);
    ASSERT_EQ(state().mode, "title");
    const int left = element("seven").Left();
    ASSERT_TRUE(visible("seven"));
    click(150, 300);
    // The new run moves it on at one pixel a tick; it is still a bonus.
    tick();
    EXPECT_EQ(element("seven").Left(), left + 1);
    // Read after the tick, because the clock may just have moved and the gain of 30 is measured
    // from here.
    const int time_left = state().time_left;
    // A middle press counts as well. The x is kept inside the window in case the bonus still hangs
    // over the left edge.
    press(std::max(left + 1, 0) + 2, element("seven").Top() + 10, Button::middle);
    EXPECT_EQ(state().time_left, time_left + 30);
    EXPECT_EQ(state().bonus_ticks, 30);
    EXPECT_EQ(sound.played.back(), "se_seven");
}
