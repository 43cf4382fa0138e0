// The costs that pace the game: composing a frame, and the worst fast tick
// (all three handlers in stage 3 on a strip step, five loaves and the bonus
// in the sky) with the frame it leaves, both through the program's message
// loop. The budget is one fast period, 15.6 ms.
#include "app/HeadlessWindow.h"
#include "app/ManualEventWait.h"
#include "app/MessageLoop.h"
#include "app/PushedEvents.h"
#include "base/Clock.h"
#include "game/Form1Layout.h"
#include "game/TForm1Probe.h"
#include "game/Unit1.h"
#include "media/SoundOutput.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/FormDescription.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <filesystem>

namespace {

class SilentSound final : public media::SoundOutput {
public:
    void play(std::span<const std::uint8_t>) override {}
};

// A form in a scratch folder with the game's sounds, on its title screen.
struct Game {
    Game() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zavolant-bench-XXXXXX").string();
        dir = ::mkdtemp(pattern.data());
        std::filesystem::create_directory(dir / "files");
        for (const char* name : {"se_pan.wav", "se_seven.wav", "se_click.wav", "se_jet.wav"})
            std::filesystem::copy_file(std::filesystem::path(ZAVOLANT_SOURCE_DIR) / "files" / name,
                                       dir / "files" / name);
        std::filesystem::current_path(dir);
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        game = std::make_unique<TForm1>(form, clock, sound);
        form.report_error = [](const std::string& message) { throw std::runtime_error(message); };
        loop = std::make_unique<MessageLoop>(form, window, wait);
        form.OnCreate(form);
    }
    ~Game() {
        loop.reset();
        game.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        std::filesystem::current_path("/");
        std::filesystem::remove_all(dir);
    }
    // One fast period on: a round of the loop, which delivers the ticks now
    // due and paints their frame.
    void tick() {
        clock.advance(game::fast_timer_period_ns);
        loop->round();
    }
    // Paints what changed since the last frame, without waiting for a tick.
    void paint() { loop->paint_changes(); }
    void click(int x, int y) {
        push_click(HeadlessWindow::window_id, x, y);
        loop->round();
    }
    std::filesystem::path dir;
    base::ManualClock clock;
    ManualEventWait wait{clock};
    HeadlessWindow window{TForm1::layout().client_width, TForm1::layout().client_height};
    SilentSound sound;
    ui::Form form{clock};
    std::unique_ptr<TForm1> game;
    std::unique_ptr<MessageLoop> loop;
};

void ComposeTitleFrame(benchmark::State& state) {
    Game game;
    ui::Canvas canvas(400, 430);
    for (auto _ : state) {
        game.form.invalidate();
        game.form.compose(canvas);
        benchmark::DoNotOptimize(canvas.pixels().data());
    }
}
BENCHMARK(ComposeTitleFrame)->Unit(benchmark::kMicrosecond);

void WorstFastTickWithItsFrame(benchmark::State& state) {
    Game game;
    game.click(150, 300);
    TForm1Probe::set_speed(*game.game, 120000);
    for (int i = 0; i < 200; ++i) game.tick();  // into stage 3, loaves out
    auto& form = game.form;
    int frames = 0;
    const char* loaves[] = {"pan1", "pan2", "pan3", "pan4", "pan5"};
    for (auto _ : state) {
        state.PauseTiming();
        // Keep five loaves and the bonus in the sky, the clock running, and
        // the next animation tick a strip step that is also a move tick.
        TForm1Probe::set_time(*game.game, 200, 200);
        for (int i = 0; i < 5; ++i) {
            auto& loaf = dynamic_cast<ui::Image&>(*form.FindComponent(loaves[i]));
            if (!loaf.Visible()) {
                loaf.SetVisible(true);
                loaf.SetEnabled(true);
            }
            loaf.SetLeft(20 + 60 * i);
        }
        if (!form.FindComponent("seven") || !dynamic_cast<ui::Image&>(*form.FindComponent("seven")).Visible())
            TForm1Probe::makeseven(*game.game);
        dynamic_cast<ui::Image&>(*form.FindComponent("seven")).SetLeft(100);
        while ((game.game->state().anime_tick + 1) % 8 != 0) game.tick();
        game.paint();
        frames = game.window.presents;
        state.ResumeTiming();
        game.tick();
    }
    if (game.window.presents != frames + 1) state.SkipWithError("the tick's frame was not painted");
}
BENCHMARK(WorstFastTickWithItsFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
