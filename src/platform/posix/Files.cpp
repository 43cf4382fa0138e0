#include "base/Files.h"

#include "base/Errors.h"
#include "platform/posix/OpenFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <new>

namespace platform::posix {

int read_to_end(int fd, std::vector<std::uint8_t>& bytes, std::size_t max_bytes) {
    try {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && info.st_size > 0) {
            if (static_cast<std::uint64_t>(info.st_size) > max_bytes) return EFBIG;
            bytes.reserve(bytes.size() + static_cast<std::size_t>(info.st_size));
        }
        std::uint8_t chunk[65536];
        for (;;) {
            const ssize_t got = ::read(fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return errno;
            if (got == 0) return 0;
            if (bytes.size() + static_cast<std::size_t>(got) > max_bytes) return EFBIG;
            bytes.insert(bytes.end(), chunk, chunk + got);
        }
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

}  // namespace platform::posix

namespace base {

namespace {

using platform::posix::lock_file;
using platform::posix::read_to_end;

// Closes a descriptor when the reading ends, however it ends.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
};

// The reason a file of this kind cannot be read as a whole; 0 for a regular
// file.
int refusal_of_kind(mode_t mode) {
    if (S_ISREG(mode)) return 0;
    return S_ISDIR(mode) ? EISDIR : ENOTSUP;
}

}  // namespace

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::vector<std::uint8_t> read_file(const std::string& path, std::size_t max_bytes) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that never comes.
    OpenFile file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    int error = file.fd < 0 ? errno : 0;
    struct stat info {};
    if (error == 0) error = ::fstat(file.fd, &info) != 0 ? errno : refusal_of_kind(info.st_mode);
    if (error == 0) error = lock_file(file.fd, false);
    std::vector<std::uint8_t> bytes;
    if (error == 0) error = read_to_end(file.fd, bytes, max_bytes);
    if (error != 0) {
        // What was read goes before the report is made: memory may be short.
        std::vector<std::uint8_t>().swap(bytes);
        throw EFOpenError(full_path(path), system_error_text(error));
    }
    return bytes;
}

}  // namespace base
