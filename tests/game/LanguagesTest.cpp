// The game in each of its languages: the texts that the player reads, and
// the layout's rules, which hold for every language.
#include "game/GameFixture.h"
#include "game/TForm1Probe.h"
#include "ui/TextRenderer.h"

using base::texts::Language;

class InEnglish : public EnglishGameFixture {};

TEST_F(InEnglish, TitleStoryRunBonusAndResultAreEnglish) {
    // The first line holds the best distance and the second the top speed, as the two labels below
    // show.
    write_text("files/record", "12\r\n345\r\n");
    start();
    EXPECT_EQ(form().Caption, "Zavolant");
    EXPECT_EQ(label("Com1").Text(), "FLY");
    EXPECT_EQ(label("Com2").Text(), "STORY");
    EXPECT_EQ(label("speedlabel").Text(), "Best distance: 12 km");
    EXPECT_EQ(label("recordlabel").Text(), "Top speed: 345 km/h");
    EXPECT_EQ(label("newrec").Text(), "New Record!");

    click(150, 340);
    const char* lines[] = {
        "Big Sis: Hey.",
        "Flying Machine Robo: Yes?",
        "Big Sis: So, I'm in Paris right now.",
        "Flying Machine Robo: OK.",
        "Big Sis: I'll throw baguettes. Be here in 30 seconds or so.",
        "Flying Machine Robo: Understood.",
    };
    // One click moves the story on by one line, and the click after the sixth line leads back to
    // the title.
    for (const char* line : lines) {
        EXPECT_EQ(label("storylabel").Text(), line);
        click(200, 200);
    }
    EXPECT_EQ(state().mode, "title");

    fly();
    EXPECT_EQ(label("speedlabel").Text(), "Speed: 0 km/h");
    // Time counts in tenths of a second: from 150, the bonus of 3 s adds 30 and leaves 180.
    TForm1Probe::set_time(game(), 150, 200);
    TForm1Probe::makeseven(game());
    // No tick passes after makeseven, so the bonus is pressed where it starts, at the window's
    // left edge.
    press(0, element("seven").Top() + 10, Button::right);
    ASSERT_TRUE(visible("bonuslabel"));
    EXPECT_EQ(label("bonuslabel").Text(), "Time +3 s!");
    EXPECT_EQ(state().time_left, 180);

    // Only the distance beats its record, 5123 against 12, so result() rewrites the first line and
    // 345 stays.
    TForm1Probe::set_distance(game(), 5123, 0);
    TForm1Probe::result(game());
    EXPECT_EQ(label("distancelabel").Text(), "Distance: 5123 km");
    // The records file is the same in either language.
    EXPECT_EQ(read_text("files/record"), "5123\r\n345\r\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(InEnglish, ErrorsAreEnglish) {
    // The second line is no number, so the start itself must report one error that quotes the text
    // as read.
    write_text("files/record", "12\r\nabc\r\n");
    start();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "'abc' is not a valid integer value");
}

class EveryLanguage : public ::testing::WithParamInterface<Language>, public GameFixture {
protected:
    // GoogleTest sets the parameter before it constructs the test, so GetParam() can already
    // choose the language here.
    EveryLanguage() : GameFixture(GetParam()) {}

    // Every visible label lies inside the window, and its text inside the label.
    void expect_nothing_cut_off() {
        // Sees just the labels shown at the moment of the call, so call it again after each change
        // of text or mode. The window is 400 wide and 430 high, and the text is measured in the
        // label's own font.
        for (const ui::Component* component : form().stacking()) {
            const auto* label = dynamic_cast<const ui::Label*>(component);
            if (!label || !label->Visible() || label->Text().empty()) continue;
            const ui::Rect bounds = label->Bounds();
            const ui::TextSize text = form().text().measure(label->Style().font, label->Text());
            EXPECT_GE(bounds.left, 0) << label->Text();
            EXPECT_GE(bounds.top, 0) << label->Text();
            EXPECT_LE(bounds.right(), 400) << label->Text();
            EXPECT_LE(bounds.top + bounds.height, 430) << label->Text();
            EXPECT_LE(text.width, bounds.width) << label->Text();
            EXPECT_LE(text.height, bounds.height) << label->Text();
        }
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::Values(Language::japanese, Language::english),
                         [](const auto& info) {
                             // The language's value is the index into codes, so that table must
                             // keep the order of the enumerators.
                             return std::string(base::texts::codes[static_cast<int>(info.param)]);
                         });

TEST_P(EveryLanguage, TheRecordBadgeFollowsItsLabel) {
    // With both records at 0, a short run is enough to set a new one and show the badge.
    write_text("files/record", "0\r\n0\r\n");
    start();
    play_run(3);
    const auto& speed = element("speedlabel");
    const auto& badge = element("newrec");
    ASSERT_TRUE(visible("newrec"));
    EXPECT_EQ(badge.Top(), speed.Top() - 12);
    // The badge is centred on the label: for a label at 100 of width 200 and a badge of width 60,
    // 100 + 100 - 30 = 170.
    EXPECT_EQ(badge.Left(), speed.Left() + speed.Width() / 2 - badge.Width() / 2);
    click(200, 200);
    ASSERT_EQ(state().mode, "result");
    // The references stay on the same elements, so this reads the badge's new place, now level
    // with the left edge of the distance label.
    EXPECT_EQ(badge.Left(), element("distancelabel").Left());
    EXPECT_EQ(badge.Top(), element("distancelabel").Top() + 12);
}

TEST_P(EveryLanguage, NothingIsCutOffAtTheLargestNumbers) {
    // The largest 32-bit signed number has ten digits, the widest value that these labels have to
    // hold.
    write_text("files/record", "2147483647\r\n2147483647\r\n");
    start();
    expect_nothing_cut_off();
    click(150, 340);
    for (int line = 1; line <= 6; ++line) {
        SCOPED_TRACE(line);
        expect_nothing_cut_off();
        click(200, 200);
    }
    fly();
    // Stays 1000 below the largest int, which leaves room for what a catch adds to the speed while
    // the number keeps its ten digits.
    TForm1Probe::set_speed(game(), 2147483647 - 1000);
    // Tries for a loaf before each tick and stops at the first one pressed, or after 1000 ticks.
    for (int i = 0; i < 1000 && !press_a_loaf(); ++i) tick();
    TForm1Probe::set_time(game(), 150, 200);
    TForm1Probe::makeseven(game());
    press(0, element("seven").Top() + 10, Button::right);
    ASSERT_TRUE(visible("bonuslabel"));
    expect_nothing_cut_off();
    // Each place of the result's text, with the farthest distance.
    for (int km : {1, 1800, 4400, 16000, 2147483647}) {
        SCOPED_TRACE(km);
        TForm1Probe::set_distance(game(), km, 0);
        // The records read at the start are the largest possible, which 1 km could not beat. Set
        // back to 0 before each result, they make every distance a record, so the badge is shown
        // and checked too.
        TForm1Probe::set_best(game(), 0, 0);
        TForm1Probe::result(game());
        ASSERT_TRUE(visible("newrec"));
        expect_nothing_cut_off();
    }
}
