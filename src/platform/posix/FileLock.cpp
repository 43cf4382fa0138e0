/*
 * Takes flock locks without blocking in the kernel; try_patiently does the waiting.
 */
#include "platform/Patience.h"
#include "platform/posix/OpenFiles.h"

#include <sys/file.h>
#include <cerrno>

namespace platform::posix {

int lock_file(int fd, bool exclusive) {
    const bool locked = try_patiently([&] {
        int result = 0;
        do result = ::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
        while (result != 0 && errno == EINTR);
        // Only a lock held elsewhere is tried again; any other error ends the wait and returns 0.
        return result == 0 || errno != EWOULDBLOCK;
    });
    return locked ? 0 : EWOULDBLOCK;
}

}  // namespace platform::posix
