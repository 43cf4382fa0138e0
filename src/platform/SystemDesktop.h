#pragma once
#include "ui/Desktop.h"

#include <memory>

struct SDL_Window;

namespace platform {

class SystemWindow;

// The desktop of the system that SDL's video runs on.
class SystemDesktop final : public ui::Desktop {
public:
    SystemDesktop();
    ~SystemDesktop() override;
    SystemDesktop(const SystemDesktop&) = delete;
    SystemDesktop& operator=(const SystemDesktop&) = delete;

    ui::ClientWindow& open_game_window(const std::string& caption, int width, int height,
                                       const media::Picture& icon) override;
    ui::DoubleClick double_click() const override;
    ui::Rect usable_area(const ui::ClientWindow* owner) const override;
    std::unique_ptr<ui::ClientWindow> open_message_box(const std::string& caption, int width, int height, int scale,
                                                       const ui::ClientWindow* owner) override;

    // The game window's SDL window; null before it is made.
    SDL_Window* game_handle() const;

private:
    // The game window when `window` is it; null for anything else (a test's
    // stand-in).
    SystemWindow* game_window(const ui::ClientWindow* window) const;

    std::unique_ptr<SystemWindow> game_window_;
};

}  // namespace platform
