#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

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

// Reads an open file from where it stands to its end into `bytes`. Returns 0,
// EFBIG past `max_bytes`, ENOMEM when memory runs out, or the errno of a
// failed read.
int read_to_end(int fd, std::vector<std::uint8_t>& bytes,
                std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

}  // namespace base
