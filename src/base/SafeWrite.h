#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// update_file_safely is the system's, which each program links
// (src/platform/README.md).
namespace base {

// The new content of a file made from its present content (none when there
// is no file or it cannot be read).
using FileUpdate = std::function<std::vector<std::uint8_t>(const std::optional<std::vector<std::uint8_t>>& present)>;

// Replaces the content of `path` with what `update` makes of it, so that a
// crash or a full disk never leaves it empty or half-written: a temporary file
// beside it is written, flushed and renamed over it. The present content is
// read under an exclusive lock that is held until the new file is in place,
// so two games writing at once take turns and the second sees the first's
// content. A symbolic link is written through: the file it names is replaced
// and the link stays; a link to anything but a regular file (a device, a
// pipe) is refused and the target left alone. The file keeps its permission
// bits (and its group where the system allows). Temporary files left by
// writers that were killed are removed first; those of writers still at work
// are left alone. Where the folder refuses a new file but the file itself is
// writable, the file is emptied and rewritten in place, still under the lock,
// which readers share. A file that exists and is not writable keeps its
// content. Throws EFCreateError naming `path`.
void update_file_safely(const std::string& path, const FileUpdate& update);

// The same with content that does not depend on the present one.
void write_file_safely(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace base
