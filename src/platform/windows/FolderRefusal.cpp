#include "platform/System.h"

#include <windows.h>

#include <cerrno>

namespace platform::system {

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
