#pragma once
#include <cstdint>
#include <string>

struct SDL_Window;

namespace media {
struct Picture;
}
namespace ui {
class Canvas;
}

// The program's main window on the system: a resizable frame without a
// working maximise, centred, with the program's icon. It only shows frames
// composed elsewhere.
class GameWindow {
public:
    GameWindow(const std::string& caption, int client_width, int client_height, const media::Picture& icon);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // SDL wakes its event wait through a second X connection; a wake-up still
    // in flight when the window closes arrives for a window that is gone, and
    // Xlib's default handler would end the program with an error for it. Call
    // before SDL starts, so that SDL keeps this handler when it shuts down.
    static void tolerate_gone_windows();

    void show();
    void hide();
    // Copies a composed frame to the screen in one step.
    void present(const ui::Canvas& frame);
    std::uint32_t id() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};
