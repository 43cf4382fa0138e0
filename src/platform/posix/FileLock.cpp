#include "platform/posix/OpenFiles.h"

#include <sys/file.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

namespace base {

namespace {

// A game's write of the records takes milliseconds, its flush to the disk
// rarely more than a second.
constexpr std::chrono::milliseconds longest_wait{3000};

}  // namespace

int lock_file(int fd, bool exclusive) {
    const auto give_up = std::chrono::steady_clock::now() + longest_wait;
    std::chrono::milliseconds pause{1};
    for (;;) {
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) return 0;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return 0;
        if (std::chrono::steady_clock::now() >= give_up) return EWOULDBLOCK;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds{20});
    }
}

}  // namespace base
