/*
 * Tests for regular files and reads a file whole through a POSIX descriptor. Once the file is
 * open, a failed check or read closes the descriptor before throwing.
 */
#include "base/Files.h"

#include "base/Errors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace base {

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // errno is read first: full_path may change it, and argument order is unspecified.
    if (fd < 0) {
        int error = errno;
        throw EFOpenError(full_path(path), system_error_text(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        // A directory passes fstat, so errno holds no reason and EISDIR is put in its place. After
        // a failed fstat the zeroed info is no directory, and errno is used.
        int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw EFOpenError(full_path(path), system_error_text(error));
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        // A read may give less than a full chunk, so only 0 means the end; an interrupted read is
        // tried again.
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // Kept before close, which may change errno.
            int error = errno;
            ::close(fd);
            throw EFOpenError(full_path(path), system_error_text(error));
        }
        if (got == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    ::close(fd);
    return bytes;
}

}  // namespace base
