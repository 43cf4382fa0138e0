#include "platform/windows/OpenFiles.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform::windows {

namespace {

// A game's write of the records takes milliseconds, its flush to the disk
// rarely more than a second.
constexpr std::chrono::milliseconds longest_wait{3000};

}  // namespace

Handle::~Handle() {
    if (open()) CloseHandle(handle);
}

bool Handle::open() const {
    return handle != INVALID_HANDLE_VALUE && handle != nullptr;
}

unsigned long lock_file(void* file, bool exclusive) {
    const auto give_up = std::chrono::steady_clock::now() + longest_wait;
    std::chrono::milliseconds pause{1};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    for (;;) {
        OVERLAPPED from_start{};
        if (LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &from_start)) return 0;
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return 0;
        if (std::chrono::steady_clock::now() >= give_up) return ERROR_LOCK_VIOLATION;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds{20});
    }
}

}  // namespace platform::windows
