/*
 * Sets up the folder an installed game runs in. enter() finds the shipped files from the
 * executable's path, picks the player's folder from the environment, has prepare() fill it, and
 * then changes into it. If the executable's path cannot be read or no shipped folder exists, the
 * current folder stays as it is; later failures throw.
 */
#include "app/PlayerFolder.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "base/SafeWrite.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace player_folder {

namespace {

base::PlatformError folder_error(const fs::path& folder, const char* what, int error_number) {
    return base::PlatformError("フォルダ \"" + folder.string() + "\" " + what + "。" +
                               base::system_error_text(error_number));
}

}  // namespace

std::optional<fs::path> shipped_files(const fs::path& executable) {
    fs::path shipped = executable.parent_path() / ZAVOLANT_SHIPPED_FILES;
    std::error_code ignored;
    // With an error code passed, a path that cannot be examined counts as no folder instead of
    // throwing.
    if (!fs::is_directory(shipped, ignored)) return std::nullopt;
    return shipped.lexically_normal();
}

fs::path locate(const char* xdg_data_home, const char* home) {
    // With "/data" the result is "/data/zavolant"; a relative, empty or unset value falls through
    // to the home folder.
    if (xdg_data_home && xdg_data_home[0] == '/') return fs::path(xdg_data_home) / "zavolant";
    if (home && home[0]) return fs::path(home) / ".local" / "share" / "zavolant";
    throw base::PlatformError("ホームフォルダが見つかりません (HOME が設定されていません)");
}

void prepare(const fs::path& folder, const fs::path& shipped) {
    const fs::path files = folder / "files";
    std::error_code error;
    fs::create_directories(files, error);
    if (!error && !fs::is_directory(files)) error = std::make_error_code(std::errc::not_a_directory);
    if (error) throw folder_error(files, "を作成できません", error.value());
    // Adding a file to a folder takes both write and search permission on it.
    if (::access(files.c_str(), W_OK | X_OK) != 0) throw folder_error(files, "に書き込めません", errno);

    std::vector<fs::path> sounds;
    for (fs::directory_iterator entry(shipped, error), end; !error && entry != end; entry.increment(error))
        if (entry->is_regular_file()) sounds.push_back(entry->path());
    // A failed open or step also ends the loop, so the error is checked before anything is copied.
    if (error) throw folder_error(shipped, "は開けません", error.value());
    // Directory order is unspecified; sorting makes the copies run in the same order each time.
    std::sort(sounds.begin(), sounds.end());
    for (const auto& sound : sounds) {
        // A file already there (a replaced sound) is the player's: keep it.
        const fs::path target = files / sound.filename();
        // The link itself is examined, not its target, so even a dangling link counts as present
        // and is left alone.
        if (fs::exists(fs::symlink_status(target, error))) continue;
        base::write_file_safely(target.string(), base::read_file(sound.string()));
    }
}

void enter() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return;
    const auto shipped = shipped_files(executable);
    if (!shipped) return;
    const fs::path folder = locate(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    prepare(folder, *shipped);
    // Relative paths such as "files" resolve in the player's folder from here on.
    fs::current_path(folder, error);
    if (error) throw folder_error(folder, "に移動できません", error.value());
}

}  // namespace player_folder
