/*
 * Renames in one atomic step that fails with EEXIST instead of replacing an existing target.
 */
#include "platform/posix/OpenFiles.h"

#include <fcntl.h>
#include <cerrno>
#include <cstdio>

namespace platform::posix {

int rename_no_replace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

}  // namespace platform::posix
