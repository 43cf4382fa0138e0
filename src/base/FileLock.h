#pragma once

namespace base {

// Takes an advisory lock on an open file: shared to read it, exclusive to
// write it, so that a reader never sees another game's write half done and
// two writers take turns. Waits a moment for the holder; returns 0, or
// EWOULDBLOCK when the file stays locked longer (another program holds it).
// A file system that keeps no locks counts as locked.
int lock_file(int fd, bool exclusive);

}  // namespace base
