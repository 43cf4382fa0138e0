#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// What the Windows file operations share about the files they hold open.
// Handles are passed as void*, Windows' HANDLE; errors are GetLastError codes.
namespace platform::windows {

// Closes a handle however the work on it ends.
struct Handle {
    void* handle;
    explicit Handle(void* opened) : handle(opened) {}
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool open() const;
};

// Takes a lock on the whole of an open file: shared to read it, exclusive to
// write it in place, so that no reader sees such a write half done. Waits a
// moment for the holder; returns 0, or ERROR_LOCK_VIOLATION when the file
// stays locked longer (another program holds it).
unsigned long lock_file(void* file, bool exclusive);

// Reads an open file from where it stands to its end into `bytes`. Returns 0,
// ERROR_FILE_TOO_LARGE past `max_bytes`, ERROR_NOT_ENOUGH_MEMORY, or the code
// of a failed read.
unsigned long read_to_end(void* file, std::vector<std::uint8_t>& bytes,
                          std::size_t max_bytes = std::numeric_limits<std::size_t>::max());

// Why a file of this kind cannot be read or replaced as a whole: 0 for a file
// on a disk, else ERROR_ACCESS_DENIED (a folder, as Windows reports it) or
// ERROR_NOT_SUPPORTED.
unsigned long refusal_of_kind(void* file);

}  // namespace platform::windows
