/*
 * Finds the sounds shipped with an installed game, copies the ones that the player lacks into the
 * player's own folder and makes that folder the current one. Without a shipped folder nothing is
 * touched, and the current folder stays as it was. A failure on the way is thrown with the
 * folder's name and the system's reason.
 */
#include "platform/PlayerFolder.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/SafeWrite.h"
#include "platform/System.h"

#include <algorithm>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

base::PlatformError folder_error(const fs::path& folder, base::texts::Text what, int error_number) {
    return base::PlatformError(base::texts::say(what, {folder.string(), base::system_error_text(error_number)}));
}

}  // namespace

std::optional<fs::path> shipped_files(const fs::path& executable) {
    fs::path shipped = executable.parent_path() / ZAVOLANT_SHIPPED_FILES;
    std::error_code ignored;
    // An error while looking counts as no folder, the same as a build tree.
    if (!fs::is_directory(shipped, ignored)) return std::nullopt;
    return shipped.lexically_normal();
}

void prepare_player_folder(const fs::path& folder, const fs::path& shipped) {
    const fs::path files = folder / "files";
    std::error_code error;
    fs::create_directories(files, error);
    if (!error && !fs::is_directory(files)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) throw folder_error(files, base::texts::Text::folder_not_created, error.value());
    // Asked even when there is nothing to copy, so a folder that cannot be written is reported at
    // start.
    if (const int refusal = system::folder_refusal(files))
        throw folder_error(files, base::texts::Text::folder_not_writable, refusal);

    std::vector<fs::path> sounds;
    for (fs::directory_iterator entry(shipped, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_regular_file()) sounds.push_back(entry->path());
    // A listing that broke off halfway ends the loop through `error` and throws here, before a
    // single sound is copied.
    if (error) throw folder_error(shipped, base::texts::Text::folder_not_opened, error.value());
    std::sort(sounds.begin(), sounds.end());
    for (const auto& sound : sounds) {
        // A file already there (a replaced sound) is the player's: keep it.
        const fs::path target = files / sound.filename();
        // symlink_status does not follow links, so a link whose target is gone still counts as a
        // file already there.
        if (fs::exists(fs::symlink_status(target, error))) continue;
        base::write_file_safely(target.string(), base::read_file(sound.string()));
        system::let_system_run();
    }
}

void enter_player_folder() {
    const auto executable = system::executable();
    if (!executable) return;
    const auto shipped = shipped_files(*executable);
    if (!shipped) return;
    const fs::path folder = system::player_folder();
    prepare_player_folder(folder, *shipped);
    std::error_code error;
    // Comes after the preparation, which creates the folder on a first run.
    fs::current_path(folder, error);
    if (error) throw folder_error(folder, base::texts::Text::folder_not_entered, error.value());
}

}  // namespace platform
