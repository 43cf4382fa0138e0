/*
 * Gives tests a scratch folder and helpers to fill and inspect it. The constructors take hold of a
 * folder or of the working directory and may throw; the destructors undo that and swallow errors.
 * A WorkingFolder inside a TempFolder has to go first, so that the process has left the folder
 * before it is deleted.
 */
#include "support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace support {

namespace fs = std::filesystem;

// A new folder of a name that nobody else took, as mkdtemp makes one, on
// every system.
TempFolder::TempFolder(const std::string& prefix) {
    static const char letters[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::random_device seed;
    std::mt19937 random(seed());
    // Both ends belong to the range: sizeof counts 36 letters and the closing zero, so 37 - 2 = 35
    // is the index of 'z'.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix + "-";
        for (int i = 0; i < 6; ++i) name += letters[pick(random)];
        const fs::path candidate = fs::temp_directory_path() / name;
        // False means that the name exists already, so another is tried; other failures throw.
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder in " + fs::temp_directory_path().string());
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    // A folder gets its rights back before the iterator steps into it. Links are left out, as the
    // change would reach their targets.
    for (const auto& entry : fs::recursive_directory_iterator(path_, ignored))
        if (!entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

WorkingFolder::WorkingFolder(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
}

WorkingFolder::~WorkingFolder() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void write_text(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    // A file that is empty or cannot be opened gives an empty string.
    content << file.rdbuf();
    return content.str();
}

std::vector<std::uint8_t> bytes_of(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace support
