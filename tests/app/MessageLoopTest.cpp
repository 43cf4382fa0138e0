// The program's message loop run headless: the loop's own events, a manual
// clock and stand-ins for the game window and the desktop, where the error
// boxes open.
#include "app/ErrorBox.h"
#include "app/MessageLoop.h"
#include "base/Clock.h"
#include "base/Errors.h"
#include "support/HeadlessDesktop.h"
#include "support/HeadlessWindow.h"
#include "support/ManualEventWait.h"
#include "support/SystemText.h"
#include "ui/Form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
constexpr std::int64_t ms = 1'000'000;
constexpr std::uint32_t game = HeadlessWindow::window_id;

// A form of two images, "a" on the left half and "b" on the right, that log
// their mouse events, and a 10 ms timer that logs its ticks and changes the
// picture; failures go to the loop's report.
class Loop : public ::testing::Test {
protected:
    Loop() {
        form.set_client_size(100, 50);
        add("a", {0, 0, 50, 50});
        add("b", {50, 0, 50, 50});
        timer.OnTimer = [this](ui::Component&) {
            log.push_back(loop.box() ? "tick in box" : "tick");
            form.invalidate();
            if (failing_ticks > 0) {
                --failing_ticks;
                ++failures;
                throw base::EConvertError("tick");
            }
        };
        window.on_present = [this](const ui::Canvas& frame, std::span<const ui::Rect>) {
            log.push_back((loop.box() ? "paint in box " : "paint ") + std::to_string(frame.width()) + "x" +
                          std::to_string(frame.height()));
        };
        form.report_error = [this](const std::string& message) { loop.report("Zavolant", message); };
    }
    void add(const std::string& name, ui::Rect bounds) {
        ui::Image& image = form.add_image(name, bounds, false);
        image.OnMouseDown = [this](ui::Element& e, ui::MouseButton, ui::ShiftState, int, int) {
            log.push_back(e.Name() + " down");
        };
        image.OnMouseMove = [this](ui::Element& e, ui::ShiftState, int, int) { log.push_back(e.Name() + " move"); };
        image.OnClick = [this](ui::Component& e) { log.push_back(e.Name() + " click"); };
    }

    std::uint32_t box_id() const { return loop.box() ? loop.box()->id() : 0; }

    std::size_t count(const std::string& entry) const { return std::count(log.begin(), log.end(), entry); }

    base::ManualClock clock;
    ManualEventWait wait{clock};
    HeadlessWindow window{100, 50};
    ui::Form form{clock, support::system_text()};
    ui::Timer& timer = form.add_timer("timer", 10 * ms);
    HeadlessDesktop desktop;
    app::MessageLoop loop{form, window, wait, desktop};
    int failing_ticks = 0;
    std::size_t failures = 0;
    Log log;
};

TEST_F(Loop, ARoundTakesTheEventsThenPaintsThenTicks) {
    const std::int64_t start = clock.now_ns();
    timer.SetEnabled(true);
    wait.click(game, 10, 10);
    wait.move(game, 60, 10);
    clock.advance(10 * ms);
    loop.round();
    // Input is painted before the ticks, and the ticks' picture in the same round.
    EXPECT_EQ(log, (Log{"a down", "a click", "b move", "paint 100x50", "tick", "paint 100x50"}));
    log.clear();
    loop.round();
    EXPECT_EQ(log, (Log{"tick", "paint 100x50"}));
    EXPECT_EQ(clock.now_ns(), start + 20 * ms);
    // With no timer running and nothing to paint, the loop sleeps until the
    // next event.
    timer.SetEnabled(false);
    loop.round();
    loop.round();
    EXPECT_FALSE(wait.last_deadline.has_value());
}

// While a fast timer runs, a slower one's change goes out with the fast
// timer's next tick: one frame per tick. Without the fast one it goes at once.
TEST_F(Loop, FastTicksPaceThePaints) {
    ui::Timer& slow = form.add_timer("slow", 25 * ms);
    slow.OnTimer = [this](ui::Component&) {
        log.push_back("slow tick");
        form.invalidate();
    };
    const std::int64_t start = clock.now_ns();
    timer.SetEnabled(true);
    slow.SetEnabled(true);
    while (clock.now_ns() < start + 30 * ms) loop.round();
    EXPECT_EQ(log, (Log{"tick", "paint 100x50", "tick", "paint 100x50", "slow tick", "tick", "paint 100x50"}));

    timer.SetEnabled(false);
    log.clear();
    while (count("slow tick") == 0) loop.round();
    EXPECT_EQ(log, (Log{"slow tick", "paint 100x50"}));
}

TEST_F(Loop, ResizeRepaintsAtTheNewSize) {
    loop.round();
    log.clear();
    window.width = 160;
    window.height = 90;
    wait.window_event(game, ui::WindowEvent::Kind::repaint);
    loop.round();
    EXPECT_EQ(form.ClientWidth(), 160);
    EXPECT_EQ(log, Log{"paint 160x90"});
}

TEST_F(Loop, ErrorBoxTakesNoGameInputWhileTicksAndPaintsGoOn) {
    timer.SetEnabled(true);
    failing_ticks = 1;
    testing::internal::CaptureStderr();
    int rounds_in_box = 0;
    wait.on_wait = [&] {
        if (!loop.box()) return;
        ++rounds_in_box;
        if (rounds_in_box == 1) {
            wait.click(game, 10, 10);
            wait.move(game, 60, 10);
            wait.window_event(game, ui::WindowEvent::Kind::leave);
        }
        if (count("tick in box") == 5) wait.key(box_id(), ui::Key::escape);
    };
    while (count("tick") < 2) loop.round();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zavolant: 'tick' は有効な整数値ではありません.\n");
    EXPECT_EQ(loop.box(), nullptr);
    EXPECT_EQ(count("tick in box"), 5u);
    EXPECT_GE(count("paint in box 100x50"), 5u);
    for (const auto& entry : log) EXPECT_TRUE(entry.find("tick") == 0 || entry.find("paint") == 0) << entry;
    // Once the box is closed, the game takes its input again.
    log.clear();
    wait.click(game, 60, 10);
    loop.round();
    EXPECT_EQ(log.front(), "b down");
}

// The box takes the mouse from the game window: a left button held there
// when it opens and released while it is open holds nothing afterwards, and
// the first click after the box acts at once.
TEST_F(Loop, ErrorBoxEndsTheHoldOfTheLeftButton) {
    timer.SetEnabled(true);
    wait.press(game, 10, 10);
    loop.round();
    failing_ticks = 1;
    testing::internal::CaptureStderr();
    wait.on_wait = [&] {
        if (!loop.box()) return;
        wait.release(game, 10, 10);
        wait.key(box_id(), ui::Key::escape);
    };
    while (count("tick") == 0) loop.round();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(failures, 1u);
    log.clear();
    wait.click(game, 60, 10);
    loop.round();
    EXPECT_EQ(log[0], "b down");
    EXPECT_EQ(log[1], "b click");
}

// A picture that cannot be read, met on every tick: each failure is written
// to standard error, and the one box stays the only one for as long as it is
// open; the next failure after it closed opens the next.
TEST_F(Loop, HandlerFailingOnEveryTickOpensOneBoxAtATime) {
    timer.SetEnabled(true);
    failing_ticks = 1'000'000;
    testing::internal::CaptureStderr();
    std::vector<std::uint32_t> boxes;
    std::int64_t first_box_opened = 0;
    bool another_window = false;
    wait.on_wait = [&] {
        if (!loop.box()) {
            if (boxes.size() >= 2) wait.quit();
            return;
        }
        if (boxes.empty() || boxes.back() != box_id()) boxes.push_back(box_id());
        if (!first_box_opened) first_box_opened = clock.now_ns();
        another_window |= desktop.boxes_opened > static_cast<int>(boxes.size());
        // The second box ends the test, and a box over a box ends it too.
        if (boxes.size() >= 2) {
            failing_ticks = 0;
            wait.key(box_id(), ui::Key::enter);
        } else if (clock.now_ns() - first_box_opened >= 5'000 * ms) {
            wait.key(box_id(), ui::Key::enter);
        }
    };
    loop.run();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_FALSE(another_window);
    EXPECT_GE(count("tick in box"), 500u);
    EXPECT_GE(count("paint in box 100x50"), 500u);
    EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')), failures);
}

// Before the game's form exists, the same loop runs a box alone, until it is
// closed or the program is asked to end.
TEST(LoopAlone, RunsTheBoxUntilItClosesOrTheProgramEnds) {
    base::ManualClock clock;
    ManualEventWait wait{clock};
    HeadlessDesktop desktop;
    for (const bool quit : {false, true}) {
        app::MessageLoop loop{clock, wait, desktop, support::system_text()};
        int rounds = 0;
        wait.on_wait = [&] {
            ASSERT_NE(loop.box(), nullptr);
            if (++rounds < 3) return;
            if (quit)
                wait.quit();
            else
                wait.key(loop.box()->id(), ui::Key::escape);
        };
        testing::internal::CaptureStderr();
        loop.report("Zavolant", "ホームフォルダが見つかりません");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Zavolant: ホームフォルダが見つかりません.\n");
        EXPECT_EQ(desktop.last_box.owner, nullptr);
        EXPECT_EQ(loop.box(), nullptr);
        EXPECT_EQ(loop.quitting(), quit);
        EXPECT_EQ(rounds, 3);
    }
}

struct QuitCase {
    const char* name;
    void (*push)(ManualEventWait& wait);
};

class QuitWithTheBoxOpen : public Loop, public ::testing::WithParamInterface<QuitCase> {};

// Closing the game window ends the game on every screen, also with an error
// box open; nothing runs after it.
TEST_P(QuitWithTheBoxOpen, EndsTheLoopAtOnce) {
    ui::Timer& second = form.add_timer("second", 10 * ms);
    second.OnTimer = [this](ui::Component&) { log.push_back("second tick"); };
    timer.SetEnabled(true);
    second.SetEnabled(true);
    failing_ticks = 1'000'000;
    testing::internal::CaptureStderr();
    bool closed = false;
    wait.on_wait = [&] {
        if (closed) {
            // Still running after the close: wind down, so that the test ends.
            failing_ticks = 0;
            loop.box() ? wait.key(box_id(), ui::Key::enter) : wait.quit();
            return;
        }
        if (!loop.box() || count("tick in box") < 3) return;
        GetParam().push(wait);
        wait.click(game, 10, 10);
        log.push_back("closed");
        closed = true;
    };
    loop.run();
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(loop.box(), nullptr);
    EXPECT_EQ(log.back(), "closed");
    EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')), failures);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuitWithTheBoxOpen,
                         ::testing::Values(QuitCase{"QuitRequest", [](ManualEventWait& wait) { wait.quit(); }},
                                           QuitCase{"GameWindowClosed",
                                                    [](ManualEventWait& wait) {
                                                        wait.window_event(game, ui::WindowEvent::Kind::close);
                                                    }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
