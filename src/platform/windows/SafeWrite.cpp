#include "base/SafeWrite.h"

#include "base/Errors.h"
#include "platform/Patience.h"
#include "platform/windows/OpenFiles.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <functional>
#include <optional>
#include <random>

namespace base {

namespace {

using platform::windows::Handle;
using platform::windows::narrow;
using platform::windows::widen;

// Temporary files are `<name>.tmpXXXXXX`, six random letters and digits.
constexpr const wchar_t* temporary_mark = L".tmp";
constexpr std::size_t random_part = 6;
constexpr DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

[[noreturn]] void fail(const std::string& path, DWORD error) {
    throw EFCreateError(full_path(path), platform::windows::error_text(error));
}

std::wstring folder_of(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash == 0 ? 1 : slash);
}

std::wstring name_of(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The file that `path` names once links are followed; `path` itself when
// there is no file yet.
std::wstring final_path(const std::wstring& path) {
    Handle file(CreateFileW(path.c_str(), 0, share_all, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.open()) return widen(full_path(narrow(path)));
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(file.handle, final.data(), static_cast<DWORD>(final.size()), 0);
    if (length >= final.size()) {
        final.resize(length + 1);
        length = GetFinalPathNameByHandleW(file.handle, final.data(), static_cast<DWORD>(final.size()), 0);
    }
    if (length == 0 || length >= final.size()) return path;
    final.resize(length);
    return final;
}

// The writers of one file take turns: a mutex of the session named after the
// file's full path. Windows gives it to the next writer when a writer's
// process ends, however it ends.
class WriterTurn {
public:
    explicit WriterTurn(const std::wstring& target) {
        // The same file by whichever name: its final path is named with the
        // prefix of long paths, a path to a file still to come without.
        std::wstring key = target.rfind(LR"(\\?\)", 0) == 0 ? target.substr(4) : target;
        for (wchar_t& c : key) c = static_cast<wchar_t>(std::towlower(c));
        const std::size_t hash = std::hash<std::wstring>{}(key);
        const std::wstring name = L"Local\\zavolant-write-" + std::to_wstring(hash);
        mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        if (!mutex_) return;
        const DWORD waited = WaitForSingleObject(mutex_, 10'000);
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~WriterTurn() {
        if (held_) ReleaseMutex(mutex_);
        if (mutex_) CloseHandle(mutex_);
    }
    WriterTurn(const WriterTurn&) = delete;
    WriterTurn& operator=(const WriterTurn&) = delete;
    bool held() const { return held_; }

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

bool is_temporary_of(const std::wstring& entry, const std::wstring& name) {
    const std::wstring prefix = name + temporary_mark;
    if (entry.size() != prefix.size() + random_part || entry.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < entry.size(); ++i)
        if (!std::iswalnum(entry[i])) return false;
    return true;
}

// A writer keeps its temporary file open without sharing its deletion until
// the file is in place, and writers take turns: a temporary file that can be
// deleted belongs to a writer that was killed.
void remove_stale_temporaries(const std::wstring& target) {
    const std::wstring folder = folder_of(target);
    WIN32_FIND_DATAW entry{};
    HANDLE listing = FindFirstFileW((folder + L"\\" + name_of(target) + temporary_mark + L"*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && is_temporary_of(entry.cFileName, name_of(target)))
            DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
}

// A new temporary file beside `target`, open for writing; its deletion is
// not shared, so no other writer removes it while it is written.
HANDLE create_temporary(const std::wstring& target, std::wstring& temporary) {
    static const wchar_t letters[] = L"0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters / sizeof letters[0] - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + temporary_mark;
        for (std::size_t i = 0; i < random_part; ++i) temporary += letters[pick(random)];
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    SetLastError(ERROR_FILE_EXISTS);
    return INVALID_HANDLE_VALUE;
}

DWORD write_all(HANDLE file, const std::vector<std::uint8_t>& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        DWORD done = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 30));
        if (!WriteFile(file, bytes.data() + written, chunk, &done, nullptr)) return GetLastError();
        written += done;
    }
    return FlushFileBuffers(file) ? 0 : GetLastError();
}

// A file that exists and is not writable keeps its content; only a file on a
// disk is ever replaced.
DWORD writing_refused(const std::wstring& target, const Handle& present) {
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return ERROR_ACCESS_DENIED;
    if (attributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
    if (!present.open()) return 0;
    return platform::windows::refusal_of_kind(present.handle);
}

// Windows replaces no file that is open, even one opened with its deletion
// shared: a reader (another game reading the records) holds it for a
// moment, so the replace is tried again for as long as a lock is waited for.
DWORD replace(const std::wstring& temporary, const std::wstring& target) {
    DWORD error = 0;
    platform::try_patiently([&] {
        const bool moved =
            MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        error = moved ? 0 : GetLastError();
        return error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION;
    });
    return error;
}

// The records file where its folder takes no new file: emptied and rewritten
// in place, under a lock that readers share.
void write_in_place(const std::string& path, const std::wstring& target, const std::vector<std::uint8_t>& bytes) {
    Handle present(
        CreateFileW(target.c_str(), GENERIC_WRITE, share_all, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD error = present.open() ? platform::windows::lock_file(present.handle, true) : GetLastError();
    if (error == 0 && !SetEndOfFile(present.handle)) error = GetLastError();
    if (error == 0) error = write_all(present.handle, bytes);
    if (error != 0) fail(path, error);
}

// Puts `bytes` in the place of the file at `target` (`existed`: there was a
// file, which nothing but these writers changes while the turn is held).
void put_in_place(const std::string& path, const std::wstring& target, bool existed,
                  const std::vector<std::uint8_t>& bytes) {
    remove_stale_temporaries(target);
    std::wstring temporary;
    Handle file(create_temporary(target, temporary));
    if (!file.open()) {
        const DWORD error = GetLastError();
        if (existed && error == ERROR_ACCESS_DENIED) return write_in_place(path, target, bytes);
        fail(path, error);
    }
    DWORD error = write_all(file.handle, bytes);
    CloseHandle(file.handle);
    file.handle = INVALID_HANDLE_VALUE;
    // The new file keeps the old one's hidden and archive marks.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (error == 0 && attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(temporary.c_str(), attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    if (error == 0) error = replace(temporary, target);
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        fail(path, error);
    }
}

}  // namespace

void update_file_safely(const std::string& path, const FileUpdate& update) {
    const std::wstring target = final_path(widen(path));
    WriterTurn turn(target);
    if (!turn.held()) fail(path, ERROR_LOCK_VIOLATION);
    std::optional<std::vector<std::uint8_t>> content;
    bool existed = false;
    {
        // Closed before the replace: Windows replaces no file that is open.
        Handle present(CreateFileW(target.c_str(), GENERIC_READ, share_all, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr));
        const DWORD opening = present.open() ? 0 : GetLastError();
        existed = opening != ERROR_FILE_NOT_FOUND && opening != ERROR_PATH_NOT_FOUND;
        if (const DWORD error = writing_refused(target, present)) fail(path, error);
        std::vector<std::uint8_t> bytes;
        if (present.open() && platform::windows::lock_file(present.handle, false) == 0 &&
            platform::windows::read_to_end(present.handle, bytes) == 0)
            content = std::move(bytes);
    }
    put_in_place(path, target, existed, update(content));
}

}  // namespace base
