#pragma once
#include <string>
#include <tuple>

namespace ui {

// What a label writes with: the family that the form's description names,
// the character height in pixels and the weight.
struct FontRequest {
    std::string family{};
    int height = 11;
    bool bold = false;
    // A text of the form's by which the family's bold file is judged: a bold
    // file that draws it hardly darker than the regular one is not used, and
    // the regular face is overstruck instead.
    std::string bold_sample{};

    bool operator==(const FontRequest&) const = default;
    // Written out: emscripten's C++ library has no three-way comparison of strings.
    bool operator<(const FontRequest& other) const {
        return std::tie(family, height, bold, bold_sample) <
               std::tie(other.family, other.height, other.bold, other.bold_sample);
    }
};

}  // namespace ui
