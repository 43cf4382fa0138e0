/*
 * Turns the density settings into a whole scale and lowers it to fit the screen. Each reader
 * returns nothing for text it does not accept, so requested_scale() falls through to the next
 * source. A whole scale too large for int becomes INT_MAX, which fitted_scale() then brings down.
 */
#include "ui/WindowScale.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace ui {

namespace {

// Digits only: "0", "-2", "1.5" and "abc" are not a scale.
std::optional<int> whole_scale(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    long long value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // Checked before the range error, or a huge negative number would come back as INT_MAX.
    if (end != text->data() + text->size() || (*text)[0] == '-') return std::nullopt;
    if (error == std::errc::result_out_of_range) return INT_MAX;
    if (error != std::errc() || value < 1) return std::nullopt;
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

std::optional<int> dpi_scale(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    // A decimal number alone: no space, sign or hexadecimal form that strtod
    // would take (emscripten's C++ library reads no floating point from_chars).
    if ((*text)[0] == '+' || text->find_first_not_of("0123456789.-eE") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double dpi = std::strtod(text->c_str(), &end);
    if (errno != 0 || end != text->data() + text->size() || !std::isfinite(dpi)) return std::nullopt;
    // 144 gives 1.5 and so 2; 120 gives 1.25 and so 1; 47 gives 0 and is refused.
    const double rounded = std::round(dpi / 96.0);
    if (rounded < 1) return std::nullopt;
    return rounded > INT_MAX ? INT_MAX : static_cast<int>(rounded);
}

}  // namespace

int requested_scale(const ScaleSources& sources) {
    if (auto scale = whole_scale(sources.zavolant_scale)) return *scale;
    if (auto scale = whole_scale(sources.desktop_scale)) return *scale;
    if (auto scale = dpi_scale(sources.dpi)) return *scale;
    return 1;
}

int fitted_scale(int scale, int client_width, int client_height, int area_width, int area_height) {
    if (client_width <= 0 || client_height <= 0) return 1;
    // For 400 x 430 in 1920 x 1080 the whole quotients are 4 and 2, so a scale of 3 becomes 2.
    return std::max(1, std::min({scale, area_width / client_width, area_height / client_height}));
}

}  // namespace ui
