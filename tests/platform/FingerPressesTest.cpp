// Fingers on a touch screen press the left button where each lands: a tap
// is a press and a release there and the pointer leaves, a second finger
// presses where it lands (lifting the first), and SDL's mouse made from a
// finger is passed over.
#include "platform/FingerPresses.h"

#include "platform/HeadlessVideo.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

// One step of a touch: a finger's event, or a mouse event that SDL made of it.
struct Touch {
    std::uint32_t type;
    int finger = 0;
    float x = 0;
    float y = 0;
};

class Fingers : public testing::Test {
protected:
    Fingers() : window_(SDL_CreateWindow("fingers", 0, 0, 400, 430, SDL_WINDOW_HIDDEN)) {}
    ~Fingers() override { SDL_DestroyWindow(window_); }

    // The loop's events for the steps, one line each; "-" for a step that
    // the fingers took and gave nothing for.
    std::vector<std::string> events(const std::vector<Touch>& steps) {
        std::vector<std::string> lines;
        for (const Touch& step : steps) {
            SDL_Event event{};
            event.type = step.type;
            if (step.type == SDL_MOUSEBUTTONDOWN || step.type == SDL_MOUSEBUTTONUP) {
                event.button.which = SDL_TOUCH_MOUSEID;
                event.button.button = SDL_BUTTON_LEFT;
            } else if (step.type == SDL_MOUSEMOTION) {
                event.motion.which = SDL_TOUCH_MOUSEID;
            } else {
                event.tfinger.touchId = 1;
                event.tfinger.fingerId = step.finger;
                event.tfinger.windowID = SDL_GetWindowID(window_);
                event.tfinger.x = step.x;
                event.tfinger.y = step.y;
            }
            std::deque<ui::WindowEvent> out;
            EXPECT_TRUE(fingers_.translate(event, out));
            if (out.empty()) lines.push_back("-");
            for (const ui::WindowEvent& e : out) {
                EXPECT_EQ(e.window, SDL_GetWindowID(window_));
                if (e.kind == ui::WindowEvent::Kind::leave) {
                    lines.push_back("leave");
                    continue;
                }
                const char* kind = e.kind == ui::WindowEvent::Kind::press     ? "press"
                                   : e.kind == ui::WindowEvent::Kind::release ? "release"
                                   : e.kind == ui::WindowEvent::Kind::move    ? "move"
                                                                              : "other";
                EXPECT_EQ(e.button.has_value(), e.kind != ui::WindowEvent::Kind::move);
                EXPECT_EQ(e.shift.left, e.kind != ui::WindowEvent::Kind::release);
                lines.push_back(std::string(kind) + " " + std::to_string(e.x) + "," + std::to_string(e.y));
            }
        }
        return lines;
    }

    HeadlessVideo video_;
    SDL_Window* window_;
    platform::FingerPresses fingers_;
};

using Lines = std::vector<std::string>;

TEST_F(Fingers, ATapIsAPressAndAReleaseWhereItLands) {
    EXPECT_EQ(events({{SDL_FINGERDOWN, 5, 0.5f, 0.5f}, {SDL_FINGERUP, 5, 0.5f, 0.5f}}),
              (Lines{"press 200,215", "release 200,215", "leave"}));
    EXPECT_EQ(
        events({{SDL_FINGERDOWN, 6, 0.0f, 0.999f}, {SDL_FINGERMOTION, 6, 0.25f, 0.1f}, {SDL_FINGERUP, 6, 0.3f, 0.1f}}),
        (Lines{"press 0,429", "move 100,43", "release 120,43", "leave"}));
}

TEST_F(Fingers, EachFingerPressesWhereItLands) {
    // Two thumbs: the second press goes where it lands, not to what the first holds.
    EXPECT_EQ(events({{SDL_FINGERDOWN, 1, 0.1f, 0.2f},
                      {SDL_FINGERDOWN, 2, 0.8f, 0.6f},
                      {SDL_FINGERMOTION, 1, 0.2f, 0.2f},
                      {SDL_FINGERUP, 1, 0.2f, 0.2f},
                      {SDL_FINGERMOTION, 2, 0.9f, 0.6f},
                      {SDL_FINGERUP, 2, 0.9f, 0.6f}}),
              (Lines{"press 40,86", "release 40,86", "leave", "press 320,258", "-", "-", "move 360,258",
                     "release 360,258", "leave"}));
    // The same, both coming down at once and lifted in the order they came.
    EXPECT_EQ(events({{SDL_FINGERDOWN, 3, 0.25f, 0.5f},
                      {SDL_FINGERDOWN, 4, 0.75f, 0.5f},
                      {SDL_FINGERUP, 3, 0.25f, 0.5f},
                      {SDL_FINGERUP, 4, 0.75f, 0.5f}}),
              (Lines{"press 100,215", "release 100,215", "leave", "press 300,215", "-", "release 300,215", "leave"}));
}

TEST_F(Fingers, PassOverTheMouseThatSdlMakesOfThem) {
    EXPECT_EQ(events({{SDL_FINGERDOWN, 1, 0.5f, 0.5f},
                      {SDL_MOUSEMOTION},
                      {SDL_MOUSEBUTTONDOWN},
                      {SDL_FINGERUP, 1, 0.5f, 0.5f},
                      {SDL_MOUSEBUTTONUP}}),
              (Lines{"press 200,215", "-", "-", "release 200,215", "leave", "-"}));
}

TEST_F(Fingers, LeaveTheMouseAndOtherEventsToTheirTranslation) {
    std::deque<ui::WindowEvent> out;
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = 0;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    SDL_Event mouse_touch{};
    mouse_touch.type = SDL_FINGERDOWN;
    mouse_touch.tfinger.touchId = SDL_MOUSE_TOUCHID;
    mouse_touch.tfinger.windowID = SDL_GetWindowID(window_);
    EXPECT_FALSE(fingers_.translate(mouse, out));
    EXPECT_FALSE(fingers_.translate(key, out));
    EXPECT_TRUE(fingers_.translate(mouse_touch, out));
    EXPECT_TRUE(out.empty());
}

}  // namespace
