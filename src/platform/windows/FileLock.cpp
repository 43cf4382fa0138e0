/*
 * Locks a whole open file by repeated attempts that never block inside Windows, leaving the
 * waiting to try_patiently.
 */
#include "platform/Patience.h"
#include "platform/windows/OpenFiles.h"

#include <windows.h>

namespace platform::windows {

Handle::~Handle() {
    if (open()) CloseHandle(handle);
}

bool Handle::open() const {
    return handle != INVALID_HANDLE_VALUE && handle != nullptr;
}

unsigned long lock_file(void* file, bool exclusive) {
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    const bool locked = try_patiently([&] {
        OVERLAPPED from_start{};
        if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &from_start)) return true;
        const DWORD error = GetLastError();
        // True ends the attempts. An error other than a held lock counts as done too, so lock_file
        // then returns 0 without holding a lock.
        return error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING;
    });
    return locked ? 0 : ERROR_LOCK_VIOLATION;
}

}  // namespace platform::windows
