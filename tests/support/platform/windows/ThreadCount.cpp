/*
 * Counts threads by walking a snapshot of the whole system's threads and keeping those that this
 * process owns; 0 means that no snapshot could be taken.
 */
#include "support/ThreadCount.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

namespace support {

std::size_t thread_count() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return 0;
    const DWORD process = GetCurrentProcessId();
    std::size_t count = 0;
    THREADENTRY32 entry{};
    // Thread32First fails unless the size is set.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        if (entry.th32OwnerProcessID == process) ++count;
    CloseHandle(snapshot);
    return count;
}

}  // namespace support
