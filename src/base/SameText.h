#pragma once
#include <string_view>

namespace base {

// Whether two texts are the same when letters A to Z are compared without
// regard to case, as the platform compares the names of components and
// resources.
inline bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace base
