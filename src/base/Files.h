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

// Replaces the content of `path` with `bytes` so that a crash or a full disk
// never leaves it empty or half-written: a temporary file beside it is
// written, flushed and renamed over it. A file that exists and is not
// writable keeps its content. Throws EFCreateError naming the full path.
void write_file_atomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace base
