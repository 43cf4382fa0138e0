#include "platform/System.h"

namespace platform::system {

// The page scales the canvas itself, counting the device's pixel ratio.
ui::ScaleSources desktop_scale(SDL_Window*) {
    return {};
}

// The defaults of the platform that the game was made for.
ui::DoubleClick double_click() {
    return {};
}

// Two thumbs press two loaves.
bool fingers_press() {
    return true;
}

bool sound_held_while_timers_run() {
    return false;
}

}  // namespace platform::system
