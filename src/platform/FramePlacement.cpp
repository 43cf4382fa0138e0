/*
 * Steps back half the frame's size from the middle, then limits each axis separately to the usable
 * area.
 */
#include "platform/FramePlacement.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

system::Point centred_frame_corner(int display, std::optional<system::Point> centre, int width, int height) {
    SDL_Rect screen{0, 0, 0, 0}, area{0, 0, 0, 0};
    SDL_GetDisplayBounds(display, &screen);
    SDL_GetDisplayUsableBounds(display, &area);
    const system::Point middle = centre.value_or(system::Point{screen.x + screen.w / 2, screen.y + screen.h / 2});
    auto keep_inside = [](int start, int size, int area_start, int area_size) {
        // The area's start wins: a 1,200-pixel frame in a 1,000-pixel area starting at 0 goes to
        // 0, not -200.
        return std::max(area_start, std::min(start, area_start + area_size - size));
    };
    return {keep_inside(middle.x - width / 2, width, area.x, area.w),
            keep_inside(middle.y - height / 2, height, area.y, area.h)};
}

}  // namespace platform
