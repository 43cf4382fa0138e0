/*
 * Puts Windows error codes and errno values into words, and makes paths absolute. One table links
 * the two kinds of number and is searched both ways: system_error_text goes from errno to a
 * Windows code and lets error_text word it, while error_text goes from code to errno only when
 * Windows supplies no text.
 */
#include "base/Errors.h"
#include "platform/SentenceEnd.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

namespace {

// The errno values that the standard library reports, and the Windows errors
// of the same meaning.
struct Meaning {
    int error_number;
    DWORD code;
};

// The order counts: ERROR_ACCESS_DENIED stands in three rows, and a search by code stops at the
// first, so EACCES supplies its fallback text.
constexpr Meaning meanings[] = {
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

std::string c_library_text(int error_number) {
    return platform::without_sentence_end(std::strerror(error_number));
}

}  // namespace

namespace platform::windows {

std::string error_text(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function stores a new buffer's address through this
    // argument, hence the cast. Inserts are ignored because no arguments are passed to fill them.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text =
        length > 0 && buffer ? platform::without_sentence_end(narrow(std::wstring(buffer, length))) : std::string();
    if (buffer) LocalFree(buffer);
    if (!text.empty()) return text;
    for (const Meaning& meaning : meanings)
        if (meaning.code == code) return c_library_text(meaning.error_number);
    return "Error " + std::to_string(code);
}

}  // namespace platform::windows

namespace base {

std::string full_path(const std::string& path) {
    const std::wstring wide = platform::windows::widen(path);
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return path;
    std::wstring full(length, L'\0');
    // The first call counts the terminating null, this one does not: for "C:\a" they give 5 and 4.
    // A result of `length` or more means that the path no longer fits.
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return path;
    full.resize(written);
    return platform::windows::narrow(full);
}

std::string system_error_text(int error_number) {
    for (const Meaning& meaning : meanings)
        if (meaning.error_number == error_number) return platform::windows::error_text(meaning.code);
    return c_library_text(error_number);
}

}  // namespace base
