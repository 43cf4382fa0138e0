/*
 * Checks that messages of up to app::shown_message_bytes pass unchanged and that longer ones keep
 * their start, cut between characters, with an ellipsis added. For a cut message,
 * message_for_stderr() must also give the full length in characters.
 */
#include "app/BoundedMessage.h"

#include <gtest/gtest.h>

namespace {

// Checks lead bytes and the number of continuation bytes after them, not which code points they
// make; that is enough to catch a character cut in two.
bool valid_utf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += length;
    }
    return true;
}

}  // namespace

TEST(BoundedMessage, OrdinaryMessagesStayWhole) {
    const std::string message = "ファイル \"/home/player/files/se_pan.wav\" は開けません。No such file or directory.";
    EXPECT_EQ(app::shown_message(message), message);
    EXPECT_EQ(app::message_for_stderr(message), message);
    const std::string longest(app::shown_message_bytes, '7');
    EXPECT_EQ(app::shown_message(longest), longest);
}

TEST(BoundedMessage, LongMessagesKeepTheirStartCutAtACharacter) {
    struct Case {
        const char* name;
        std::string message;
        // Characters, not bytes: the 2000 of the second case take 6000 bytes.
        std::size_t characters;
    };
    const std::string digits(8'000'000, '7');
    std::string japanese;
    for (int i = 0; i < 2000; ++i) japanese += "整";
    const Case cases[] = {
        {"a records line of eight million digits", "'" + digits + "' は有効な整数値ではありません.", 8'000'018},
        {"three-byte characters across the cut", japanese, 2000},
        {"one byte over", std::string(app::shown_message_bytes + 1, 'x'), app::shown_message_bytes + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = app::shown_message(c.message);
        ASSERT_GE(shown.size(), 3u);
        // The ellipsis is three bytes in UTF-8 and comes on top of the limit.
        const std::string start = shown.substr(0, shown.size() - 3);
        EXPECT_EQ(shown.substr(start.size()), "…");
        EXPECT_LE(start.size(), app::shown_message_bytes);
        // A character has at most four bytes, so stepping back to a boundary gives up three at
        // most.
        EXPECT_GT(start.size(), app::shown_message_bytes - 4);
        EXPECT_EQ(c.message.compare(0, start.size(), start), 0);
        EXPECT_TRUE(valid_utf8(shown));
        EXPECT_EQ(app::message_for_stderr(c.message),
                  shown + " (" + std::to_string(c.characters) + " characters in all)");
    }
}
