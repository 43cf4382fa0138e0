#include "base/SafeWrite.h"

#include "base/Errors.h"
#include "base/Files.h"
#include "platform/posix/OpenFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace base {

namespace {

using platform::posix::lock_file;
using platform::posix::read_to_end;
using platform::posix::rename_no_replace;

// Temporary files are `<name>.tmpXXXXXX`, the six characters from mkstemp.
constexpr const char* temporary_mark = ".tmp";
constexpr std::size_t random_part = 6;
constexpr int max_link_hops = 40;

[[noreturn]] void fail(const std::string& path, int error) {
    throw EFCreateError(full_path(path), system_error_text(error));
}

std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file that `path` names once symbolic links are followed, even when it
// does not exist yet.
std::string link_target(std::string path) {
    for (int hop = 0; hop < max_link_hops; ++hop) {
        std::string target(4096, '\0');
        ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) return path;
        target.resize(static_cast<std::size_t>(length));
        if (target.front() != '/') target.insert(0, folder_of(path) + '/');
        path = std::move(target);
    }
    return path;
}

// Root ignores permission bits, so a file without any write bit counts as
// read-only too, like a read-only attribute. Only a regular file is ever
// replaced: a link to a device must not turn the device into a file.
int writing_refused(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return ENOTSUP;
    if (::access(path.c_str(), W_OK) != 0) return errno;
    return (info.st_mode & 0222) == 0 ? EACCES : 0;
}

bool is_temporary_of(const std::string& entry, const std::string& name) {
    const std::string prefix = name + temporary_mark;
    if (entry.size() != prefix.size() + random_part || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

// A writer holds an exclusive lock on its temporary file until the file is
// renamed; the lock goes with the writer's process. So a temporary file whose
// lock can be taken belongs to a writer that is gone.
void remove_stale_temporaries(const std::string& target) {
    const std::string folder = folder_of(target);
    std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return;
    const int folder_fd = ::dirfd(listing.get());
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!is_temporary_of(entry->d_name, name_of(target))) continue;
        const int fd = ::openat(folder_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {
        }, named{};
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::fstatat(folder_fd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_ino == opened.st_ino &&
            named.st_dev == opened.st_dev)
            ::unlinkat(folder_fd, entry->d_name, 0);
        ::close(fd);
    }
}

// A new temporary file beside `target`, locked. A cleaner may take the file
// between its creation and the lock; it is then gone and another is made.
int create_temporary(const std::string& target, std::string& temporary) {
    for (;;) {
        temporary = target + temporary_mark + std::string(random_part, 'X');
        const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat info {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &info) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            errno = error;
            return -1;
        }
        if (info.st_nlink > 0) return fd;
        ::close(fd);
    }
}

// Returns 0 or the errno of the first failure.
int write_all(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t done = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (done < 0 && errno == EINTR) continue;
        if (done < 0) return errno;
        written += static_cast<std::size_t>(done);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// The new file takes the old one's group, where the system lets this user
// give it, and its permission bits; a first file gets rw-r--r--.
int take_over_attributes(int fd, const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) return ::fchmod(fd, 0644) == 0 ? 0 : errno;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Only the owner's groups can be given; the records are written all the same.
    }
    return ::fchmod(fd, old.st_mode & 0777) == 0 ? 0 : errno;
}

// Closes a descriptor however the write ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// Opens the present file at `target` (fd stays -1 when there is none) and
// takes the writers' lock on it. `moved` tells that another writer renamed a
// new file over it meanwhile: the lock is then on a file that no longer
// counts. Returns 0 or an errno.
int lock_present(const std::string& target, Descriptor& present, bool& moved) {
    constexpr int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    present.fd = ::open(target.c_str(), O_RDWR | flags);
    // A file that may be written but not read is locked all the same.
    if (present.fd < 0 && errno == EACCES) present.fd = ::open(target.c_str(), O_WRONLY | flags);
    if (present.fd < 0) return errno == ENOENT ? 0 : errno;
    struct stat opened {
    }, named{};
    if (::fstat(present.fd, &opened) != 0) return errno;
    if (!S_ISREG(opened.st_mode)) return S_ISDIR(opened.st_mode) ? EISDIR : ENOTSUP;
    if (const int error = lock_file(present.fd, true)) return error;
    moved = ::stat(target.c_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev;
    return 0;
}

// The present file's content; none when it cannot be read.
std::optional<std::vector<std::uint8_t>> content_of(const Descriptor& present) {
    if (present.fd < 0) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (read_to_end(present.fd, bytes) != 0) return std::nullopt;
    return bytes;
}

// The records file where its folder takes no new file: emptied and rewritten
// through the locked descriptor, so that no reader sees it half written.
void write_in_place(const std::string& path, int present, const std::vector<std::uint8_t>& bytes) {
    int error = ::ftruncate(present, 0) == 0 && ::lseek(present, 0, SEEK_SET) == 0 ? write_all(present, bytes) : errno;
    if (error != 0) fail(path, error);
}

// Renames without replacing a file that another writer made meanwhile (then
// `taken`); where the file system cannot promise that, renames plainly.
int rename_unless_there(const std::string& from, const std::string& to, bool& taken) {
    const int refused = rename_no_replace(from.c_str(), to.c_str());
    if (refused == 0) return 0;
    if (refused == EEXIST) {
        taken = true;
        return 0;
    }
    if (refused != EINVAL && refused != ENOSYS && refused != ENOTSUP) return refused;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Puts `bytes` in the place of the file at `target`, whose present file, if
// any, is open and locked as `present`. Returns false when there was no file
// and another writer made one meanwhile: its content must be read first.
bool put_in_place(const std::string& path, const std::string& target, const Descriptor& present,
                  const std::vector<std::uint8_t>& bytes) {
    remove_stale_temporaries(target);
    std::string temporary;
    const int fd = create_temporary(target, temporary);
    if (fd < 0) {
        const int error = errno;
        if (present.fd >= 0 && (error == EACCES || error == EPERM)) {
            write_in_place(path, present.fd, bytes);
            return true;
        }
        fail(path, error);
    }
    int error = write_all(fd, bytes);
    if (error == 0) error = take_over_attributes(fd, target);
    bool taken = false;
    if (error == 0 && present.fd >= 0)
        error = ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : errno;
    else if (error == 0)
        error = rename_unless_there(temporary, target, taken);
    if (error != 0 || taken) ::unlink(temporary.c_str());
    // The lock is held until the rename, so that no cleaner takes the file.
    ::close(fd);
    if (error != 0) fail(path, error);
    return !taken;
}

// Other writers replacing the file over and over could keep one from ever
// writing; past this many turns it gives up.
constexpr int max_turns = 100;

}  // namespace

void update_file_safely(const std::string& path, const FileUpdate& update) {
    const std::string target = link_target(path);
    for (int turn = 0; turn < max_turns; ++turn) {
        if (const int error = writing_refused(target)) fail(path, error);
        Descriptor present;
        bool moved = false;
        if (const int error = lock_present(target, present, moved)) fail(path, error);
        if (moved) continue;
        if (put_in_place(path, target, present, update(content_of(present)))) return;
    }
    fail(path, EWOULDBLOCK);
}

}  // namespace base
