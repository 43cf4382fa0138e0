/*
 * Runs the game's file operations against real files in a folder with a Japanese name, and checks
 * after each what the file holds and which names remain in the folder. Situations that a test
 * cannot easily arrange, such as a folder that takes no new file, come from replacing a Windows
 * function in the import table while a helper object lives. Those helpers keep their state in
 * static members, because Windows calls them through plain function pointers, so one object of
 * each kind may live at a time.
 */
#include "base/Errors.h"
#include "base/Files.h"
#include "base/SafeWrite.h"
#include "platform/windows/ImportedFunction.h"
#include "platform/windows/WideText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::windows::narrow;
using support::bytes_of;

// A folder named in Japanese inside a temporary folder; paths are handed to
// the game's file operations in UTF-8, as the game holds them.
class WindowsFiles : public ::testing::Test {
protected:
    // Declared before folder_, whose initialiser asks it for its path; members are built in the
    // order of declaration.
    support::TempFolder temp_{"zavolant-windows"};
    fs::path folder_ = temp_.path() / L"記録フォルダ";
    void SetUp() override { fs::create_directory(folder_); }
    std::string utf8(const fs::path& path) const { return narrow(path.wstring()); }
    fs::path records() const { return folder_ / L"records.txt"; }
};

TEST_F(WindowsFiles, JapaneseFolderNamesWorkInUtf8) {
    base::write_file_safely(utf8(records()), bytes_of("1234\r\n56\r\n"));
    EXPECT_TRUE(fs::is_regular_file(records()));
    EXPECT_TRUE(base::FileExists(utf8(records())));
    EXPECT_FALSE(base::FileExists(utf8(folder_)));
    EXPECT_EQ(base::read_file(utf8(records())), bytes_of("1234\r\n56\r\n"));
    EXPECT_EQ(base::full_path(utf8(records())), utf8(records()));
    try {
        base::read_file(utf8(folder_ / L"無い.txt"));
        // FAIL leaves the test by returning, not by throwing, so the handler below does not see
        // it.
        FAIL() << "a missing file was read";
    } catch (const base::EFOpenError& error) {
        EXPECT_NE(std::string(error.what()).find(utf8(folder_ / L"無い.txt")), std::string::npos) << error.what();
    }
}

TEST_F(WindowsFiles, ReplaceLeavesOnlyTheNewFile) {
    base::write_file_safely(utf8(records()), bytes_of("old"));
    // What a writer killed half way left behind.
    support::write_text(folder_ / L"records.txt.tmpAbC123", "stale");
    // The callback gets the content as it is now, or nullopt where there is no file yet, and what
    // it returns becomes the new content.
    base::update_file_safely(utf8(records()), [](const std::optional<std::vector<std::uint8_t>>& present) {
        EXPECT_EQ(present, bytes_of("old"));
        return bytes_of("new");
    });
    EXPECT_EQ(support::read_text(records()), "new");
    EXPECT_EQ(support::entries(folder_), std::vector<std::string>{"records.txt"});
}

TEST_F(WindowsFiles, RefusedTargetsKeepWhatTheyHold) {
    base::write_file_safely(utf8(records()), bytes_of("kept"));
    ASSERT_TRUE(SetFileAttributesW(records().c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(base::write_file_safely(utf8(records()), bytes_of("lost")), base::EFCreateError);
    // The mark comes off again, as DeleteFileW refuses a read-only file.
    SetFileAttributesW(records().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(support::read_text(records()), "kept");
    const fs::path inner = folder_ / L"中";
    fs::create_directory(inner);
    EXPECT_THROW(base::write_file_safely(utf8(inner), bytes_of("x")), base::EFCreateError);
    EXPECT_THROW(base::read_file(utf8(inner)), base::EFOpenError);
    EXPECT_TRUE(fs::is_directory(inner));
    EXPECT_EQ(support::entries(folder_), (std::vector<std::string>{"records.txt", utf8(L"中")}));
}

// Another program's handle: Windows shares a file, or refuses to, per handle,
// the same whether the handle is in this process or in another.
HANDLE hold_open(const fs::path& path, DWORD sharing) {
    // OPEN_EXISTING never creates the file: a missing one gives INVALID_HANDLE_VALUE. The caller
    // closes the handle.
    return CreateFileW(path.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A writer at work keeps its temporary file open without sharing its deletion.
TEST_F(WindowsFiles, TheTemporaryFileOfAWriterAtWorkStays) {
    const fs::path busy = folder_ / L"records.txt.tmpBusy01";
    support::write_text(busy, "8");
    // Without FILE_SHARE_DELETE, deleting the file through another handle fails with a sharing
    // violation for as long as this one is open.
    HANDLE writer = hold_open(busy, FILE_SHARE_READ);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    base::write_file_safely(utf8(records()), bytes_of("1\r\n"));
    CloseHandle(writer);
    EXPECT_EQ(support::entries(folder_), (std::vector<std::string>{"records.txt", "records.txt.tmpBusy01"}));
    EXPECT_EQ(support::read_text(busy), "8");
}

// Windows replaces no file that another program holds open: one that lets go
// within the wait is replaced, one that holds on keeps its content.
TEST_F(WindowsFiles, ARecordsFileThatAnotherProgramHoldsOpen) {
    for (const bool lets_go : {true, false}) {
        SCOPED_TRACE(lets_go ? "lets go" : "holds on");
        support::write_text(records(), "960\r\n");
        // Reading and writing are shared but deletion is not, and replacing a file needs the right
        // to delete it.
        HANDLE reader = hold_open(records(), FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        std::thread letting_go;
        if (lets_go)
            letting_go = std::thread([reader] {
                // Long enough that the write meets the open handle first, and short enough to end
                // within the time that the write keeps trying.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                CloseHandle(reader);
            });
        bool written = true;
        try {
            base::write_file_safely(utf8(records()), bytes_of("812\r\n"));
        } catch (const base::EFCreateError&) {
            written = false;
        }
        if (lets_go) {
            // The thread must have ended before the next pass, so that the handle is closed and
            // the thread object may be destroyed.
            letting_go.join();
        } else {
            CloseHandle(reader);
        }
        EXPECT_EQ(written, lets_go);
        EXPECT_EQ(support::read_text(records()), lets_go ? "812\r\n" : "960\r\n");
        EXPECT_EQ(support::entries(folder_), std::vector<std::string>{"records.txt"});
    }
}

// Stands in for CreateFileW while it lives: no new file can be made, as in a
// folder where the player may change the records file but add no file.
class FolderTakesNoNewFile {
public:
    // stand_in_ is already built when this body runs, so the real function's address can be taken
    // from it here.
    FolderTakesNoNewFile() { original_ = reinterpret_cast<decltype(&CreateFileW)>(stand_in_.original()); }

private:
    static HANDLE WINAPI create(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE model) {
        // CREATE_NEW and CREATE_ALWAYS are refused whether or not the name exists; OPEN_ALWAYS
        // only where it would have to make the file. With records.txt present, OPEN_ALWAYS on it
        // goes through; with it absent, the call is refused.
        const bool makes_a_file = disposition == CREATE_NEW || disposition == CREATE_ALWAYS ||
                                  (disposition == OPEN_ALWAYS && GetFileAttributesW(name) == INVALID_FILE_ATTRIBUTES);
        if (makes_a_file) {
            // A caller learns the reason from GetLastError, and the file create error below is
            // expected to carry this one's text.
            SetLastError(ERROR_ACCESS_DENIED);
            return INVALID_HANDLE_VALUE;
        }
        return original_(name, access, share, security, disposition, flags, model);
    }

    static inline decltype(&CreateFileW) original_ = nullptr;
    ImportedFunction stand_in_{"kernel32.dll", "CreateFileW", reinterpret_cast<void*>(&create)};
};

// Which file a path names, whatever its content.
std::pair<DWORD, DWORD> file_index(const fs::path& path) {
    // Everything is shared, so that this look at the file gets in no other handle's way.
    HANDLE file = hold_open(path, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
    BY_HANDLE_FILE_INFORMATION information{};
    GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    // The two halves of the number that the volume gives the file. Rewriting the content keeps it,
    // while a new file moved over the name brings its own.
    return {information.nFileIndexHigh, information.nFileIndexLow};
}

TEST_F(WindowsFiles, AFolderThatTakesNoNewFileHasItsRecordsFileRewrittenInPlace) {
    // Longer than what replaces it, 14 bytes against 10: if the rewrite did not cut the file, the
    // last 4 old bytes would show.
    support::write_text(records(), "99999\r\n99999\r\n");
    const auto before = file_index(records());
    {
        // Lives only for the write, so the checks after the block open files through the real
        // CreateFileW.
        const FolderTakesNoNewFile refusing;
        base::write_file_safely(utf8(records()), bytes_of("812\r\n960\r\n"));
    }
    EXPECT_EQ(support::read_text(records()), "812\r\n960\r\n");
    EXPECT_EQ(file_index(records()), before);
    EXPECT_EQ(support::entries(folder_), std::vector<std::string>{"records.txt"});
}

TEST_F(WindowsFiles, AFolderThatTakesNoNewFileAndHasNoRecordsFileIsAFileCreateError) {
    std::string failure;
    {
        const FolderTakesNoNewFile refusing;
        try {
            base::write_file_safely(utf8(records()), bytes_of("812\r\n960\r\n"));
        } catch (const base::EFCreateError& error) {
            failure = error.what();
        }
    }
    EXPECT_EQ(failure, "ファイル \"" + utf8(records()) + "\" を作成できません。" +
                           platform::windows::error_text(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(support::entries(folder_).empty());
}

// Stands between the program and Windows' LockFileEx while it lives, to tell
// when a lock call first finds the file locked by another handle.
class LockWatch {
public:
    // `turn` is kept by that call, or by settle(), whichever comes first.
    explicit LockWatch(std::promise<void>& turn) {
        original_ = reinterpret_cast<decltype(&LockFileEx)>(stand_in_.original());
        // The statics outlast each watch, so a finding left by an earlier one is cleared first.
        found_locked_ = false;
        turn_ = &turn;
    }
    // Empties turn_ as well, so no pointer to the promise stays behind once the watch is gone.
    ~LockWatch() { settle(); }
    LockWatch(const LockWatch&) = delete;
    LockWatch& operator=(const LockWatch&) = delete;

    static void settle() {
        // The exchange lets just one caller take the pointer, even from two threads; setting a
        // promise twice would throw.
        if (std::promise<void>* turn = turn_.exchange(nullptr)) turn->set_value();
    }
    static bool found_locked() { return found_locked_; }

private:
    static BOOL WINAPI lock(HANDLE file, DWORD flags, DWORD reserved, DWORD low, DWORD high, LPOVERLAPPED from) {
        const BOOL locked = original_(file, flags, reserved, low, high, from);
        const DWORD error = GetLastError();
        // Only a call that asks to fail at once reports this error; one that waits for the lock
        // would return later with success and go unnoticed.
        if (!locked && error == ERROR_LOCK_VIOLATION) {
            found_locked_ = true;
            settle();
        }
        // The calls in between may change the thread's last error, and the caller must see the one
        // that LockFileEx left.
        SetLastError(error);
        return locked;
    }

    static inline decltype(&LockFileEx) original_ = nullptr;
    static inline std::atomic<bool> found_locked_{false};
    static inline std::atomic<std::promise<void>*> turn_{nullptr};
    ImportedFunction stand_in_{"kernel32.dll", "LockFileEx", reinterpret_cast<void*>(&lock)};
};

TEST_F(WindowsFiles, AReadWaitsForALockedWriteInPlace) {
    support::write_text(records(), "before");
    // Shares everything, so the reader can open the file and only the lock stands in its way.
    HANDLE holder = CreateFileW(records().c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    // A zeroed OVERLAPPED starts the range at offset 0, and MAXDWORD in both halves of the length
    // takes it past any end of file.
    OVERLAPPED whole{};
    ASSERT_TRUE(LockFileEx(holder, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
    std::optional<std::vector<std::uint8_t>> content;
    std::string failure;
    {
        // Declared before the watch, and so destroyed after it, because the watch's destructor may
        // still settle the promise.
        std::promise<void> turn;
        LockWatch watch(turn);
        std::thread reader([&] {
            try {
                content = base::read_file(utf8(records()));
            } catch (const std::exception& error) {
                failure = error.what();
            }
            // A read that ends without meeting the lock settles the turn too; otherwise the wait
            // below would never return. found_locked() then tells the two cases apart.
            LockWatch::settle();
        });
        // The write goes on only once the read has met its lock.
        turn.get_future().wait();
        EXPECT_TRUE(LockWatch::found_locked()) << "the read went past the lock";
        DWORD written = 0;
        SetFilePointer(holder, 0, nullptr, FILE_BEGIN);
        // Six bytes over the six of "before", so the file needs no cutting.
        WriteFile(holder, "after!", 6, &written, nullptr);
        OVERLAPPED again{};
        UnlockFileEx(holder, 0, MAXDWORD, MAXDWORD, &again);
        // The reader writes to content and failure, so they may be looked at only after it has
        // ended.
        reader.join();
    }
    CloseHandle(holder);
    EXPECT_EQ(failure, "");
    EXPECT_EQ(content, bytes_of("after!"));
}

TEST_F(WindowsFiles, WritersTakeTurns) {
    constexpr int writes_each = 40;
    auto writer = [&](char mark) {
        for (int i = 0; i < writes_each; ++i)
            base::update_file_safely(utf8(records()), [mark](const std::optional<std::vector<std::uint8_t>>& present) {
                // The first update of all finds no file and starts from nothing.
                std::vector<std::uint8_t> next = present.value_or(std::vector<std::uint8_t>{});
                next.push_back(static_cast<std::uint8_t>(mark));
                return next;
            });
    };
    std::thread first(writer, 'a'), second(writer, 'b');
    first.join();
    second.join();
    // Each update adds one byte, so 2 times 40 gives 80. Had both writers read the same content,
    // one mark would be lost and the file would be shorter.
    EXPECT_EQ(support::read_text(records()).size(), 2u * writes_each);
    EXPECT_EQ(support::entries(folder_), std::vector<std::string>{"records.txt"});
}

TEST(WindowsErrorText, TellsErrnoValuesInWindowsWords) {
    for (int error_number : {ENOENT, EACCES, ENOSPC, EFBIG}) {
        const std::string text = base::system_error_text(error_number);
        EXPECT_FALSE(text.empty()) << error_number;
        // Windows ends its own message texts with a full stop and a line break; both must be gone
        // here.
        EXPECT_NE(text.back(), '.') << text;
        EXPECT_NE(text.back(), '\n') << text;
    }
    EXPECT_EQ(base::system_error_text(ENOENT), platform::windows::error_text(ERROR_FILE_NOT_FOUND));
}

}  // namespace
