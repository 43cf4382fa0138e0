// SDL's events become the loop's once: each kind that the program answers,
// and nothing for the rest.
#include "platform/EventTranslation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// The window is 7 in all these helpers, so a 7 in the expected text shows that the id was carried
// over from the SDL event.
SDL_Event window_event(std::uint8_t what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = 7;
    event.window.event = what;
    return event;
}

// x and y differ, so swapping them would change the text; motion() uses another pair for the same
// reason.
SDL_Event button(std::uint32_t type, std::uint8_t which) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = 7;
    event.button.button = which;
    event.button.x = 12;
    event.button.y = 34;
    return event;
}

SDL_Event key(std::uint32_t type, SDL_Keycode which, std::uint8_t repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = 7;
    event.key.keysym.sym = which;
    event.key.repeat = repeat;
    return event;
}

// For events where the type alone decides the result. No window is set, which is why the quit case
// expects "quit 0".
SDL_Event of_type(std::uint32_t type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

SDL_Event motion() {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = 7;
    event.motion.x = 56;
    event.motion.y = 78;
    return event;
}

// What a translated event says, in one line; "none" for no event.
std::string described(const SDL_Event& event) {
    const auto translated = platform::translate(event);
    if (!translated) return "none";
    const ui::WindowEvent& e = *translated;
    // Indexed by the enum's value, so the words must stay in the order of ui::WindowEvent::Kind; a
    // kind added there needs its word at the same place here. The button and key tables below
    // depend on their enums in the same way.
    const char* kinds[] = {"quit", "close", "repaint", "leave", "press", "release", "move", "key"};
    std::string text = kinds[static_cast<int>(e.kind)] + std::string(" ") + std::to_string(e.window);
    // Only these three kinds print a position, so the text of the others says nothing about x and
    // y.
    if (e.kind == ui::WindowEvent::Kind::press || e.kind == ui::WindowEvent::Kind::release ||
        e.kind == ui::WindowEvent::Kind::move)
        text += " at " + std::to_string(e.x) + "," + std::to_string(e.y);
    if (e.kind == ui::WindowEvent::Kind::press || e.kind == ui::WindowEvent::Kind::release) {
        const char* buttons[] = {"left", "right", "middle"};
        // The button is optional: a press of SDL_BUTTON_X1 still gives an event, described as
        // "press 7 at 12,34 no button".
        text += e.button ? std::string(" ") + buttons[static_cast<int>(*e.button)] : " no button";
    }
    if (e.kind == ui::WindowEvent::Kind::key) {
        const char* keys[] = {"other", "f11", "enter", "escape", "space"};
        // The repeat mark tells a held key from a fresh press: F11 with repeat 1 reads "key 7 f11
        // repeat".
        text += std::string(" ") + keys[static_cast<int>(e.key)] + (e.repeat ? " repeat" : "");
    }
    return text;
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// made of characters that GoogleTest allows there, such as letters and digits.
struct TranslationCase {
    const char* name;
    SDL_Event event;
    std::string expected;
};

// Adds nothing to the base class; it ties the parameter type to the suite's name.
class Translation : public testing::TestWithParam<TranslationCase> {};

TEST_P(Translation, GivesTheLoopsEvent) {
    EXPECT_EQ(described(GetParam().event), GetParam().expected);
}

// Several SDL events may share one result: exposure and a size change both repaint, and Return and
// the keypad's Enter are both "enter". The "none" rows matter as much: a key answers when it goes
// down, so its release must give nothing. The lambda at the end names each test after its row, as
// in Cases/Translation.GivesTheLoopsEvent/F11Held.
INSTANTIATE_TEST_SUITE_P(
    Cases, Translation,
    testing::Values(
        TranslationCase{"Quit", of_type(SDL_QUIT), "quit 0"},
        TranslationCase{"Close", window_event(SDL_WINDOWEVENT_CLOSE), "close 7"},
        TranslationCase{"Exposed", window_event(SDL_WINDOWEVENT_EXPOSED), "repaint 7"},
        TranslationCase{"SizeChanged", window_event(SDL_WINDOWEVENT_SIZE_CHANGED), "repaint 7"},
        TranslationCase{"Leave", window_event(SDL_WINDOWEVENT_LEAVE), "leave 7"},
        TranslationCase{"FocusGained", window_event(SDL_WINDOWEVENT_FOCUS_GAINED), "none"},
        TranslationCase{"Moved", window_event(SDL_WINDOWEVENT_MOVED), "none"},
        TranslationCase{"LeftDown", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), "press 7 at 12,34 left"},
        TranslationCase{"RightDown", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT), "press 7 at 12,34 right"},
        TranslationCase{"MiddleUp", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE), "release 7 at 12,34 middle"},
        TranslationCase{"ThumbDown", button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1), "press 7 at 12,34 no button"},
        TranslationCase{"ThumbUp", button(SDL_MOUSEBUTTONUP, SDL_BUTTON_X2), "release 7 at 12,34 no button"},
        TranslationCase{"Motion", motion(), "move 7 at 56,78"},
        TranslationCase{"F11", key(SDL_KEYDOWN, SDLK_F11), "key 7 f11"},
        TranslationCase{"F11Held", key(SDL_KEYDOWN, SDLK_F11, 1), "key 7 f11 repeat"},
        TranslationCase{"Return", key(SDL_KEYDOWN, SDLK_RETURN), "key 7 enter"},
        TranslationCase{"KeypadEnter", key(SDL_KEYDOWN, SDLK_KP_ENTER), "key 7 enter"},
        TranslationCase{"Escape", key(SDL_KEYDOWN, SDLK_ESCAPE), "key 7 escape"},
        TranslationCase{"Space", key(SDL_KEYDOWN, SDLK_SPACE), "key 7 space"},
        TranslationCase{"A", key(SDL_KEYDOWN, SDLK_a), "key 7 other"},
        TranslationCase{"KeyUp", key(SDL_KEYUP, SDLK_ESCAPE), "none"},
        TranslationCase{"Wheel", of_type(SDL_MOUSEWHEEL), "none"},
        TranslationCase{"TextInput", of_type(SDL_TEXTINPUT), "none"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
