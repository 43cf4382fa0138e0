/*
 * Checks how platform::system::xdg_player_folder chooses the player's folder. Both values are
 * passed as arguments, so the tests need not change the environment. A table holds the choices
 * that give a path, and a second test those that throw.
 */
#include "platform/linux/XdgDataHome.h"

#include "base/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(PlayerFolderLocate, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg_data_home;
        const char* home;
        const char* expected;
    };
    // An absolute first value wins, even without a home; an unset, empty or relative one falls
    // back to .local/share under home.
    const Case cases[] = {
        {.xdg_data_home = "/data", .home = "/home/a", .expected = "/data/zavolant"},
        {.xdg_data_home = nullptr, .home = "/home/a", .expected = "/home/a/.local/share/zavolant"},
        {.xdg_data_home = "", .home = "/home/a", .expected = "/home/a/.local/share/zavolant"},
        {.xdg_data_home = "relative/data", .home = "/home/a", .expected = "/home/a/.local/share/zavolant"},
        {.xdg_data_home = "/data", .home = nullptr, .expected = "/data/zavolant"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::system::xdg_player_folder(c.xdg_data_home, c.home), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg_data_home ? c.xdg_data_home : "(unset)");
}

TEST(PlayerFolderLocate, WithoutAHomeIsAFailureToReport) {
    EXPECT_THROW(platform::system::xdg_player_folder(nullptr, nullptr), base::PlatformError);
    // A relative value does not count and an empty home is as good as none.
    EXPECT_THROW(platform::system::xdg_player_folder("relative", ""), base::PlatformError);
}

}  // namespace
