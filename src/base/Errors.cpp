#include "base/Errors.h"

#include <cstring>
#include <filesystem>

namespace base {

EFOpenError::EFOpenError(const std::string& path, const std::string& reason)
    : PlatformError("ファイル \"" + path + "\" は開けません。" + reason) {}

EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : PlatformError("ファイル \"" + path + "\" を作成できません。" + reason) {}

EResNotFound::EResNotFound(const std::string& name) : PlatformError("リソース " + name + " が見つかりません") {}

EConvertError::EConvertError(const std::string& text) : PlatformError("'" + text + "' は有効な整数値ではありません") {}

EStringListError::EStringListError(int index)
    : PlatformError("リストのインデックスが範囲を超えています (" + std::to_string(index) + ")") {}

EOutOfMemory::EOutOfMemory() : PlatformError("メモリが不足しています") {}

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

std::string report_text(const std::string& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') return message + ".";
    return message;
}

}  // namespace base
