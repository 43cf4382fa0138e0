#pragma once
#include "ui/FontRequest.h"
#include "ui/TextMask.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace ui {

struct TextSize {
    int width = 0;
    int height = 0;
};

// Draws one line of UTF-8 text. The family is found by the system's font
// lookup; the characters it lacks (the Japanese ones for Tahoma) come from a
// Japanese Gothic face, as the platform's font substitution does. The drawing
// is the platform's (src/platform/TextRenderer.cpp).
class TextRenderer {
public:
    // The renderer of the process: faces are opened once.
    static TextRenderer& shared();

    TextSize measure(const FontRequest& font, const std::string& text);
    TextMask render(const FontRequest& font, const std::string& text);

    // The files that a spec resolves to (main face, Japanese face).
    std::pair<std::string, std::string> font_files(const FontRequest& font);

    ~TextRenderer();

    // The faces of one spec: the main one and the Japanese one.
    struct Faces;

private:
    TextRenderer();
    Faces& faces(const FontRequest& font);

    std::map<FontRequest, std::unique_ptr<Faces>> faces_;
};

}  // namespace ui
