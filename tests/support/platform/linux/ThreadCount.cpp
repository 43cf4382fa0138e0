/*
 * Counts the entries of /proc/self/task, where Linux lists each thread once.
 */
#include "support/ThreadCount.h"

#include <filesystem>
#include <iterator>

namespace support {

std::size_t thread_count() {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/task"), {}));
}

}  // namespace support
