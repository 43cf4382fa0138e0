#include "app/ErrorBox.h"

#include "base/Clock.h"
#include "support/HeadlessDesktop.h"
#include "support/SystemText.h"
#include "ui/WindowEvent.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Initialised before main runs, so ErrorBox::font must not depend on a global of another source
// file. Wrapping and measuring share this one font; with two, the width checks would mean nothing.
const ui::FontRequest font = app::ErrorBox::font("Tahoma");

TEST(ErrorBoxText, LongMessagesWrapWithinTheWidthAndLoseNothing) {
    const std::string message =
        "ファイル \"/home/player/games/zavolant/a rather long folder name/files/se_pan.wav\" は開けません。"
        "No such file or directory.";
    const auto lines = app::ErrorBox::wrap(support::system_text(), font, message, 300);
    // With a single line, the checks below would say nothing about wrapping.
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(support::system_text().measure(font, line).width, 300) << line;
        joined += line;
    }
    // Breaks at spaces drop the space; nothing else goes.
    auto without_spaces = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    EXPECT_EQ(without_spaces(joined), without_spaces(message));
}

TEST(ErrorBoxText, ShortMessageStaysOnOneLine) {
    // The spaces inside the text stay, as a space is dropped only where a line breaks.
    EXPECT_EQ(app::ErrorBox::wrap(support::system_text(), font, "リソース rank_h が見つかりません.", 420),
              std::vector<std::string>{"リソース rank_h が見つかりません."});
}

TEST(ErrorBoxText, OrdinaryMessagesKeepTheirLines) {
    const std::string message =
        "ファイル \"/home/player/games/zavolant/a rather long folder name/files/se_pan.wav\" は開けません。"
        "No such file or directory.";
    // The cap of 40 lines is not reached here, so lines_for must give just what wrap gives, with
    // no ellipsis.
    EXPECT_EQ(app::ErrorBox::lines_for(support::system_text(), font, message, 300, 40),
              app::ErrorBox::wrap(support::system_text(), font, message, 300));
}

TEST(ErrorBoxText, HugeMessagesShowTheirStartInTheLinesThatFit) {
    // The digits hold no space, so lines must break in the middle of a word. Twelve lines of 420
    // pixels cannot hold 100,000 digits, so the cap applies.
    const std::string message = "'" + std::string(100'000, '7') + "' は有効な整数値ではありません.";
    const auto lines = app::ErrorBox::lines_for(support::system_text(), font, message, 420, 12);
    ASSERT_EQ(lines.size(), 12u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(support::system_text().measure(font, line).width, 420) << line;
        joined += line;
    }
    // The ellipsis takes three bytes in UTF-8. Once it is cut off, the rest must match the
    // message's start byte for byte: the cut falls within the digits, before the first space that
    // a break could drop.
    ASSERT_EQ(joined.substr(joined.size() - 3), "…");
    joined.resize(joined.size() - 3);
    EXPECT_EQ(message.compare(0, joined.size(), joined), 0);
}

TEST(ErrorBoxText, NoLineHoldsMoreThanABoundedNumberOfCharacters) {
    // Characters that take no room never fill a line by their width.
    std::string message;
    // U+200B is a zero-width space of three bytes, hence the division by 3 below. With at most 256
    // in a line, 2000 of them need at least 8 lines. It is not the ASCII space, so breaks must not
    // drop it.
    for (int i = 0; i < 2000; ++i) message += "\u200b";
    const auto lines = app::ErrorBox::wrap(support::system_text(), font, message, 420);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.size() / 3, 256u);
        joined += line;
    }
    EXPECT_EQ(joined, message);
}

// The clock and the desktop are members, so they outlive the boxes that the test bodies build on
// them.
class ErrorBoxWindow : public testing::Test {
protected:
    app::ErrorBox::Contents contents(const std::string& message) const {
        return {.caption = "Zavolant", .message = message, .font_family = "Tahoma"};
    }

    base::ManualClock clock;
    HeadlessDesktop desktop;
};

TEST_F(ErrorBoxWindow, AHugeMessageGivesABoxInsideTheUsableScreen) {
    app::ErrorBox box(contents("'" + std::string(8'000'000, '7') + "' は有効な整数値ではありません."), desktop, clock,
                      support::system_text());
    ASSERT_TRUE(box.open());
    EXPECT_EQ(desktop.last_box.caption, "Zavolant");
    // The height must still have grown to hold many lines; a tiny box would also pass the two
    // limits below.
    EXPECT_GT(desktop.last_box.height, 200);
    // The box's size is in unscaled pixels; multiplied by the scale it is in screen pixels, as the
    // usable area is.
    EXPECT_LE(desktop.last_box.width * desktop.last_box.scale, desktop.usable.width);
    EXPECT_LE(desktop.last_box.height * desktop.last_box.scale, desktop.usable.height);
}

// The OK button: pressed, it shows so; released beside it, the box stays;
// a whole click on it closes the box. Return, Escape, Space and the close
// button close it too; other keys and buttons do not.
TEST_F(ErrorBoxWindow, ClosesOnItsButtonItsKeysAndItsCloseButtonOnly) {
    const ui::Colour face = ui::rgb(225, 225, 225), pressed = ui::rgb(204, 228, 247);
    auto event = [](ui::WindowEvent::Kind kind, int x, int y, ui::MouseButton button = ui::MouseButton::left) {
        return ui::WindowEvent{.kind = kind, .x = x, .y = y, .button = button};
    };
    app::ErrorBox box(contents("リソース rank_h が見つかりません."), desktop, clock, support::system_text());
    // The middle of a 75 x 23 button that lies 16 pixels from the right edge and 12 from the
    // bottom. In a box of 300 x 120 this gives (246, 96), with the button spanning x from 209 to
    // 283. The probe at ok_x - 30 is then 216, inside the button, and the release at ok_x - 60 is
    // 186, outside it.
    const int ok_x = desktop.last_box.width - 16 - 75 + 37, ok_y = desktop.last_box.height - 12 - 23 + 11;
    ASSERT_EQ(box.canvas().at(ok_x - 30, ok_y), face);

    // The right button goes first, while the OK button is still up, so a wrong reaction to it
    // would show in the colour.
    box.handle(event(ui::WindowEvent::Kind::press, ok_x, ok_y, ui::MouseButton::right));
    box.paint_if_needed();
    EXPECT_EQ(box.canvas().at(ok_x - 30, ok_y), face);
    box.handle(event(ui::WindowEvent::Kind::press, ok_x, ok_y));
    box.paint_if_needed();
    EXPECT_EQ(box.canvas().at(ok_x - 30, ok_y), pressed);
    box.handle(event(ui::WindowEvent::Kind::release, ok_x - 60, ok_y));
    box.paint_if_needed();
    EXPECT_EQ(box.canvas().at(ok_x - 30, ok_y), face);
    EXPECT_TRUE(box.open());
    // A press beside the button and a release on it close nothing either.
    box.handle(event(ui::WindowEvent::Kind::press, 5, 5));
    box.handle(event(ui::WindowEvent::Kind::release, ok_x, ok_y));
    box.handle(ui::WindowEvent{.kind = ui::WindowEvent::Kind::key, .key = ui::Key::other});
    box.handle(ui::WindowEvent{.kind = ui::WindowEvent::Kind::key, .key = ui::Key::f11});
    EXPECT_TRUE(box.open());
    box.handle(event(ui::WindowEvent::Kind::press, ok_x, ok_y));
    box.handle(event(ui::WindowEvent::Kind::release, ok_x, ok_y));
    EXPECT_FALSE(box.open());

    // Each way of closing needs a fresh box, as a closed one could not show what the event did.
    for (const ui::WindowEvent closing : {ui::WindowEvent{.kind = ui::WindowEvent::Kind::key, .key = ui::Key::enter},
                                          ui::WindowEvent{.kind = ui::WindowEvent::Kind::key, .key = ui::Key::escape},
                                          ui::WindowEvent{.kind = ui::WindowEvent::Kind::key, .key = ui::Key::space},
                                          ui::WindowEvent{.kind = ui::WindowEvent::Kind::close}}) {
        app::ErrorBox another(contents("x"), desktop, clock, support::system_text());
        ASSERT_TRUE(another.open());
        another.handle(closing);
        EXPECT_FALSE(another.open());
    }
}

TEST_F(ErrorBoxWindow, WithoutAWindowItIsClosedAtOnce) {
    // A desktop that opens no message box. Without a window no event could ever close the box, so
    // it must count as closed from the start.
    struct NoWindows final : ui::Desktop {
        ui::ClientWindow& open_game_window(const std::string&, int, int, const media::Picture&) override {
            // The box has no business with the game window; a call here would end the test with an
            // exception.
            throw std::runtime_error("no windows");
        }
        ui::DoubleClick double_click() const override { return {}; }
        ui::Rect usable_area(const ui::ClientWindow*) const override { return {}; }
        std::unique_ptr<ui::ClientWindow> open_message_box(const std::string&, int, int, int,
                                                           const ui::ClientWindow*) override {
            return nullptr;
        }
    } no_windows;
    app::ErrorBox box(contents("x"), no_windows, clock, support::system_text());
    EXPECT_FALSE(box.open());
    // 0 is also the window id that an event without a window carries.
    EXPECT_EQ(box.id(), 0u);
}

}  // namespace
