// Drives the real message loop for a few seconds of a run and reports how many
// times a second the fast timers really ticked (64 wanted) and the clock
// (10 wanted). Run it on an otherwise idle machine:
//   SDL_VIDEODRIVER=dummy build/bench/zavolant_loop_pace
#include "app/GameWindow.h"
#include "app/MessageLoop.h"
#include "app/SystemEventWait.h"
#include "base/Clock.h"
#include "game/Unit1.h"
#include "media/AssetCatalogue.h"
#include "support/PushedEvents.h"
#include "support/Sounds.h"
#include "ui/Form.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace {

std::uint32_t quit_later(std::uint32_t, void*) {
    push_quit();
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
        base::MonotonicClock clock;
        support::SilentSound sound;
        ui::Form form(clock);
        TForm1 game(form, clock, sound);
        form.OnCreate(form);
        GameWindow window(form.Caption, form.ClientWidth(), form.ClientHeight(), media::AssetCatalogue::icon());
        SystemEventWait wait(clock, window.handle());
        MessageLoop loop(form, window, wait);
        window.show();
        push_click(window.id(), 200, 306);
        SDL_AddTimer(static_cast<std::uint32_t>(seconds * 1000), quit_later, nullptr);
        loop.run();
        fast_rate = game.state().item_tick / seconds;
        clock_rate = game.state().elapsed_ticks / seconds;
    }
    std::printf("fast timers: %.1f ticks a second (64 wanted); clock: %.1f (10 wanted)\n", fast_rate, clock_rate);
    SDL_Quit();
    return 0;
}
