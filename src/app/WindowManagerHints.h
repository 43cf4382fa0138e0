#pragma once
#include <SDL_rect.h>

#include <optional>

struct SDL_Window;

// What the window manager is told about the program's windows, and asked of
// it. Window managers may ignore any of it; without X11 nothing is said.
namespace window_manager_hints {

// The game window, before it is first shown: minimise and close buttons, a
// resizable frame, no maximise; the program's class for the desktop.
void describe_game_window(SDL_Window* window);

// A message box, before it is shown: a modal dialog of `owner` (when there is
// one) with a close button only and a fixed size.
void describe_message_box(SDL_Window* box, SDL_Window* owner);

// Moves a window that is not shown yet so that the middle of the frame the
// window manager will give it lies at `centre` (the middle of the display
// when none is given), the frame kept inside the display's usable area.
void centre_frame(SDL_Window* window, int display, std::optional<SDL_Point> centre = std::nullopt);

// The middle of a shown window's frame.
SDL_Point frame_centre(SDL_Window* window);

// Whether a window manager runs that puts windows in fullscreen on request;
// true where the system is not X11. Without one, nothing would answer the
// request and the window would keep its size.
bool fullscreen_offered(SDL_Window* window);

// Takes back a maximise (in either direction) that the window manager made
// although the window has no maximise function.
void take_back_maximise(SDL_Window* window);

}  // namespace window_manager_hints
