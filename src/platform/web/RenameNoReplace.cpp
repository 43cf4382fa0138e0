#include "platform/posix/OpenFiles.h"

#include <cerrno>

namespace platform::posix {

// The page's file system is the visit's own: no other program makes a file
// in it meanwhile, and a plain rename is safe.
int rename_no_replace(const char*, const char*) {
    return ENOSYS;
}

}  // namespace platform::posix
