#include "platform/SystemDesktop.h"

#include "platform/InnerBox.h"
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

// The owner that draws its boxes inside itself, or null.
SystemWindow* inner_boxes_owner(const ClientWindow* owner) {
    if (!system::boxes_inside_owner()) return nullptr;
    return const_cast<SystemWindow*>(system_window(owner));
}

}  // namespace

ui::DoubleClick SystemDesktop::double_click() const {
    return system::double_click();
}

ui::Rect SystemDesktop::usable_area(const ClientWindow* owner) const {
    if (const SystemWindow* inside = inner_boxes_owner(owner))
        return {0, 0, inside->client_width() * inside->scale(), inside->client_height() * inside->scale()};
    const SystemWindow* window = system_window(owner);
    const int display = window ? std::max(SDL_GetWindowDisplayIndex(window->handle()), 0) : 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {};
    return {usable.x, usable.y, usable.w, usable.h};
}

std::unique_ptr<ClientWindow> SystemDesktop::open_message_box(const std::string& caption, int width, int height,
                                                              int scale, const ClientWindow* owner) {
    if (SystemWindow* inside = inner_boxes_owner(owner)) return std::make_unique<InnerBox>(*inside, width, height);
    return SystemWindow::message_box(caption, width, height, scale, system_window(owner));
}

}  // namespace platform
