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

}  // namespace platform::system
