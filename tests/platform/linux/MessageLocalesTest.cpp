/*
 * Hands the four environment values to message_locales as plain arguments, one row for each
 * environment, and compares the whole list it returns, order included, so the process's own
 * environment need not change.
 */
#include "platform/linux/MessageLocales.h"

#include <gtest/gtest.h>

TEST(MessageLocales, AsGettextReadsTheEnvironment) {
    using platform::system::message_locales;
    using List = std::vector<std::string>;
    struct Case {
        const char *language, *lc_all, *lc_messages, *lang;
        List expected;
    };
    // A null pointer is a variable that is not set. In the row with "fr:ja::en" the empty item
    // between the two colons is dropped, and the locale itself, en_US.UTF-8, closes the list.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en_US.UTF-8", {"en_US.UTF-8"}},
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", {"ja_JP.UTF-8"}},
        {nullptr, nullptr, nullptr, nullptr, {}},
        {nullptr, nullptr, nullptr, "", {}},
        {nullptr, nullptr, nullptr, "C", {}},
        {nullptr, nullptr, nullptr, "C.UTF-8", {}},
        {nullptr, nullptr, nullptr, "POSIX", {}},
        // LC_ALL, then LC_MESSAGES, come before LANG.
        {nullptr, "ja_JP.UTF-8", "fr_FR", "en_US", {"ja_JP.UTF-8"}},
        {nullptr, "", "fr_FR", "en_US", {"fr_FR"}},
        {nullptr, "C.UTF-8", nullptr, "ja_JP.UTF-8", {}},
        // LANGUAGE's list first, unless the locale is C.
        {"fr:ja::en", nullptr, nullptr, "en_US.UTF-8", {"fr", "ja", "en", "en_US.UTF-8"}},
        {"ja", nullptr, nullptr, "C", {}},
        {"ja", nullptr, nullptr, nullptr, {}},
    };
    // A dash is printed for a null value, as streaming a null char pointer is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(message_locales(c.language, c.lc_all, c.lc_messages, c.lang), c.expected)
            << (c.language ? c.language : "-") << " " << (c.lc_all ? c.lc_all : "-") << " "
            << (c.lc_messages ? c.lc_messages : "-") << " " << (c.lang ? c.lang : "-");
}
