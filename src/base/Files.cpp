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
        int error = S_ISDIR(info.st_mode) ? EISDIR : errno;
        ::close(fd);
        throw EFOpenError(full_path(path), system_error_text(error));
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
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

namespace {

// Root ignores permission bits, so a file without any write bit counts as
// read-only too, like a read-only attribute.
bool refuses_writing(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    if (S_ISDIR(info.st_mode)) return true;
    return ::access(path.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0;
}

}  // namespace

void write_file_atomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    if (refuses_writing(path)) {
        struct stat info {};
        ::stat(path.c_str(), &info);
        throw EFCreateError(full_path(path), system_error_text(S_ISDIR(info.st_mode) ? EISDIR : EACCES));
    }
    std::string temporary = path + ".tmpXXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        int error = errno;
        throw EFCreateError(full_path(path), system_error_text(error));
    }
    auto fail = [&](int error) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw EFCreateError(full_path(path), system_error_text(error));
    };
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t done = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) fail(errno);
        written += static_cast<std::size_t>(done);
    }
    if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) fail(errno);
    if (::close(fd) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        throw EFCreateError(full_path(path), system_error_text(error));
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        throw EFCreateError(full_path(path), system_error_text(error));
    }
}

}  // namespace base
