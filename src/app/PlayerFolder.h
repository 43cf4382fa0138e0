#pragma once
#include <filesystem>
#include <optional>

// An installed game keeps what it reads and writes in the player's own
// folder, `${XDG_DATA_HOME:-$HOME/.local/share}/zavolant`, whose `files` is
// seeded with the shipped sounds. Run from a build tree, the game keeps
// reading `files` under its current folder.
namespace player_folder {

// The shipped `files` folder of an installed game, found relative to its
// executable so that an extracted package runs from wherever it lies; none
// when the executable has no such folder beside it (a build tree).
std::optional<std::filesystem::path> shipped_files(const std::filesystem::path& executable);

// The player's folder for these environment values (either may be null).
// A relative XDG_DATA_HOME is ignored, as the XDG base directories ask.
// Throws base::PlatformError when there is no home folder to use.
std::filesystem::path locate(const char* xdg_data_home, const char* home);

// Creates `folder`/files, copies in each shipped file that it lacks, never
// replacing one that is there, and checks that the folder can be written.
// Throws base::PlatformError naming the folder or file that failed.
void prepare(const std::filesystem::path& folder, const std::filesystem::path& shipped);

// For an installed game: prepares the player's folder from the environment
// and makes it the current folder. Does nothing for a game in a build tree.
void enter();

}  // namespace player_folder
