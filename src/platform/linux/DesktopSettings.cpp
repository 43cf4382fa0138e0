#include "platform/System.h"
#include "platform/linux/X11Handle.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>

namespace platform::system {

namespace {

// The desktop's font resolution, as GTK and Qt read it.
std::optional<std::string> xft_dpi(SDL_Window* window) {
    Display* display = x11::x11_handle(window).display;
    if (!display) return std::nullopt;
    const char* resources = XResourceManagerString(display);
    if (!resources) return std::nullopt;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return std::nullopt;
    std::optional<std::string> dpi;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
        dpi = std::string(value.addr, value.size > 0 ? value.size - 1 : 0);
    XrmDestroyDatabase(database);
    return dpi;
}

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

}  // namespace

ui::ScaleSources desktop_scale(SDL_Window* window) {
    return {.desktop_scale = variable("GDK_SCALE"), .dpi = xft_dpi(window)};
}

// X11 keeps no double-click setting of its own: the defaults of the platform
// that the game was made for.
ui::DoubleClick double_click() {
    return {};
}

}  // namespace platform::system
