/*
 * Names the folder for the player's data from the environment, without creating it, and finds the
 * running program's own path.
 */
#include "base/Errors.h"
#include "platform/System.h"
#include "platform/linux/XdgDataHome.h"

#include <cstdlib>

namespace platform {

std::filesystem::path system::xdg_player_folder(const char* xdg_data_home, const char* home) {
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask.
    if (xdg_data_home && xdg_data_home[0] == '/') return std::filesystem::path(xdg_data_home) / "zavolant";
    if (home && home[0]) return std::filesystem::path(home) / ".local" / "share" / "zavolant";
    throw base::PlatformError(base::texts::say(base::texts::Text::no_home));
}

std::optional<std::filesystem::path> system::executable() {
    std::error_code error;
    // The kernel's link to the running program; if it cannot be read, the caller gets nothing.
    std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    return path;
}

std::filesystem::path system::player_folder() {
    return system::xdg_player_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace platform
