/*
 * Checks the two steps that settle the window's scale: requested_scale() picks a whole number from
 * up to three text settings, and fitted_scale() lowers it until the window fits the usable area.
 * Both are tested with tables of plain values, and neither may give less than 1.
 */
#include "ui/WindowScale.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct ScaleCase {
    const char* what;
    ui::ScaleSources sources;
    int expected;
};

}  // namespace

TEST(WindowScale, FirstWholeNumberOfOneOrMoreWinsThenDpiThenOne) {
    // The dpi is divided by 96 and rounded: 144 gives 1.5 and so 2, 120 gives 1.25 and so 1, and
    // 40 would give 0 but is raised to 1.
    const ScaleCase cases[] = {
        {"nothing set", {}, 1},
        {"ZAVOLANT_SCALE", {"3", "2", "192"}, 3},
        {"GDK_SCALE", {std::nullopt, "2", "288"}, 2},
        {"Xft.dpi 192", {std::nullopt, std::nullopt, "192"}, 2},
        {"Xft.dpi 144 rounds up", {std::nullopt, std::nullopt, "144"}, 2},
        {"Xft.dpi 120 rounds down", {std::nullopt, std::nullopt, "120"}, 1},
        {"Xft.dpi 96.0", {std::nullopt, std::nullopt, "96.0"}, 1},
        {"Xft.dpi 40 is not below 1", {std::nullopt, std::nullopt, "40"}, 1},
        {"ZAVOLANT_SCALE 0 falls through", {"0", "2", std::nullopt}, 2},
        {"ZAVOLANT_SCALE -2 falls through", {"-2", std::nullopt, "288"}, 3},
        {"ZAVOLANT_SCALE abc falls through", {"abc", "2", std::nullopt}, 2},
        {"ZAVOLANT_SCALE 1.5 falls through", {"1.5", std::nullopt, std::nullopt}, 1},
        {"ZAVOLANT_SCALE empty falls through", {"", "2", std::nullopt}, 2},
        {"ZAVOLANT_SCALE 2x falls through", {"2x", std::nullopt, std::nullopt}, 1},
        {"GDK_SCALE 0 falls through to dpi", {std::nullopt, "0", "192"}, 2},
        {"GDK_SCALE 1.5 falls through to dpi", {std::nullopt, "1.5", "96"}, 1},
        {"ZAVOLANT_SCALE 1 overrides a HiDPI desktop", {"1", "2", "192"}, 1},
        {"Xft.dpi abc", {std::nullopt, std::nullopt, "abc"}, 1},
        {"Xft.dpi -192", {std::nullopt, std::nullopt, "-192"}, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::requested_scale(c.sources), c.expected) << c.what;
}

TEST(WindowScale, HugeScalesAreHeldNotWrapped) {
    // Twenty digits exceed even 64 bits, so the value is held at the largest int.
    EXPECT_EQ(ui::requested_scale({"99999999999999999999", std::nullopt, std::nullopt}), INT_MAX);
    // INT_MAX times 400 does not fit an int, so the fit must be found without that product
    // wrapping.
    EXPECT_EQ(ui::fitted_scale(INT_MAX, 400, 430, 1920, 1050), 2);
}

TEST(WindowScale, LoweredUntilTheWindowFitsTheUsableArea) {
    struct Fit {
        int scale, width, height, expected;
    };
    // The window is 400 by 430 at scale 1. On 3840x2100 a scale of 5 would need a height of 2150,
    // so 6 drops to 4. 800x860 is an exact fit for 2, and one pixel less in either direction gives
    // 1. An area too small for scale 1 still gives 1.
    const Fit fits[] = {
        {1, 3840, 2100, 1}, {2, 3840, 2100, 2}, {4, 3840, 2100, 4}, {6, 3840, 2100, 4},
        {2, 1920, 1050, 2}, {3, 1920, 1050, 2}, {2, 1024, 768, 1},  {2, 800, 860, 2},
        {2, 799, 860, 1},   {2, 800, 859, 1},   {3, 300, 300, 1},   {2, 0, 0, 1},
    };
    for (const auto& f : fits)
        EXPECT_EQ(ui::fitted_scale(f.scale, 400, 430, f.width, f.height), f.expected)
            << f.scale << " on " << f.width << "x" << f.height;
}
