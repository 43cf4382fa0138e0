#pragma once
#include "ui/TextRenderer.h"

namespace support {

// A stand-in for the platform's text renderer, for the toolkit's tests: every
// character but a space is a solid block in a cell of its own, as wide as
// half the character height (one more in bold), with a line a quarter higher
// than the characters. What it draws depends on the request and the text
// alone, never on a font file.
class BlockText final : public ui::TextRenderer {
public:
    ui::TextSize measure(const ui::FontRequest& font, const std::string& text) override;
    ui::TextMask render(const ui::FontRequest& font, const std::string& text) override;
    std::pair<std::string, std::string> font_files(const ui::FontRequest& font) override;

    // A character's cell and the line's height for `font`.
    static int advance(const ui::FontRequest& font);
    static int line_height(const ui::FontRequest& font);
};

}  // namespace support
