#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace base {

// Replaces the content of `path` with `bytes` so that a crash or a full disk
// never leaves it empty or half-written: a temporary file beside it is
// written, flushed and renamed over it. A symbolic link is written through:
// the file it names is replaced and the link stays. The file keeps its
// permission bits (and its group where the system allows). Temporary files
// left by writers that were killed are removed first; those of writers still
// at work are left alone, so two games writing at once never tear the file.
// Where the folder refuses a new file but the file itself is writable, the
// file is emptied and rewritten in place. A file that exists and is not
// writable keeps its content. Throws EFCreateError naming `path`.
void write_file_safely(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace base
