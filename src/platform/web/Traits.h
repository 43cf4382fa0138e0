#pragma once
#include "platform/System.h"

namespace platform::system {

// The page: one canvas that the page sizes (made resizable, the window would
// take the canvas's size on the page, which the page may have set before the
// game ran, for its own, and the game would draw cropped), a box drawn over
// the game (a second window would take the same canvas), two thumbs pressing
// two loaves, and the audio closed when quiet during a run too.
inline constexpr Traits traits{
    .frame_resizable = false,
    .boxes_inside_owner = true,
    .fingers_press = true,
    .sound_held_while_timers_run = false,
};

}  // namespace platform::system
