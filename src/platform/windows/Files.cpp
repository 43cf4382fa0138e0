/*
 * Reads whole files into memory under a size limit. read_file opens the file, checks its kind,
 * takes a shared lock and reads to the end; the steps pass on Windows error codes, and the first
 * that is not 0 skips the rest and becomes an EFOpenError. The Handle closes the file on return
 * and on throw alike.
 */
#include "base/Files.h"

#include "base/Errors.h"
#include "platform/windows/OpenFiles.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <new>

namespace platform::windows {

unsigned long refusal_of_kind(void* file) {
    // Pipes and consoles are turned away first, since the attributes asked for below describe
    // files on a disk.
    if (GetFileType(file) != FILE_TYPE_DISK) return ERROR_NOT_SUPPORTED;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info)) return GetLastError();
    return (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ERROR_ACCESS_DENIED : 0;
}

unsigned long read_to_end(void* file, std::vector<std::uint8_t>& bytes, std::size_t max_bytes) {
    try {
        LARGE_INTEGER size{}, here{}, none{};
        // The size serves only to refuse early and to reserve memory once: at position 40 of 100
        // bytes, 60 are left. If it cannot be had, the loop still reads everything.
        if (GetFileSizeEx(file, &size) && SetFilePointerEx(file, none, &here, FILE_CURRENT) &&
            size.QuadPart > here.QuadPart) {
            const auto left = static_cast<std::uint64_t>(size.QuadPart - here.QuadPart);
            if (left > max_bytes) return ERROR_FILE_TOO_LARGE;
            bytes.reserve(bytes.size() + static_cast<std::size_t>(left));
        }
        std::uint8_t chunk[65536];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file, chunk, sizeof chunk, &got, nullptr)) return GetLastError();
            if (got == 0) return 0;
            // Checked for each chunk as well, because the file may have grown since its size was
            // taken. Bytes already in the vector at the call count towards this limit.
            if (bytes.size() + got > max_bytes) return ERROR_FILE_TOO_LARGE;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
}

}  // namespace platform::windows

namespace base {

using namespace platform::windows;

bool FileExists(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::uint8_t> read_file(const std::string& path, std::size_t max_bytes) {
    // A folder opens only with backup semantics: it is then refused as a folder.
    Handle file(CreateFileW(widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    // The code is fetched at once, before another Windows call can overwrite it.
    DWORD error = file.open() ? 0 : GetLastError();
    if (error == 0) error = refusal_of_kind(file.handle);
    if (error == 0) error = lock_file(file.handle, false);
    std::vector<std::uint8_t> bytes;
    if (error == 0) error = read_to_end(file.handle, bytes, max_bytes);
    if (error != 0) {
        // What was read goes before the report is made: memory may be short.
        std::vector<std::uint8_t>().swap(bytes);
        throw EFOpenError(full_path(path), error_text(error));
    }
    return bytes;
}

}  // namespace base
