#include "platform/System.h"

// The page's file system holds the game as a package installs it
// (ZAVOLANT_WEB_EXECUTABLE beside its shipped files), and the player's folder
// is its root: the game's `files` is /files, which the page keeps in the
// browser's storage.
namespace platform::system {

std::optional<std::filesystem::path> executable() {
    return std::filesystem::path(ZAVOLANT_WEB_EXECUTABLE);
}

std::filesystem::path player_folder() {
    return "/";
}

}  // namespace platform::system
