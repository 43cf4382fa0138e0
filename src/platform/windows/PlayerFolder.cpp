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
    CoTaskMemFree(roaming);
    if (folder.empty()) throw base::PlatformError("アプリケーション データ フォルダが見つかりません");
    return folder / L"Zavolant";
}

// Windows keeps no write permission on folders that a program could ask
// before writing: a file is made and deleted.
int folder_refusal(const std::filesystem::path& folder) {
    const std::wstring probe = (folder / L".zavolant-probe").wstring();
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
        return 0;
    }
    return GetLastError() == ERROR_WRITE_PROTECT ? EROFS : EACCES;
}

}  // namespace platform::system
