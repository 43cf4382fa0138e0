#pragma once
#include "ui/Geometry.h"

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace ui {
class Canvas;
}

namespace platform {

// Copies `area` of `frame` onto a locked `surface`, each pixel as a square of
// k x k, the frame's top-left corner at (x0, y0) of the surface, clipped to
// the surface. Returns the rectangle of the surface written (empty when
// none). `scratch` holds the scaled rows for a surface of another pixel
// format than the frame's.
ui::Rect copy_scaled(const ui::Canvas& frame, const ui::Rect& area, int k, int x0, int y0, SDL_Surface& surface,
                     std::vector<std::uint32_t>& scratch);

}  // namespace platform
