/*
 * Makes the path and the reason that file errors report.
 */
#include "base/Errors.h"
#include "platform/SentenceEnd.h"

#include <cstring>
#include <filesystem>

namespace base {

std::string full_path(const std::string& path) {
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(path, ignored);
    // A failed lookup gives an empty path, and the given one is kept; /a/../b becomes /b.
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

std::string system_error_text(int error_number) {
    return platform::without_sentence_end(std::strerror(error_number));
}

}  // namespace base
