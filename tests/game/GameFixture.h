#pragma once
#include "app/HeadlessWindow.h"
#include "app/ManualEventWait.h"
#include "app/MessageLoop.h"
#include "base/Clock.h"
#include "game/Form1Layout.h"
#include "game/Unit1.h"
#include "media/SoundOutput.h"
#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/FormDescription.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Records which effect each play request carried, by its file name.
class RecordingSound final : public media::SoundOutput {
public:
    void play(std::span<const std::uint8_t> wave) override;
    std::vector<std::string> played;
};

// The mouse's buttons as the window reports them; X1 and X2 are the thumb
// buttons.
enum class Button : std::uint8_t {
    Left = SDL_BUTTON_LEFT,
    Middle = SDL_BUTTON_MIDDLE,
    Right = SDL_BUTTON_RIGHT,
    X1 = SDL_BUTTON_X1,
    X2 = SDL_BUTTON_X2,
};

// A game form built headless in a fresh folder holding files/ with the four
// sounds, driven by the program's own message loop: mouse events at client
// coordinates go through its event queue, and timer ticks come as the manual
// clock moves on.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Builds the form and runs its creation handler.
    void start();
    ui::Form& form() { return *form_; }
    TForm1& game() { return *game_; }
    TForm1State state() const { return game_->state(); }

    ui::Element& element(const std::string& name) const;
    ui::Image& image(const std::string& name) const;
    ui::Label& label(const std::string& name) const;
    ui::Timer& timer(const std::string& name) const;
    bool visible(const std::string& name) const { return element(name).Visible(); }

    // A press and its release half a second after what came before, so that
    // it never pairs with an earlier press into a double click.
    void click(int x, int y);
    // One round of the loop each, with that event waiting.
    void press(int x, int y, Button button = Button::Left);
    void release(int x, int y, Button button = Button::Left);
    void move(int x, int y);
    // Advances the clock by one fast period and runs a round of the loop,
    // which delivers the due ticks.
    void tick();
    void ticks(int count);
    // Advances until the game reaches `mode` or `limit` fast periods pass.
    bool run_until_mode(const std::string& mode, int limit = 20000);
    // Runs the current run to its end and the click sign.
    void finish_run();
    // Presses the topmost visible loaf, if any; returns whether one was pressed.
    bool press_a_loaf(Button button = Button::Left);

    ui::Canvas compose();

    std::string read_text(const std::string& relative) const;
    void write_text(const std::string& relative, const std::string& content) const;
    std::filesystem::path dir() const { return dir_; }

    MessageLoop& loop() { return *loop_; }

    base::ManualClock clock;
    ManualEventWait wait{clock};
    HeadlessWindow window{TForm1::layout().client_width, TForm1::layout().client_height};
    RecordingSound sound;
    std::vector<std::string> errors;

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_dir_;
    std::unique_ptr<ui::Form> form_;
    std::unique_ptr<TForm1> game_;
    std::unique_ptr<MessageLoop> loop_;
};
