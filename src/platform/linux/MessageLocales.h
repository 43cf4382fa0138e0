#pragma once
#include <string>
#include <vector>

namespace platform::system {

// The locales that the C library and gettext take the messages' language
// from, most wanted first, for these environment values (any may be null):
// LANGUAGE's list, then the first set of LC_ALL, LC_MESSAGES and LANG. None
// when that locale is C or POSIX, or none is set: gettext ignores LANGUAGE
// then, and the system says nothing. (SDL 2.26 reads LANG before LANGUAGE
// and neither LC_ALL nor LC_MESSAGES.)
std::vector<std::string> message_locales(const char* language, const char* lc_all, const char* lc_messages,
                                         const char* lang);

}  // namespace platform::system
