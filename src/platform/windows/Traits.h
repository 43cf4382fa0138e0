#pragma once
#include "platform/System.h"

namespace platform::system {

// Windows: the game in a fixed window of its own (caption, system menu and
// minimise, without a thick frame or a maximise box, from its creation on: the
// program sizes it itself for the scale and F11), a box in a window owned by
// it, a finger a mouse as for every program, the sound device held open
// during a run.
inline constexpr Traits traits{
    .frame_resizable = false,
    .boxes_inside_owner = false,
    .fingers_press = false,
    .sound_held_while_timers_run = true,
};

}  // namespace platform::system
