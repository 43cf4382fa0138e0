#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The file operations that the game and the toolkit name. Their code is the
// system's, which each program links (src/platform/README.md).
namespace base {

// True when something that is not a directory exists at `path` (a link is
// followed). A pipe or a device counts: reading it is refused.
bool FileExists(const std::string& path);

// The whole content of a regular file. Never blocks on a pipe or a device:
// anything but a regular file is refused, and so is a file of more than
// `max_bytes`. Throws EFOpenError naming the full path, also when memory
// runs out.
std::vector<std::uint8_t> read_file(const std::string& path,
                                    std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

}  // namespace base
