// The program's wait on SDL's queue, with SDL's headless video driver: it
// hands over the events that the loop answers, passes over the others, and
// gives up at the deadline.
#include "platform/SystemEventWait.h"

#include "base/Clock.h"
#include "platform/HeadlessVideo.h"
#include "platform/SystemDesktop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace {

class SystemWait : public testing::Test {
protected:
    static void push(std::uint32_t type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    HeadlessVideo video;
    base::MonotonicClock clock;
    platform::SystemDesktop desktop;
    platform::SystemEventWait wait{clock, desktop};
};

TEST_F(SystemWait, HandsOverWhatTheLoopAnswersAndPassesOverTheRest) {
    push(SDL_TEXTINPUT);
    push(SDL_QUIT);
    push(SDL_MOUSEWHEEL);
    ui::WindowEvent event{.kind = ui::WindowEvent::Kind::move};
    ASSERT_TRUE(wait.wait(event, clock.now_ns() + 1'000'000'000));
    EXPECT_EQ(event.kind, ui::WindowEvent::Kind::quit);
    EXPECT_FALSE(wait.poll(event));
}

TEST_F(SystemWait, GivesUpAtTheDeadlineAndNotBefore) {
    ui::WindowEvent event;
    // An event that the loop does not answer leaves the wait waiting.
    push(SDL_MOUSEWHEEL);
    const std::int64_t deadline = clock.now_ns() + 20'000'000;
    EXPECT_FALSE(wait.wait(event, deadline));
    EXPECT_GE(clock.now_ns(), deadline);
    EXPECT_FALSE(wait.wait(event, clock.now_ns()));
    push(SDL_MOUSEWHEEL);
    EXPECT_FALSE(wait.wait(event, clock.now_ns() - 1));
}

}  // namespace
