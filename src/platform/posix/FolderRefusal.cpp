/*
 * Checks write and search permission, both needed to make files in a folder.
 */
#include "platform/System.h"

#include <unistd.h>
#include <cerrno>

namespace platform::system {

int folder_refusal(const std::filesystem::path& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

}  // namespace platform::system
