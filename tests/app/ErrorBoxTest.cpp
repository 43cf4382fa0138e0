#include "app/ErrorBox.h"
#include "ui/TextRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(ErrorBoxText, LongMessagesWrapWithinTheWidthAndLoseNothing) {
    const std::string message =
        "ファイル \"/home/player/games/zavolant/a rather long folder name/files/se_pan.wav\" は開けません。"
        "No such file or directory.";
    const auto lines = ErrorBox::wrap(message, 300);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(ui::TextRenderer::shared().measure({"Tahoma", 12, false}, line).width, 300) << line;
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
    EXPECT_EQ(ErrorBox::wrap("リソース rank_h が見つかりません.", 420),
              std::vector<std::string>{"リソース rank_h が見つかりません."});
}

TEST(ErrorBoxText, OrdinaryMessagesKeepTheirLines) {
    const std::string message =
        "ファイル \"/home/player/games/zavolant/a rather long folder name/files/se_pan.wav\" は開けません。"
        "No such file or directory.";
    EXPECT_EQ(ErrorBox::lines_for(message, 300, 40), ErrorBox::wrap(message, 300));
}

TEST(ErrorBoxText, HugeMessagesShowTheirStartInTheLinesThatFit) {
    const std::string message = "'" + std::string(100'000, '7') + "' は有効な整数値ではありません.";
    const auto lines = ErrorBox::lines_for(message, 420, 12);
    ASSERT_EQ(lines.size(), 12u);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(ui::TextRenderer::shared().measure({"Tahoma", 12, false}, line).width, 420) << line;
        joined += line;
    }
    ASSERT_EQ(joined.substr(joined.size() - 3), "…");
    joined.resize(joined.size() - 3);
    EXPECT_EQ(message.compare(0, joined.size(), joined), 0);
}

TEST(ErrorBoxText, NoLineHoldsMoreThanABoundedNumberOfCharacters) {
    // Characters that take no room never fill a line by their width.
    std::string message;
    for (int i = 0; i < 2000; ++i) message += "\u200b";
    const auto lines = ErrorBox::wrap(message, 420);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.size() / 3, 256u);
        joined += line;
    }
    EXPECT_EQ(joined, message);
}

// Boxes on SDL's dummy display, which keeps their windows off any screen.
class ErrorBoxWindow : public testing::Test {
protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        const int started = SDL_VideoInit("dummy");
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        ASSERT_EQ(started, 0) << SDL_GetError();
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_VideoQuit(); }

    SDL_Rect usable{};
};

TEST_F(ErrorBoxWindow, AHugeMessageGivesABoxInsideTheUsableScreen) {
    {
        ErrorBox box("Zavolant", "'" + std::string(8'000'000, '7') + "' は有効な整数値ではありません.", nullptr);
        int width = 0, height = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(box.id()), &width, &height);
        EXPECT_GT(height, 200);
        EXPECT_LE(width, usable.w);
        EXPECT_LE(height, usable.h);
    }
}

namespace {

// A click of the left button at (x, y) of the box's window.
void click(ErrorBox& box, int x, int y) {
    SDL_Event event{};
    event.button.windowID = box.id();
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    event.type = SDL_MOUSEBUTTONDOWN;
    box.handle(event);
    event.type = SDL_MOUSEBUTTONUP;
    box.handle(event);
}

}  // namespace

TEST_F(ErrorBoxWindow, TakesTheGameWindowsScaleFitsTheScreenAndMapsTheMouseBack) {
    const std::string message = "ファイル \"/home/player/files/se_pan.wav\" は開けません。No such file or directory.";
    struct Case {
        int asked;
        int shown;  // lowered until the box fits the screen
    };
    for (const Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{1000, usable.w / 200}}) {
        SCOPED_TRACE(c.asked);
        ErrorBox box("Zavolant", message, nullptr, c.asked);
        EXPECT_EQ(box.scale(), c.shown);
        SDL_Window* window = SDL_GetWindowFromID(box.id());
        int width = 0, height = 0;
        SDL_GetWindowSize(window, &width, &height);
        const ui::Canvas& canvas = box.canvas();
        EXPECT_EQ(width, canvas.width() * c.shown);
        EXPECT_EQ(height, canvas.height() * c.shown);
        EXPECT_LE(width, usable.w);
        EXPECT_LE(height, usable.h);
        // Each pixel of the box a square on the screen.
        SDL_Surface* surface = SDL_GetWindowSurface(window);
        ASSERT_NE(surface, nullptr);
        ASSERT_EQ(surface->format->format, SDL_PIXELFORMAT_RGB888);
        int broken = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                broken += static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] !=
                          canvas.at(x / c.shown, y / c.shown);
        EXPECT_EQ(broken, 0);
        // The OK button where it shows, not where it lies in the box's own pixels.
        const int ok_x = canvas.width() - 16 - 75 / 2, ok_y = canvas.height() - 12 - 23 / 2;
        if (c.shown > 1) {
            click(box, ok_x, ok_y);
            EXPECT_TRUE(box.open());
        }
        click(box, ok_x * c.shown, ok_y * c.shown);
        EXPECT_FALSE(box.open());
    }
}
