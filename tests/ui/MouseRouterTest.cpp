/*
 * Plays scripts of presses, moves, releases and leaves into a MouseRouter over a small form and
 * compares what the images logged with the expected lines. A case gets a fresh Scene, and its
 * whole log is compared, so a stray event fails it as surely as a missing one. Points go in as
 * form coordinates and come out relative to the element that receives them. The router remembers
 * the held element, the current one and the last press between calls, so the order of steps in a
 * script matters. Two further tests look at the shift state and at element_at() directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Errors.h"
#include "support/BlockText.h"
#include "ui/Form.h"
#include "ui/MouseRouter.h"

namespace {

using ui::MouseButton;
using Log = std::vector<std::string>;

// Nanoseconds in a millisecond, the unit in which the manual clock is advanced.
constexpr std::int64_t ms = 1'000'000;

// back covers the client area; a and b overlap in [20,30) with b above;
// mute has no handlers; off is disabled. All but mute record their events.
struct Scene {
    // Images added later lie above earlier ones. A rectangle is left, top, width and height, so a
    // covers 10 to 29 and b covers 20 to 39 in both directions.
    Scene() {
        form.set_client_size(100, 100);
        back = &add("back", {0, 0, 100, 100});
        a = &add("a", {10, 10, 20, 20});
        b = &add("b", {20, 20, 20, 20});
        // Made without add(), which would install the logging handlers.
        mute = &form.add_image("mute", {60, 60, 20, 20}, false);
        off = &add("off", {60, 10, 20, 20});
        // Its handlers are installed all the same, so a leave event that reaches it is logged.
        off->SetEnabled(false);
        // Errors go into the same log as the events, which makes their order relative to each
        // other testable.
        form.report_error = [this](const std::string& message) { log.push_back("error " + message); };
    }

    // The handlers capture this, so a Scene must not be copied or moved once it has images.
    ui::Image& add(const std::string& name, ui::Rect bounds) {
        ui::Image& image = form.add_image(name, bounds, false);
        image.OnMouseDown = [this](ui::Element& e, MouseButton button, ui::ShiftState shift, int x, int y) {
            const char* which = button == MouseButton::left ? "L" : button == MouseButton::right ? "R" : "M";
            log.push_back(e.Name() + " down " + which + " " + std::to_string(x) + "," + std::to_string(y) +
                          (shift.double_click ? " dbl" : ""));
        };
        image.OnMouseMove = [this](ui::Element& e, ui::ShiftState, int x, int y) {
            log.push_back(e.Name() + " move " + std::to_string(x) + "," + std::to_string(y));
        };
        image.OnClick = [this](ui::Component& e) { log.push_back(e.Name() + " click"); };
        image.OnMouseLeave = [this](ui::Component& e) { log.push_back(e.Name() + " leave"); };
        return image;
    }

    // No time passes here, so two calls close together in place make a double click unless the
    // script advances the clock between them.
    void click(int x, int y) {
        router.press(MouseButton::left, x, y);
        router.release(MouseButton::left, x, y);
    }

    // The form needs the clock and the text, and the router needs the form, so they are declared
    // in that order.
    base::ManualClock clock;
    support::BlockText text;
    ui::Form form{clock, text};
    ui::MouseRouter router{form};
    ui::Image* back;
    ui::Image* a;
    ui::Image* b;
    ui::Image* mute;
    ui::Image* off;
    Log log;
};

struct RouteCase {
    const char* name;
    std::function<void(Scene&)> run;
    Log log;
};

// Named by its case in test lists, not dumped as bytes.
void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

class MouseRouting : public testing::TestWithParam<RouteCase> {};

// The log is compared as a whole and in order, after the script has ended.
TEST_P(MouseRouting, DeliversTheEvents) {
    Scene scene;
    GetParam().run(scene);
    EXPECT_EQ(scene.log, GetParam().log);
}

// A right press neither captures nor leads to a click, so with no button held it yields one line
// that tells which element was hit.
void right(Scene& s, int x, int y) {
    s.router.press(MouseButton::right, x, y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MouseRouting,
    testing::Values(
        RouteCase{"TopmostGetsThePressInItsOwnCoordinates", [](Scene& s) { right(s, 25, 25); }, {"b down R 5,5"}},
        RouteCase{"HiddenIsPassedOver",
                  [](Scene& s) {
                      // With b hidden, the point 25,25 belongs to a, whose corner is at 10,10,
                      // hence 15,15.
                      s.b->SetVisible(false);
                      right(s, 25, 25);
                  },
                  {"a down R 15,15"}},
        RouteCase{"DisabledIsPassedOver",
                  [](Scene& s) {
                      s.b->SetEnabled(false);
                      right(s, 25, 25);
                      // The disabled image off covers 65,15, and the press falls through it to
                      // back.
                      right(s, 65, 15);
                  },
                  {"a down R 15,15", "back down R 65,15"}},
        RouteCase{"RectangleHoldsLeftAndTopEdgesOnly",
                  [](Scene& s) {
                      // b starts at 20 and is 20 wide, so 20 and 39 are inside and 40 is already
                      // outside, in x as in y.
                      right(s, 20, 20);
                      right(s, 39, 39);
                      right(s, 40, 35);
                      right(s, 35, 40);
                  },
                  {"b down R 0,0", "b down R 19,19", "back down R 40,35", "back down R 35,40"}},
        RouteCase{"OrderChangesWithBringToFrontAndSendToBack",
                  [](Scene& s) {
                      s.a->BringToFront();
                      right(s, 25, 25);
                      // back covers the whole client area, so once a is below it, a can no longer
                      // be hit.
                      s.a->SendToBack();
                      right(s, 15, 15);
                  },
                  {"a down R 15,15", "back down R 15,15"}},
        RouteCase{"ElementWithoutHandlerSwallowsTheEvents",
                  [](Scene& s) {
                      // Without handlers mute still counts as the target: nothing is logged, and
                      // back underneath does not get the events either.
                      s.click(65, 65);
                      s.router.move(66, 66);
                      right(s, 65, 65);
                  },
                  {}},
        RouteCase{"NothingUnderThePointer",
                  [](Scene& s) {
                      // Both points lie outside back, which spans 0 to 99, so no element is found.
                      s.click(150, 150);
                      s.router.move(-1, 50);
                  },
                  {}},
        RouteCase{"ClickWhenReleasedInside",
                  [](Scene& s) {
                      s.router.press(MouseButton::left, 15, 15);
                      // 29,29 is the last point inside a, as 10 + 20 = 30 is excluded.
                      s.router.release(MouseButton::left, 29, 29);
                  },
                  {"a down L 5,5", "a click"}},
        RouteCase{"LeftPressCapturesMovesAndRelease",
                  [](Scene& s) {
                      s.router.press(MouseButton::left, 15, 15);
                      s.router.move(25, 25);
                      s.router.move(90, 5);
                      // While a is held its coordinates are not clamped: -5 - 10 gives -15 and 200
                      // - 10 gives 190.
                      s.router.move(-5, 200);
                      // The release is outside a, so there is no click. The leave that was held
                      // back during the drag comes out after it, before back gets its move.
                      s.router.release(MouseButton::left, -5, 200);
                      s.router.move(90, 5);
                  },
                  {"a down L 5,5", "a move 15,15", "a move 80,-5", "a move -15,190", "a leave", "back move 90,5"}},
        RouteCase{"ClickWhenReleasedBackInside",
                  [](Scene& s) {
                      s.router.press(MouseButton::left, 15, 15);
                      // Leaving a during the hold does not cancel the click; only the place of the
                      // release decides.
                      s.router.move(90, 90);
                      s.router.move(12, 12);
                      s.router.release(MouseButton::left, 12, 12);
                  },
                  {"a down L 5,5", "a move 80,80", "a move 2,2", "a click"}},
        RouteCase{"ReleaseOnAnElementAboveTheCapturedOneStillClicksIt",
                  [](Scene& s) {
                      s.router.press(MouseButton::left, 15, 15);
                      // 25,25 is inside both a and b. The release is tested against the rectangle
                      // of the held element, not against the topmost one.
                      s.router.release(MouseButton::left, 25, 25);
                  },
                  {"a down L 5,5", "a click"}},
        RouteCase{"NoClickWhenReleasedOnTheRightEdge",
                  [](Scene& s) {
                      s.router.press(MouseButton::left, 15, 15);
                      s.router.release(MouseButton::left, 30, 15);
                  },
                  {"a down L 5,5"}},
        RouteCase{"OtherButtonsWhileCapturedGoToTheCapturedElement",
                  [](Scene& s) {
                      s.router.press(MouseButton::left, 15, 15);
                      // The right press goes to a although the pointer is over back, and the right
                      // release does not end the hold, as the later left release still clicks.
                      right(s, 90, 90);
                      s.router.release(MouseButton::right, 90, 90);
                      s.router.release(MouseButton::left, 15, 15);
                  },
                  {"a down L 5,5", "a down R 80,80", "a click"}},
        RouteCase{"DoubleClickGivesAPressButNoClick",
                  [](Scene& s) {
                      s.click(15, 15);
                      // Exactly 500 ms still counts as a double click, and so does a shift of two
                      // pixels each way.
                      s.clock.advance(500 * ms);
                      s.click(17, 13);
                      s.clock.advance(100 * ms);
                      // Only 100 ms after the double click, yet this is a plain press: a double
                      // click uses up the presses it was made of.
                      s.click(17, 13);
                  },
                  {"a down L 5,5", "a click", "a down L 7,3 dbl", "a down L 7,3", "a click"}},
        RouteCase{"FourPressesMakeTwoDoubleClicks",
                  [](Scene& s) {
                      // The presses pair up as 1 with 2 and 3 with 4; the third does not join the
                      // second.
                      for (int i = 0; i < 4; ++i) s.click(15, 15);
                  },
                  {"a down L 5,5", "a click", "a down L 5,5 dbl", "a down L 5,5", "a click", "a down L 5,5 dbl"}},
        RouteCase{"TooLateForADoubleClick",
                  [](Scene& s) {
                      s.click(15, 15);
                      // One nanosecond beyond the 500 ms that still count.
                      s.clock.advance(500 * ms + 1);
                      s.click(15, 15);
                  },
                  {"a down L 5,5", "a click", "a down L 5,5", "a click"}},
        RouteCase{"TooFarForADoubleClick",
                  [](Scene& s) {
                      s.click(15, 15);
                      // Three pixels are too far, in x here and in y below. The distance is taken
                      // from the press just before, as the last step shows by moving three more.
                      s.click(18, 15);
                      s.click(18, 18);
                      s.click(18, 21);
                  },
                  {"a down L 5,5", "a click", "a down L 8,5", "a click", "a down L 8,8", "a click", "a down L 8,11",
                   "a click"}},
        RouteCase{"DoubleClickOnAnotherElementCounts",
                  [](Scene& s) {
                      // 19,19 is in a and 20,20 in b, one pixel apart. Time and distance decide,
                      // not the element, so b gets a double press and no click.
                      s.click(19, 19);
                      s.click(20, 20);
                  },
                  {"a down L 9,9", "a click", "b down L 0,0 dbl"}},
        RouteCase{"RightAndMiddleGivePressOnlyAndDoNotCapture",
                  [](Scene& s) {
                      s.router.press(MouseButton::right, 15, 15);
                      // This goes to back although the right button is still down, which shows
                      // that a was not captured.
                      s.router.move(90, 90);
                      s.router.release(MouseButton::right, 90, 90);
                      s.router.press(MouseButton::middle, 15, 15);
                      s.router.release(MouseButton::middle, 15, 15);
                      right(s, 15, 15);
                      s.router.release(MouseButton::right, 15, 15);
                  },
                  {"a down R 5,5", "back move 90,90", "a down M 5,5", "a down R 5,5"}},
        RouteCase{"MovingToAnotherElementLeavesTheFirst",
                  [](Scene& s) {
                      s.router.move(15, 15);
                      // A second move inside a gives no leave; a leave comes when the element
                      // changes, ahead of the next element's move.
                      s.router.move(16, 16);
                      s.router.move(25, 25);
                      s.router.move(50, 50);
                  },
                  {"a move 5,5", "a move 6,6", "a leave", "b move 5,5", "b leave", "back move 50,50"}},
        RouteCase{
            "DisabledElementCountsAsTheCurrentOne",
            [](Scene& s) {
                s.router.move(50, 15);
                // off becomes the current element, so back is told to leave, yet the move itself
                // still goes to back because off is disabled. Going back to 50,15 then makes off
                // leave.
                s.router.move(65, 15);
                s.router.move(70, 15);
                s.router.move(50, 15);
            },
            {"back move 50,15", "back leave", "back move 65,15", "back move 70,15", "off leave", "back move 50,15"}},
        RouteCase{"HiddenElementIsNotTheCurrentOne",
                  [](Scene& s) {
                      s.b->SetVisible(false);
                      s.router.move(15, 15);
                      // 25,25 would be in b; with b hidden the pointer is still over a, so there
                      // is no leave.
                      s.router.move(25, 25);
                  },
                  {"a move 5,5", "a move 15,15"}},
        RouteCase{"LeavingTheWindowLeavesTheCurrentElementOnce",
                  [](Scene& s) {
                      s.router.move(25, 25);
                      s.router.leave();
                      // No element is current any more, so the second call says nothing.
                      s.router.leave();
                      s.router.move(25, 25);
                  },
                  {"b move 5,5", "b leave", "b move 5,5"}},
        RouteCase{"NoLeaveWhileTheLeftButtonIsHeld",
                  [](Scene& s) {
                      s.router.move(15, 15);
                      s.router.press(MouseButton::left, 15, 15);
                      // Ignored during the hold: the next move still reaches a, as -10 - 10 = -20,
                      // and the leave comes once the button is up.
                      s.router.leave();
                      s.router.move(-10, -10);
                      s.router.release(MouseButton::left, -10, -10);
                      s.router.leave();
                  },
                  {"a move 5,5", "a down L 5,5", "a move -20,-20", "a leave"}},
        RouteCase{"EndedHoldGivesNoClickAndTheNextPressGoesWhereItLands",
                  [](Scene& s) {
                      s.router.press(MouseButton::left, 15, 15);
                      // After this the release has no held element to click, though it falls
                      // inside a. The next press is too far away to be a double click and lands in
                      // b.
                      s.router.end_hold();
                      s.router.release(MouseButton::left, 15, 15);
                      s.click(35, 35);
                  },
                  {"a down L 5,5", "b down L 15,15", "b click"}},
        RouteCase{"ThrowingHandlerIsReportedAndTheRouterGoesOn",
                  [](Scene& s) {
                      // Replaces the logging handler, so the only trace of the press is the
                      // reported error. The capture survives the throw, since the release still
                      // clicks a.
                      s.a->OnMouseDown = [](ui::Element&, MouseButton, ui::ShiftState, int, int) {
                          throw base::EResNotFound("PAN");
                      };
                      s.router.press(MouseButton::left, 15, 15);
                      s.router.release(MouseButton::left, 15, 15);
                      s.router.move(25, 25);
                  },
                  {"error リソース PAN が見つかりません", "a click", "b move 5,5"}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

TEST(MouseRouter, PressCarriesTheHeldKeysAndTheLeftButton) {
    Scene scene;
    std::vector<ui::ShiftState> seen;
    // Keeps the whole shift state, of which the log shows only the double click.
    scene.a->OnMouseDown = [&](ui::Element&, MouseButton, ui::ShiftState shift, int, int) { seen.push_back(shift); };
    ui::ShiftState held;
    held.shift = true;
    held.ctrl = true;
    // held does not contain the left button; the router has to add it to the state it passes on.
    scene.router.press(MouseButton::left, 15, 15, held);
    scene.router.release(MouseButton::left, 15, 15);
    // Same place and time as the first press, so it is a double click. It passes no held keys, and
    // shift must not linger from before.
    scene.router.press(MouseButton::left, 15, 15);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].shift && seen[0].ctrl && seen[0].left);
    EXPECT_FALSE(seen[0].double_click);
    EXPECT_TRUE(seen[1].left && seen[1].double_click);
    EXPECT_FALSE(seen[1].shift);
}

// With true as the last argument disabled elements are skipped, with false they are found; hidden
// ones are skipped either way.
TEST(MouseRouter, ElementAtFindsTheTopmostVisibleOne) {
    Scene scene;
    EXPECT_EQ(scene.router.element_at(25, 25, true), scene.b);
    EXPECT_EQ(scene.router.element_at(65, 15, false), scene.off);
    EXPECT_EQ(scene.router.element_at(65, 15, true), scene.back);
    // back spans 0 to 99, so x = 100 is just outside.
    EXPECT_EQ(scene.router.element_at(100, 50, false), nullptr);
    scene.back->SetVisible(false);
    EXPECT_EQ(scene.router.element_at(50, 50, false), nullptr);
}

}  // namespace
