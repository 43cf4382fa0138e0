#pragma once
#include "ui/TextRenderer.h"

#include <map>
#include <memory>

namespace platform {

// The text renderer of SDL_ttf and FreeType, with the system's font lookup.
// Each request's faces are opened once and kept while the renderer lives.
class FontRenderer final : public ui::TextRenderer {
public:
    FontRenderer();
    ~FontRenderer() override;
    FontRenderer(const FontRenderer&) = delete;
    FontRenderer& operator=(const FontRenderer&) = delete;

    ui::TextSize measure(const ui::FontRequest& font, const std::string& text) override;
    ui::TextMask render(const ui::FontRequest& font, const std::string& text) override;
    std::pair<std::string, std::string> font_files(const ui::FontRequest& font) override;

    // The faces of one request: the main one and the Japanese one.
    struct Faces;

private:
    Faces& faces(const ui::FontRequest& font);

    std::map<ui::FontRequest, std::unique_ptr<Faces>> faces_;
};

}  // namespace platform
