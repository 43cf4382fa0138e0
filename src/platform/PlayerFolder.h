#pragma once
#include <filesystem>
#include <optional>

// An installed game keeps what it reads and writes in the player's own
// folder (see platform::system::player_folder), whose `files` is seeded with
// the shipped sounds. Run from a build tree, the game keeps reading `files`
// under its current folder.
namespace platform {

// The shipped `files` folder of an installed game, found relative to its
// executable so that an extracted package runs from wherever it lies; none
// when the executable has no such folder beside it (a build tree).
std::optional<std::filesystem::path> shipped_files(const std::filesystem::path& executable);

// Creates `folder`/files, copies in each shipped file that it lacks, never
// replacing one that is there, and checks that the folder can be written.
// Throws base::PlatformError naming the folder or file that failed.
void prepare_player_folder(const std::filesystem::path& folder, const std::filesystem::path& shipped);

// For an installed game: prepares the player's folder from the environment
// and makes it the current folder. Does nothing for a game in a build tree.
void enter_player_folder();

}  // namespace platform
