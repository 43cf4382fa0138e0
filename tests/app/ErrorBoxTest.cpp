#include "app/ErrorBox.h"
#include "ui/TextRenderer.h"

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
