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

TEST(ErrorBoxWindow, AHugeMessageGivesABoxInsideTheUsableScreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const int started = SDL_VideoInit("dummy");
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_EQ(started, 0) << SDL_GetError();
    SDL_Rect usable;
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    {
        ErrorBox box("Zavolant", "'" + std::string(8'000'000, '7') + "' は有効な整数値ではありません.", nullptr);
        int width = 0, height = 0;
        SDL_GetWindowSize(SDL_GetWindowFromID(box.id()), &width, &height);
        EXPECT_GT(height, 200);
        EXPECT_LE(width, usable.w);
        EXPECT_LE(height, usable.h);
    }
    SDL_VideoQuit();
}
