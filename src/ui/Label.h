#pragma once
#include "ui/Element.h"
#include "ui/FontRequest.h"
#include "ui/TextMask.h"

#include <optional>
#include <string>

namespace ui {

enum class Alignment { left, centre };
enum class Layout { top, centre };

// How a label looks; fixed when the form is created.
struct LabelStyle {
    FontRequest font;
    Colour colour = 0;
    Colour background = 0;
    bool transparent = true;
    bool autosize = false;
    Alignment alignment = Alignment::left;
    Layout layout = Layout::top;
};

// An element that writes one line of text in its font.
class Label final : public Element {
public:
    Label(Form& owner, std::string name, Rect bounds, LabelStyle style, std::string text);

    const std::string& Text() const { return text_; }
    // Replaces the text; an auto-size label then takes the text's size,
    // keeping its left and top.
    void SetText(const std::string& text);
    const LabelStyle& Style() const { return style_; }
    // The colour behind the text, where the label is not transparent.
    void SetColor(Colour colour);

    void paint(Canvas& canvas, const Rect& clip) const override;
    bool covers(const Rect& area) const override;

private:
    void fit_text();

    LabelStyle style_;
    std::string text_;
    mutable std::optional<TextMask> rendered_;
};

}  // namespace ui
