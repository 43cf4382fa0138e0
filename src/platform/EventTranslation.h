#pragma once
#include "ui/WindowEvent.h"

#include <optional>

union SDL_Event;

namespace platform {

// The loop's event for one of SDL's; none for those that the program does
// not answer. The keys and buttons held come from SDL's state now.
std::optional<ui::WindowEvent> translate(const SDL_Event& event);

}  // namespace platform
