/*
 * Converts between UTF-8 and UTF-16 by calling Windows twice, first to measure, then to fill a
 * string of that length; path_of builds on widen.
 */
#include "platform/windows/WideText.h"

#include <windows.h>

namespace platform::windows {

std::wstring widen(const std::string& utf8) {
    // Windows refuses a length of 0, so empty text is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    // The size passed counts no ending null, so neither does the length: the two bytes of é give
    // 1.
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, text.data(), length, nullptr, nullptr);
    return text;
}

std::filesystem::path path_of(const std::string& utf8) {
    return std::filesystem::path(widen(utf8));
}

}  // namespace platform::windows
