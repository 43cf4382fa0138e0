/*
 * Computes text sizes and masks by arithmetic on the font request. render() takes its mask size
 * from measure(), and both use advance(), so the drawn blocks fit the measured width.
 */
#include "support/BlockText.h"

#include "base/Utf8.h"

#include <algorithm>

namespace support {

int BlockText::advance(const ui::FontRequest& font) {
    // Halves the height rounding up: 12 gives 6, or 7 in bold, and 13 gives 7. The floor of 1
    // keeps a cell from vanishing.
    return std::max(1, (font.height + 1) / 2 + (font.bold ? 1 : 0));
}

int BlockText::line_height(const ui::FontRequest& font) {
    return std::max(1, font.height + font.height / 4);
}

ui::TextSize BlockText::measure(const ui::FontRequest& font, const std::string& text) {
    // Counts characters, not bytes, so a three-byte character takes one cell.
    return {static_cast<int>(base::utf8::count(text)) * advance(font), line_height(font)};
}

ui::TextMask BlockText::render(const ui::FontRequest& font, const std::string& text) {
    const ui::TextSize size = measure(font, text);
    ui::TextMask mask{size.width, size.height, std::vector<std::uint8_t>(std::size_t(size.width) * size.height)};
    const int cell = advance(font);
    // The block leaves a column between characters and the line's top and
    // bottom fifth, as letters leave room for accents and descenders.
    const int top = size.height / 5, bottom = size.height - size.height / 5;
    int left = 0;
    for (char32_t point : base::utf8::decode(text)) {
        if (point != U' ')
            for (int y = top; y < bottom; ++y)
                for (int x = left; x < left + std::max(1, cell - 1); ++x)
                    mask.alpha[std::size_t(y) * size.width + x] = 255;
        left += cell;
    }
    return mask;
}

std::pair<std::string, std::string> BlockText::font_files(const ui::FontRequest&) {
    return {"(blocks)", "(blocks)"};
}

}  // namespace support
