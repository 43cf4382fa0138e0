#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace base {

// True when a regular file (or a link to one) exists at `path`; a directory
// does not count.
bool FileExists(const std::string& path);

// The whole content of a file. Throws EFOpenError naming the full path.
std::vector<std::uint8_t> read_file(const std::string& path);

}  // namespace base
