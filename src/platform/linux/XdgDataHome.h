#pragma once
#include <filesystem>

namespace platform::system {

// The player's folder for these environment values (either may be null):
// `${XDG_DATA_HOME:-$HOME/.local/share}/zavolant`. A relative XDG_DATA_HOME
// is ignored, as the XDG base directories ask. Throws base::PlatformError
// when there is no home folder to use.
std::filesystem::path xdg_player_folder(const char* xdg_data_home, const char* home);

}  // namespace platform::system
