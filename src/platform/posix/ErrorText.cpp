#include "base/Errors.h"

#include <cstring>
#include <filesystem>

namespace base {

std::string full_path(const std::string& path) {
    std::error_code ignored;
    auto absolute = std::filesystem::absolute(path, ignored);
    return absolute.empty() ? path : absolute.lexically_normal().string();
}

std::string system_error_text(int error_number) {
    std::string text = std::strerror(error_number);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n' || text.back() == '.' ||
                             text.back() == '\t'))
        text.pop_back();
    return text;
}

}  // namespace base
