#include "platform/SystemDesktop.h"

#include "platform/System.h"
#include "platform/SystemWindow.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

namespace {

// The program's own window behind a window of the loop; null for a stand-in.
const SystemWindow* system_window(const ClientWindow* window) {
    return dynamic_cast<const SystemWindow*>(window);
}

}  // namespace

ui::DoubleClick SystemDesktop::double_click() const {
    return system::double_click();
}

ui::Rect SystemDesktop::usable_area(const ClientWindow* owner) const {
    const SystemWindow* window = system_window(owner);
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window->handle()), 0) : 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {};
    return {usable.x, usable.y, usable.w, usable.h};
}

std::unique_ptr<ClientWindow> SystemDesktop::open_message_box(const std::string& caption, int width, int height,
                                                              int scale, const ClientWindow* owner) {
    return SystemWindow::message_box(caption, width, height, scale, system_window(owner));
}

}  // namespace platform
