#pragma once
#include "app/ClientWindow.h"

#include <functional>

// The game window in tests: it has no place on a screen, shows each game
// pixel as one pixel, and tells the test of every frame presented to it.
class HeadlessWindow final : public ClientWindow {
public:
    // SDL numbers its windows from 1; this id is far beyond any of them.
    static constexpr std::uint32_t window_id = 0x7fff'0000;

    HeadlessWindow(int width, int height) : width(width), height(height) {}

    std::uint32_t id() const override { return window_id; }
    void present(const ui::Canvas& frame, std::span<const ui::Rect> areas) override {
        ++presents;
        if (on_present) on_present(frame, areas);
    }
    int client_width() const override { return width; }
    int client_height() const override { return height; }
    ClientPoint to_client(int x, int y) const override { return {x, y, true}; }
    void toggle_fullscreen() override {}
    int desktop_scale() const override { return 1; }
    SDL_Window* handle() const override { return nullptr; }

    // The window's size; a test that changes it tells the loop with a
    // window event, as the system does.
    int width;
    int height;
    int presents = 0;
    std::function<void(const ui::Canvas& frame, std::span<const ui::Rect> areas)> on_present;
};
