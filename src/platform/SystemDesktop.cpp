/*
 * Opens the game window and its message boxes and tells how much room a box has. Owners arrive as
 * general ClientWindows; game_window() turns one into the SystemWindow held here, or into null,
 * and that result decides between a box inside the game window and one of its own.
 */
#include "platform/SystemDesktop.h"

#include "platform/InnerBox.h"
#include "platform/System.h"
#include "platform/SystemWindow.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

SystemDesktop::SystemDesktop() = default;

SystemDesktop::~SystemDesktop() = default;

ui::ClientWindow& SystemDesktop::open_game_window(const std::string& caption, int width, int height,
                                                  const media::Picture& icon) {
    game_window_ = SystemWindow::game_window(caption, width, height, icon);
    return *game_window_;
}

// Compares addresses, so no cast is needed; a window other than the game's gives null and is
// treated like no owner.
SystemWindow* SystemDesktop::game_window(const ui::ClientWindow* window) const {
    return window && window == game_window_.get() ? game_window_.get() : nullptr;
}

SDL_Window* SystemDesktop::game_handle() const {
    return game_window_ ? game_window_->handle() : nullptr;
}

ui::DoubleClick SystemDesktop::double_click() const {
    return system::double_click();
}

ui::Rect SystemDesktop::usable_area(const ui::ClientWindow* owner) const {
    const SystemWindow* window = game_window(owner);
    // In the window's own pixels, from its corner: a client area of 400 x 300 at scale 2 gives {0,
    // 0, 800, 600}.
    if (window && system::traits.boxes_inside_owner)
        return {0, 0, window->client_width() * window->scale(), window->client_height() * window->scale()};
    // SDL's negative index for a failure becomes 0, the first display.
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window->handle()), 0) : 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {};
    return {usable.x, usable.y, usable.w, usable.h};
}

std::unique_ptr<ui::ClientWindow> SystemDesktop::open_message_box(const std::string& caption, int width, int height,
                                                                  int scale, const ui::ClientWindow* owner) {
    SystemWindow* window = game_window(owner);
    // The InnerBox keeps a reference to the game window, which must outlive it; `caption` and
    // `scale` play no part here.
    if (window && system::traits.boxes_inside_owner) return std::make_unique<InnerBox>(*window, width, height);
    return SystemWindow::message_box(caption, width, height, scale, window);
}

}  // namespace platform
