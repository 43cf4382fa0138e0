#pragma once
#include "app/ClientWindow.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Rect;
union SDL_Event;

namespace media {
struct Picture;
}
namespace ui {
class Canvas;
}

// The program's main window on the system: a resizable frame without a
// working maximise, centred, with the program's icon. It only shows frames
// composed elsewhere, each game pixel as a square of scale() x scale() screen
// pixels; fullscreen centres the largest whole scale on black.
class GameWindow final : public ClientWindow {
public:
    GameWindow(const std::string& caption, int client_width, int client_height, const media::Picture& icon);
    ~GameWindow() override;
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // SDL wakes its event wait through a second X connection; a wake-up still
    // in flight when the window closes arrives for a window that is gone, and
    // Xlib's default handler would end the program with an error for it. Call
    // before SDL starts, so that SDL keeps this handler when it shuts down.
    static void tolerate_gone_windows();

    void show();
    void hide();
    void present(const ui::Canvas& frame, std::span<const ui::Rect> areas) override;

    int scale() const { return scale_; }
    int client_width() const override;
    int client_height() const override;
    ClientPoint to_client(int x, int y) const override;
    void toggle_fullscreen() override;
    int desktop_scale() const override { return window_scale_; }
    std::uint32_t id() const override;
    SDL_Window* handle() const override { return window_; }

private:
    // The window has no maximise function, and is never larger than the
    // largest screen: some window managers offer a maximise all the same, and
    // without one any program may resize the window.
    static int keep_size_allowed(void* self, SDL_Event* event);
    void keep_within_screens();

    // Where the picture's top-left corner sits on the window.
    int offset_x() const;
    int offset_y() const;

    SDL_Window* window_ = nullptr;
    int layout_width_;
    int layout_height_;
    int window_scale_ = 1;
    int scale_ = 1;
    bool fullscreen_ = false;
    std::vector<std::uint32_t> scaled_rows_;
    std::vector<SDL_Rect> screen_areas_;
    bool shown_before_ = false;
};
