#include "base/Errors.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace base {

std::string full_path(const std::string& path) {
    const std::wstring wide = platform::windows::widen(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return platform::windows::narrow(full);
}

// The errno values that the standard library reports, told in Windows' own
// words where Windows has an error of that meaning.
std::string system_error_text(int error_number) {
    struct Meaning {
        int error_number;
        DWORD code;
    };
    static constexpr Meaning meanings[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EEXIST, ERROR_ALREADY_EXISTS},
        {ENOTDIR, ERROR_DIRECTORY},
        {EISDIR, ERROR_ACCESS_DENIED},
        {ENOSPC, ERROR_DISK_FULL},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {EROFS, ERROR_WRITE_PROTECT},
        {EFBIG, ERROR_FILE_TOO_LARGE},
        {ENOTSUP, ERROR_NOT_SUPPORTED},
        {EWOULDBLOCK, ERROR_LOCK_VIOLATION},
        {ENAMETOOLONG, ERROR_FILENAME_EXCED_RANGE},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {EBUSY, ERROR_BUSY},
        {EIO, ERROR_IO_DEVICE},
    };
    for (const Meaning& meaning : meanings)
        if (meaning.error_number == error_number) return platform::windows::error_text(meaning.code);
    std::string text = std::strerror(error_number);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.' || text.back() == '\n')) text.pop_back();
    return text;
}

}  // namespace base
