#pragma once
#include "base/Clock.h"
#include "game/Unit1.h"
#include "media/SoundOutput.h"
#include "ui/Canvas.h"
#include "ui/MouseRouter.h"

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

// A game form built headless in a fresh folder holding files/ with the four
// sounds, driven through timer ticks and mouse events at client coordinates.
class GameFixture : public ::testing::Test {
protected:
    GameFixture();
    ~GameFixture() override;

    // Builds the form and runs its creation handler.
    void start();
    TForm1& form() { return *form_; }
    TForm1::StateView state() const { return form_->state(); }

    ui::Element& element(const std::string& name) const;
    ui::Image& image(const std::string& name) const;
    ui::Label& label(const std::string& name) const;
    bool visible(const std::string& name) const { return element(name).Visible(); }

    void click(int x, int y);
    void press(int x, int y, ui::MouseButton button = ui::MouseButton::Left);
    void release(int x, int y, ui::MouseButton button = ui::MouseButton::Left);
    void move(int x, int y);
    // Advances the clock by one fast period and delivers the due ticks.
    void tick();
    void ticks(int count);
    // Advances until the game reaches `mode` or `limit` fast periods pass.
    bool run_until_mode(const std::string& mode, int limit = 20000);
    // Runs the current run to its end and the click sign.
    void finish_run();
    // Presses the topmost visible loaf, if any; returns whether one was pressed.
    bool press_a_loaf(ui::MouseButton button = ui::MouseButton::Left);

    ui::Canvas compose();

    std::string read_text(const std::string& relative) const;
    void write_text(const std::string& relative, const std::string& content) const;
    std::filesystem::path dir() const { return dir_; }

    base::ManualClock clock;
    RecordingSound sound;
    std::vector<std::string> errors;

private:
    std::filesystem::path dir_;
    std::filesystem::path previous_dir_;
    std::unique_ptr<TForm1> form_;
    std::unique_ptr<ui::MouseRouter> router_;
};
