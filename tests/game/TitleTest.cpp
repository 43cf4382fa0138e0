/*
 * Checks the title screen: start-up with and without its files, the two commands, their highlight
 * under the pointer, and the composed frame. Tests prepare or remove files in the fixture's folder
 * before `start()`, since sounds and records are loaded there, then send pointer events and read
 * the resulting state, labels, sounds and errors. Pictures are mostly compared by address, which
 * tells whether an image shows the same picture object as before.
 */
#include "base/Errors.h"
#include "game/GameFixture.h"

#include <cerrno>
#include <filesystem>

class TitleScreen : public GameFixture {};

// No record file is written here, so its absence must give zeros and no error.
TEST_F(TitleScreen, AFirstStartShowsTheTitleWithZeroRecordsAndPlaysNothing) {
    start();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(state().mode, "title");
    EXPECT_EQ(form().Caption, "Zavolant");
    EXPECT_TRUE(visible("Com1"));
    EXPECT_TRUE(visible("Com2"));
    EXPECT_EQ(label("speedlabel").Text(), "最高到達距離：0キロメートル");
    EXPECT_EQ(label("recordlabel").Text(), "MAXスピード：0km/h");
    EXPECT_TRUE(sound.played.empty());
}

// One click on or near a command plate. The name also becomes part of the test's name, so it must
// be unique and hold only letters and digits.
struct CommandClick {
    const char* name;
    int x, y;
    const char* mode;  // what the click leads to
};

// GoogleTest finds this by the argument's type and prints the name instead of the struct's raw
// bytes.
void PrintTo(const CommandClick& c, std::ostream* out) {
    *out << c.name;
}

// GameFixture is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class TitleCommands : public GameFixture, public testing::WithParamInterface<CommandClick> {};

// FLY's plate spans (142, 293) to (257, 319), STORY's (142, 332) to (257, 358).
TEST_P(TitleCommands, StartWhatTheyNameOnlyFromTheirPlates) {
    start();
    click(GetParam().x, GetParam().y);
    EXPECT_EQ(state().mode, GetParam().mode);
}

// Plate edges belong to the plate: x 142 and 257 start a command, 141 and 258 do not. At x 200, y
// 292 lies just above FLY, 325 in the gap between 319 and 332, and 359 just below STORY.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TitleCommands,
    testing::Values(CommandClick{"FlyMiddle", 200, 306, "fly"}, CommandClick{"FlyTopLeft", 142, 293, "fly"},
                    CommandClick{"FlyBottomRight", 257, 319, "fly"}, CommandClick{"LeftOfFly", 141, 306, "title"},
                    CommandClick{"RightOfFly", 258, 306, "title"}, CommandClick{"AboveFly", 200, 292, "title"},
                    CommandClick{"BetweenThePlates", 200, 325, "title"},
                    CommandClick{"StoryTopLeft", 142, 332, "story"},
                    CommandClick{"StoryBottomRight", 257, 358, "story"}, CommandClick{"BelowStory", 200, 359, "title"}),
    [](const testing::TestParamInfo<CommandClick>& info) { return std::string(info.param.name); });

TEST_F(TitleScreen, ComponentsAreFoundWithoutRegardToCase) {
    start();
    EXPECT_EQ(form().FindComponent("PAN1"), &element("pan1"));
    EXPECT_EQ(form().FindComponent("comf1"), &element("Comf1"));
    EXPECT_NE(form().FindComponent("ItemTimer"), nullptr);
    EXPECT_EQ(form().FindComponent("pan6"), nullptr);
}

TEST_F(TitleScreen, RecordsFileIsReadAtStartUp) {
    // The first line is the farthest distance, the second the top speed.
    write_text("files/record", "812\r\n960\r\n");
    start();
    EXPECT_EQ(label("speedlabel").Text(), "最高到達距離：812キロメートル");
    EXPECT_EQ(label("recordlabel").Text(), "MAXスピード：960km/h");
}

TEST_F(TitleScreen, MissingSoundStopsLoadingAndHidesRecords) {
    // The record file written next is valid, so the zero and the hidden labels below show that
    // loading stopped before the records were used.
    std::filesystem::remove(dir() / "files/se_seven.wav");
    write_text("files/record", "5\r\n6\r\n");
    start();
    ASSERT_EQ(errors.size(), 1u);
    // The message holds the full normalised path, so the expected one is built the same way.
    const std::string path = std::filesystem::absolute(dir() / "files/se_seven.wav").lexically_normal().string();
    EXPECT_EQ(errors[0], "ファイル \"" + path + "\" は開けません。" + base::system_error_text(ENOENT));
    // The error text has no final full stop of its own; the report adds it.
    EXPECT_EQ(base::report_text(errors[0]), errors[0] + ".");
    EXPECT_EQ(state().mode, "title");
    EXPECT_EQ(state().best_distance, 0);
    EXPECT_FALSE(visible("speedlabel"));
    EXPECT_FALSE(visible("recordlabel"));
    // se_pan loaded; se_seven empty; se_click and se_jet never created: silence.
    click(150, 300);
    // The click still asks for its sound and still starts the run, though that sound was never
    // loaded.
    EXPECT_EQ(sound.played, (std::vector<std::string>{"(silence)"}));
    EXPECT_EQ(state().mode, "fly");
}

TEST_F(TitleScreen, NoFilesFolderReportsTheFirstSound) {
    std::filesystem::remove_all(dir() / "files");
    start();
    ASSERT_EQ(errors.size(), 1u);
    // Uses the platform's separator, a backslash on Windows, to match the path in the message.
    const std::string sound = std::filesystem::path("files/se_pan.wav").make_preferred().string();
    // The reason is the system's: Windows tells a missing folder from a missing file.
    EXPECT_NE(errors[0].find(sound + "\" は開けません。"), std::string::npos);
    EXPECT_EQ(state().mode, "title");
    EXPECT_TRUE(visible("Com1"));
}

TEST_F(TitleScreen, CommandsHighlightUnderThePointer) {
    start();
    const media::Picture* normal = image("Comf1").Picture();
    move(150, 300);
    const media::Picture* lit = image("Comf1").Picture();
    ASSERT_NE(lit, normal);
    // Red plate under the pointer, the other stays at rest.
    auto frame = compose();
    // If both pictures had the same colour here, the two frame checks below could not tell a lit
    // plate from one at rest.
    ASSERT_NE(lit->at(5, 13), normal->at(5, 13));
    // A plate's corner plus an offset inside it: FLY is sampled at (147, 306), STORY at (147,
    // 345).
    EXPECT_EQ(frame.at(142 + 5, 293 + 13), lit->at(5, 13));
    EXPECT_EQ(frame.at(142 + 5, 332 + 13), normal->at(5, 13));
    EXPECT_EQ(image("Comf2").Picture(), normal);
    move(150, 340);
    EXPECT_NE(image("Comf1").Picture(), lit);
    EXPECT_NE(image("Comf2").Picture(), normal);
    move(5, 5);
    // At rest both commands share one picture object.
    EXPECT_EQ(image("Comf2").Picture(), image("Comf1").Picture());
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(TitleScreen, HighlightReadsAnOverrideFileOnEveryMove) {
    start();
    move(150, 300);
    // A replacement plate of another size, put in while the game runs.
    std::filesystem::copy_file(std::string(ZAVOLANT_SOURCE_DIR) + "/assets/CLICK.bmp", dir() / "files/titlecomf_s.bmp");
    // One pixel further, still on the plate: it takes a new move event to read the file again.
    move(151, 300);
    EXPECT_EQ(image("Comf1").Picture()->width, 52);
    // A broken replacement is reported and the plate keeps its picture.
    write_text("files/titlecomf_s.bmp", "not a picture");
    move(152, 300);
    EXPECT_EQ(image("Comf1").Picture()->width, 52);
    // Exactly one error: the good replacement caused none, and the broken one was reported once.
    ASSERT_EQ(errors.size(), 1u);
    // A folder of that name is no replacement.
    std::filesystem::remove(dir() / "files/titlecomf_s.bmp");
    std::filesystem::create_directory(dir() / "files/titlecomf_s.bmp");
    move(153, 300);
    // 116 is the width of the normal plate, x 142 to 257, so the highlight has fallen back to the
    // carried picture.
    EXPECT_EQ(image("Comf1").Picture()->width, 116);
}

TEST_F(TitleScreen, PressOffTheCommandAndReleaseElsewhereStartsNothing) {
    start();
    move(150, 300);
    press(150, 300);
    move(10, 10);
    release(10, 10);
    EXPECT_EQ(state().mode, "title");
    EXPECT_TRUE(sound.played.empty());
    // Captured while held, so still lit until the next move.
    const media::Picture* lit = image("Comf1").Picture();
    move(11, 10);
    EXPECT_NE(image("Comf1").Picture(), lit);
}

TEST_F(TitleScreen, ClicksOfOtherButtonsThanTheLeftOnCommandsDoNothing) {
    start();
    // Press and release land on FLY's plate, where a left click would start a run.
    for (auto button : {Button::right, Button::middle, Button::x1, Button::x2}) {
        press(150, 300, button);
        release(150, 300, button);
    }
    EXPECT_EQ(state().mode, "title");
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(TitleScreen, TitleScreenComposesTheCarriedArt) {
    start();
    auto frame = compose();
    const media::Picture* title = image("bg").Picture();
    // Away from the commands and the texts the frame is the title picture.
    EXPECT_EQ(frame.at(5, 5), title->at(5, 5));
    // The last pixel of the 400 by 430 picture, so the frame covers it to the far corner.
    EXPECT_EQ(frame.at(399, 429), title->at(399, 429));
    // The plate's frame shows at its corner; white text lies over its middle.
    EXPECT_EQ(frame.at(142, 293), image("Comf1").Picture()->at(0, 0));
    // Row 306 is the middle of FLY's plate. One pure white pixel is enough, so the check does not
    // depend on the shapes of the letters.
    bool white_text = false;
    for (int x = 142; x < 258; ++x) white_text |= frame.at(x, 306) == 0xFFFFFF;
    EXPECT_TRUE(white_text);
}
