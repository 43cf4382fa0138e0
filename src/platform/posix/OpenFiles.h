#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// What the POSIX file operations share about a file they hold open.
namespace platform::posix {

// Takes an advisory lock on an open file: shared to read it, exclusive to
// write it, so that a reader never sees another game's write half done and
// two writers take turns. Waits a moment for the holder; returns 0, or
// EWOULDBLOCK when the file stays locked longer (another program holds it).
// A file system that keeps no locks counts as locked.
int lock_file(int fd, bool exclusive);

// Reads an open file from where it stands to its end into `bytes`. Returns 0,
// EFBIG past `max_bytes`, ENOMEM when memory runs out, or the errno of a
// failed read.
int read_to_end(int fd, std::vector<std::uint8_t>& bytes,
                std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// Renames `from` to `to` unless a file is there already. Returns 0, EEXIST
// when one is, or the errno of a failed rename; EINVAL, ENOSYS or ENOTSUP
// when the file system cannot promise that (rename plainly then).
int rename_no_replace(const char* from, const char* to);

}  // namespace platform::posix
