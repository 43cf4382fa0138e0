#pragma once
#include "platform/System.h"

namespace platform::system {

// Linux desktops: the game in a window of its own with a resizable frame, a
// box in a window of its own, a finger a mouse as for every program, the
// sound device held open during a run.
inline constexpr Traits traits{
    .frame_resizable = true,
    .boxes_inside_owner = false,
    .fingers_press = false,
    .sound_held_while_timers_run = true,
};

}  // namespace platform::system
