#pragma once
#include <optional>
#include <string>

// How many screen pixels, across and down, show one pixel of the game.
namespace ui {

// What the player and the desktop say about the pixel density.
struct ScaleSources {
    std::optional<std::string> zavolant_scale{};  // ZAVOLANT_SCALE
    std::optional<std::string> desktop_scale{};   // the desktop's whole scale: GDK_SCALE on X11
    std::optional<std::string> dpi{};             // the screen's dots per inch: Xft.dpi on X11
};

// The first of ZAVOLANT_SCALE and the desktop's scale that is a whole number
// of 1 or more, else dpi / 96 rounded, else 1.
int requested_scale(const ScaleSources& sources);

// `scale`, lowered (never below 1) until `client_width` x `client_height`
// game pixels fit into `area_width` x `area_height` screen pixels.
int fitted_scale(int scale, int client_width, int client_height, int area_width, int area_height);

}  // namespace ui
