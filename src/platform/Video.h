#pragma once

namespace platform {

// Starts SDL's video for the program's windows. Throws std::runtime_error
// naming the display variables when there is no display to open a window on.
void start_video();
// Ends SDL and everything of it that the program started.
void stop_video();

}  // namespace platform
