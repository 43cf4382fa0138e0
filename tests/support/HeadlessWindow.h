#pragma once
#include "ui/ClientWindow.h"

#include <functional>

// A window of the program in tests: it has no place on a screen, shows each
// pixel of its form as one pixel, and tells the test of every frame
// presented to it.
class HeadlessWindow final : public ui::ClientWindow {
public:
    // The game window's id; the error boxes' follow it.
    static constexpr std::uint32_t window_id = 0x7fff'0000;

    HeadlessWindow(int width, int height, std::uint32_t id = window_id) : width(width), height(height), id_(id) {}

    std::uint32_t id() const override { return id_; }
    void show() override { shown = true; }
    void hide() override { shown = false; }
    void present(const ui::Canvas& frame, std::span<const ui::Rect> areas) override {
        ++presents;
        if (on_present) on_present(frame, areas);
    }
    int client_width() const override { return width; }
    int client_height() const override { return height; }
    ClientPoint to_client(int x, int y) const override { return {x, y, true}; }
    void toggle_fullscreen() override {}
    int desktop_scale() const override { return 1; }

    // The window's size; a test that changes it tells the loop with a
    // window event, as the system does.
    int width;
    int height;
    bool shown = false;
    int presents = 0;
    std::function<void(const ui::Canvas& frame, std::span<const ui::Rect> areas)> on_present;

private:
    std::uint32_t id_;
};
