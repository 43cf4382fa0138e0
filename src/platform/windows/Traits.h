#pragma once
#include "platform/System.h"

namespace platform::system {

// Windows: the game in a window of its own, a box in a window owned by it, a
// finger a mouse as for every program, the sound device held open during a
// run.
inline constexpr Traits traits{
    .frame_resizable = true,
    .boxes_inside_owner = false,
    .fingers_press = false,
    .sound_held_while_timers_run = true,
};

}  // namespace platform::system
