#pragma once

namespace platform {

// Starts SDL's video for the program's windows. Throws std::runtime_error
// saying what display was missing when there is none to open a window on.
void start_video();
// Ends SDL and everything of it that the program started.
void stop_video();

}  // namespace platform
