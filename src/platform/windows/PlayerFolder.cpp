/*
 * Asks Windows for the program's own path and the player's roaming folder: failing the first gives
 * an empty result, failing the second throws.
 */
#include "base/Errors.h"
#include "platform/System.h"

#include <shlobj.h>
#include <windows.h>

namespace platform::system {

std::optional<std::filesystem::path> executable() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return std::nullopt;
        // A path cut short returns the buffer's full size, so only a smaller length is a whole
        // path; otherwise 260 characters grow to 520, and so on.
        if (length < path.size()) {
            path.resize(length);
            return std::filesystem::path(path);
        }
        path.resize(path.size() * 2);
    }
}

std::filesystem::path player_folder() {
    wchar_t* roaming = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &roaming);
    std::filesystem::path folder =
        SUCCEEDED(found) && roaming ? std::filesystem::path(roaming) : std::filesystem::path();
    // Freed on failure too, and only once `folder` holds its own copy.
    CoTaskMemFree(roaming);
    if (folder.empty()) throw base::PlatformError(base::texts::say(base::texts::Text::no_application_data));
    return folder / L"Zavolant";
}

}  // namespace platform::system
