// Drives the real message loop for a few seconds of a run and reports how many
// times a second the fast timers really ticked (64 wanted) and the clock
// (10 wanted). Run it on an otherwise idle machine:
//   SDL_VIDEODRIVER=dummy build/bench/zavolant_loop_pace
#include "app/MessageLoop.h"
#include "base/Clock.h"
#include "game/Unit1.h"
#include "platform/FontRenderer.h"
#include "platform/SystemDesktop.h"
#include "platform/SystemEventWait.h"
#include "support/CarriedPictures.h"
#include "support/Sounds.h"
#include "ui/Form.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

// Queues a left button event as the mouse would cause it. The window id has to be that of the
// game's window, since events are told apart by it, and the state has to agree with the type.
void push_button(std::uint32_t window, std::uint32_t type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// SDL calls this on its timer thread, so it only queues an event and leaves the rest to the loop.
// Returning 0 cancels the timer, so it fires once.
std::uint32_t quit_later(std::uint32_t, void*) {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    return 0;
}

}  // namespace

int main() {
    std::filesystem::current_path(ZAVOLANT_SOURCE_DIR);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 1;
    const double seconds = 4.0;
    double fast_rate = 0, clock_rate = 0;
    {
        // This block ends before SDL_Quit, so the window and the objects that use SDL are
        // destroyed while it is still running. Within it, each object is declared after those it
        // is given.
        base::MonotonicClock clock;
        support::SilentSound sound;
        platform::FontRenderer text;
        ui::Form form(clock, text);
        game::TForm1 game(form, clock, support::carried_pictures(), sound);
        form.OnCreate(form);
        platform::SystemDesktop desktop;
        platform::SystemEventWait wait(clock, desktop);
        ui::ClientWindow& window = desktop.open_game_window(form.Caption, form.ClientWidth(), form.ClientHeight(),
                                                            support::carried_pictures().icon());
        app::MessageLoop loop(form, window, wait, desktop);
        window.show();
        // A click on FLY starts a run.
        push_button(window.id(), SDL_MOUSEBUTTONDOWN, 200, 306);
        // Press and release both wait in the queue until the loop runs.
        push_button(window.id(), SDL_MOUSEBUTTONUP, 200, 306);
        // The 4000 ms start here, just before the loop does.
        SDL_AddTimer(static_cast<std::uint32_t>(seconds * 1000), quit_later, nullptr);
        loop.run();
        // 256 ticks in the 4 seconds give 64.0; 40 ticks of the clock give 10.0.
        fast_rate = game.state().item_tick / seconds;
        clock_rate = game.state().elapsed_ticks / seconds;
    }
    std::printf("fast timers: %.1f ticks a second (64 wanted); clock: %.1f (10 wanted)\n", fast_rate, clock_rate);
    SDL_Quit();
    return 0;
}
