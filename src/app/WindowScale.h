#pragma once
#include <optional>
#include <string>

// How many screen pixels, across and down, show one pixel of the game.
namespace window_scale {

// What the desktop says about its pixel density.
struct Sources {
    std::optional<std::string> zavolant_scale;  // ZAVOLANT_SCALE
    std::optional<std::string> gdk_scale;       // GDK_SCALE
    std::optional<std::string> xft_dpi;         // the X resource Xft.dpi
};

// The first of ZAVOLANT_SCALE and GDK_SCALE that is a whole number of 1 or
// more, else Xft.dpi / 96 rounded, else 1.
int requested(const Sources& sources);

// `scale`, lowered (never below 1) until `client_width` x `client_height`
// game pixels fit into `area_width` x `area_height` screen pixels.
int fitted(int scale, int client_width, int client_height, int area_width, int area_height);

// The sources of this process's environment and the X display's resources.
Sources from_environment(const std::optional<std::string>& xft_dpi);

}  // namespace window_scale
