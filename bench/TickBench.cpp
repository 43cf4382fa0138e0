// The costs that pace the game: composing a frame, and the worst fast tick
// (all three handlers in stage 3 on a strip step, five loaves and the bonus
// in the sky) with the frame it leaves, both through the program's message
// loop. The budget is one fast period, 15.6 ms.
#include "game/TForm1Probe.h"
#include "support/HeadlessGame.h"
#include "ui/Canvas.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

// A game on its title screen, headless (tests/support); a failure ends the
// benchmark.
struct Game : support::HeadlessGame {
    Game() {
        start();
        if (!errors.empty()) throw std::runtime_error(errors.front());
        form().report_error = [](const std::string& message) { throw std::runtime_error(message); };
    }
};

void ComposeTitleFrame(benchmark::State& state) {
    Game game;
    ui::Canvas canvas(400, 430);
    for (auto _ : state) {
        game.form().invalidate();
        game.form().compose(canvas);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
}
BENCHMARK(ComposeTitleFrame)->Unit(benchmark::kMicrosecond);

void WorstFastTickWithItsFrame(benchmark::State& state) {
    Game game;
    game.click(150, 300);
    TForm1Probe::set_speed(game.game(), 120000);
    for (int i = 0; i < 200; ++i) game.tick();  // into stage 3, loaves out
    auto& form = game.form();
    int frames = 0;
    const char* loaves[] = {"pan1", "pan2", "pan3", "pan4", "pan5"};
    for (auto _ : state) {
        state.PauseTiming();
        // Keep five loaves and the bonus in the sky, the clock running, and
        // the next animation tick a strip step that is also a move tick.
        TForm1Probe::set_time(game.game(), 200, 200);
        for (int i = 0; i < 5; ++i) {
            auto& loaf = dynamic_cast<ui::Image&>(*form.FindComponent(loaves[i]));
            if (!loaf.Visible()) {
                loaf.SetVisible(true);
                loaf.SetEnabled(true);
            }
            loaf.SetLeft(20 + 60 * i);
        }
        if (!form.FindComponent("seven") || !dynamic_cast<ui::Image&>(*form.FindComponent("seven")).Visible())
            TForm1Probe::makeseven(game.game());
        dynamic_cast<ui::Image&>(*form.FindComponent("seven")).SetLeft(100);
        while ((game.state().anime_tick + 1) % 8 != 0) game.tick();
        game.paint();
        frames = game.window.presents;
        state.ResumeTiming();
        game.tick();
    }
    if (game.window.presents != frames + 1) state.SkipWithError("the tick's frame was not painted");
}
BENCHMARK(WorstFastTickWithItsFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
