#pragma once
#include <filesystem>
#include <string>

// Windows names files in UTF-16; the game's strings are UTF-8.
namespace platform::windows {

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& utf16);

// The path that a UTF-8 string names. libstdc++ on Windows reads a narrow
// path in the C locale's code page, not as UTF-8.
std::filesystem::path path_of(const std::string& utf8);

// Windows' own description of an error code of GetLastError(), without
// trailing blanks, line ends and full stops; where Windows has no text for
// it, the C library's for the errno value of the same meaning.
std::string error_text(unsigned long code);

}  // namespace platform::windows
