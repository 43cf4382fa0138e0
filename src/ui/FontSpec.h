#pragma once
#include <compare>
#include <string>

namespace ui {

// What a label writes with: the family that the form's description names,
// the character height in pixels and the weight.
struct FontSpec {
    std::string family{};
    int height = 11;
    bool bold = false;
    // A text of the form's by which the family's bold file is judged: a bold
    // file that draws it hardly darker than the regular one is not used, and
    // the regular face is overstruck instead.
    std::string bold_sample{};

    auto operator<=>(const FontSpec&) const = default;
};

}  // namespace ui
