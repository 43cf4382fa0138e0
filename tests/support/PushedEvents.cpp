/*
 * Builds SDL events by hand and puts them on SDL's own queue. Each starts zeroed, so fields not
 * set here read as 0, and SDL copies the event, so the local may go out of scope.
 */
#include "support/PushedEvents.h"

#include <SDL.h>

void push_button(std::uint32_t window, std::uint32_t type, std::uint8_t button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = button;
    // Derived from the type so that the two agree; anything but a button-down counts as released.
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void push_click(std::uint32_t window, int x, int y) {
    push_button(window, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, x, y);
    push_button(window, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, y);
}

void push_move(std::uint32_t window, int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void push_window_event(std::uint32_t window, std::uint8_t what, int data1, int data2) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    // `what` decides the meaning of the two numbers: for SDL_WINDOWEVENT_RESIZED they are width
    // and height.
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    SDL_PushEvent(&event);
}

void push_key(std::uint32_t window, std::int32_t key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.windowID = window;
    event.key.state = SDL_PRESSED;
    // Only the key symbol is filled in; scancode and modifiers stay 0.
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void push_quit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}
