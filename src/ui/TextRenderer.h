#pragma once
#include "ui/FontRequest.h"
#include "ui/TextMask.h"

#include <string>
#include <utility>

namespace ui {

struct TextSize {
    int width = 0;
    int height = 0;
};

// Draws one line of UTF-8 text in a font that a form asks for. The platform
// finds the family's file and draws the characters that it lacks (the
// Japanese ones for Tahoma) from a Japanese Gothic face, as the platform that
// the game was made for substitutes fonts.
class TextRenderer {
public:
    virtual ~TextRenderer() = default;

    virtual TextSize measure(const FontRequest& font, const std::string& text) = 0;
    virtual TextMask render(const FontRequest& font, const std::string& text) = 0;
    // The files that a request resolves to (main face, Japanese face).
    virtual std::pair<std::string, std::string> font_files(const FontRequest& font) = 0;
};

}  // namespace ui
