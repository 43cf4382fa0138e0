#pragma once
#include "app/MessageLoop.h"
#include "base/Clock.h"
#include "game/Form1Layout.h"
#include "game/Unit1.h"
#include "support/HeadlessDesktop.h"
#include "support/HeadlessWindow.h"
#include "support/ManualEventWait.h"
#include "support/Sounds.h"
#include "support/TempFolder.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/FormDescription.h"

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace support {

// The mouse's buttons as the window reports them; x1 and x2 are the thumb
// buttons, which the game has not.
enum class Button { left, middle, right, x1, x2 };

// A game form built headless in a fresh folder holding files/ with the four
// sounds, driven by the program's own message loop: mouse events at client
// coordinates go through its event queue, and timer ticks come as the manual
// clock moves on. The folder is the working folder while the game lives.
class HeadlessGame {
public:
    HeadlessGame();
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Builds the form and runs its creation handler.
    void start();
    ui::Form& form() { return *form_; }
    game::TForm1& game() { return *game_; }
    game::TForm1State state() const { return game_->state(); }

    ui::Element& element(const std::string& name) const;
    ui::Image& image(const std::string& name) const;
    ui::Label& label(const std::string& name) const;
    ui::Timer& timer(const std::string& name) const;
    bool visible(const std::string& name) const { return element(name).Visible(); }

    // A press and its release half a second after what came before, so that
    // it never pairs with an earlier press into a double click.
    void click(int x, int y);
    // One round of the loop each, with that event waiting.
    void press(int x, int y, Button button = Button::left);
    void release(int x, int y, Button button = Button::left);
    void move(int x, int y);
    // Advances the clock by one fast period and runs a round of the loop,
    // which delivers the due ticks.
    void tick();
    void ticks(int count);
    // Advances until the game reaches `mode` or `limit` fast periods pass.
    bool run_until_mode(const std::string& mode, int limit = 20000);
    // Starts the game and a run from the title screen (a click on FLY).
    void fly();
    // Plays a run from the title screen to its click sign, with up to
    // `catches` loaves caught, each as soon as one can be pressed.
    static constexpr int every_loaf = std::numeric_limits<int>::max();
    void play_run(int catches);
    // Runs the current run to its end and the click sign.
    void finish_run();
    // Presses the topmost visible loaf, if any; returns whether one was pressed.
    bool press_a_loaf(Button button = Button::left);
    // Paints what changed, as the next round would before its ticks.
    void paint() { loop_->paint_changes(); }

    ui::Canvas compose();

    std::string read_text(const std::string& relative) const;
    void write_text(const std::string& relative, const std::string& content) const;
    std::filesystem::path dir() const { return folder_.path(); }

    app::MessageLoop& loop() { return *loop_; }

private:
    TempFolder folder_{"zavolant-game"};
    WorkingFolder working_{folder_.path()};

public:
    base::ManualClock clock;
    ManualEventWait wait{clock};
    HeadlessDesktop desktop;
    HeadlessWindow window{game::TForm1::layout().client_width, game::TForm1::layout().client_height};
    RecordingSound sound;
    // What the game reported, in place of its error box.
    std::vector<std::string> errors;

private:
    std::unique_ptr<ui::Form> form_;
    std::unique_ptr<game::TForm1> game_;
    std::unique_ptr<app::MessageLoop> loop_;
};

}  // namespace support
