#pragma once
#include "support/HeadlessWindow.h"
#include "ui/Desktop.h"

#include <functional>
#include <memory>

// The desktop in tests: a screen of a given size and message boxes that are
// headless windows, each with an id of its own.
class HeadlessDesktop final : public ui::Desktop {
public:
    ui::ClientWindow& open_game_window(const std::string&, int width, int height, const media::Picture&) override {
        game_window = std::make_unique<HeadlessWindow>(width, height);
        return *game_window;
    }
    ui::DoubleClick double_click() const override { return {}; }
    ui::Rect usable_area(const ui::ClientWindow*) const override { return usable; }
    std::unique_ptr<ui::ClientWindow> open_message_box(const std::string& caption, int width, int height, int scale,
                                                       const ui::ClientWindow* owner) override {
        auto box = std::make_unique<HeadlessWindow>(width, height, HeadlessWindow::window_id + ++boxes_opened);
        last_box = {caption, width, height, scale, owner};
        if (on_box) on_box(*box);
        return box;
    }

    // The game window, once opened.
    std::unique_ptr<HeadlessWindow> game_window;
    // The part of the screen that windows may take: a screen of 1024 x 768
    // by default, as SDL's headless driver has.
    ui::Rect usable{0, 0, 1024, 768};
    // How the last box was asked for.
    struct Box {
        std::string caption;
        int width = 0;
        int height = 0;
        int scale = 0;
        const ui::ClientWindow* owner = nullptr;
    };
    Box last_box;
    int boxes_opened = 0;
    // Runs for each box that opens, before it is painted.
    std::function<void(HeadlessWindow& box)> on_box;
};
