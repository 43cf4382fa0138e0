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

    void show();
    void hide();
    // Copies a composed frame to the screen in one step.
    void present(const ui::Canvas& frame);
    std::uint32_t id() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
};
