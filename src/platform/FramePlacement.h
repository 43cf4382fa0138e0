#pragma once
#include "platform/System.h"

#include <optional>

namespace platform {

// Where the top-left corner of a window's frame of `width` x `height` goes so
// that its middle lies at `centre` (the middle of the display when none is
// given), moved the least to keep it inside the display's usable area.
system::Point centred_frame_corner(int display, std::optional<system::Point> centre, int width, int height);

}  // namespace platform
