/*
 * Gives each test a new, uniquely named folder under the system's temporary directory and deletes
 * it afterwards, with helpers to write and list files. SetUp notes the working directory so that
 * TearDown can return to it before deleting.
 */
#include "base/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

void TempFolder::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "zavolant-files-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself, so folder_ can take the name only after this
    // call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    start_dir_ = fs::current_path();
}

void TempFolder::TearDown() {
    fs::current_path(start_dir_);
    std::error_code ignored;
    // Rights a test took away are given back first, since remove_all cannot empty a folder its
    // owner may not read or write.
    fs::permissions(file(), fs::perms::owner_all, ignored);
    for (const auto& entry : fs::recursive_directory_iterator(folder_, ignored))
        if (entry.is_directory(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
}

void TempFolder::write_plain(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> TempFolder::entries(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? folder_ : folder))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}
