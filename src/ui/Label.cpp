/*
 * Measures and draws text through the owner form's renderer. A text change discards the mask in
 * rendered_, and paint() makes a new one when it next has text to draw, so repaints of the same
 * text render it once.
 */
#include "ui/Label.h"

#include "ui/Canvas.h"
#include "ui/Form.h"
#include "ui/TextRenderer.h"

namespace ui {

Label::Label(Form& owner, std::string name, Rect bounds, LabelStyle style, std::string text)
    : Element(owner, std::move(name), bounds), style_(std::move(style)), text_(std::move(text)) {
    fit_text();
}

void Label::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rendered_.reset();
    fit_text();
    invalidate();
}

void Label::SetColor(Colour colour) {
    if (colour == style_.background) return;
    style_.background = colour;
    // A transparent label does not paint its background, so the new colour is only stored.
    if (!style_.transparent) invalidate();
}

void Label::fit_text() {
    if (!style_.autosize) return;
    TextSize size = owner().text().measure(style_.font, text_);
    set_size(size.width, size.height);
}

bool Label::covers(const Rect& area) const {
    return !style_.transparent && Bounds().contains(area);
}

void Label::paint(Canvas& canvas, const Rect& clip) const {
    Rect area = Bounds().intersect(clip);
    if (area.empty()) return;
    if (!style_.transparent) canvas.fill(area, style_.background);
    if (text_.empty()) return;
    if (!rendered_) rendered_ = owner().text().render(style_.font, text_);
    int x = Left(), y = Top();
    // Text wider than the label gives a negative shift: a width of 100 in 86 starts 7 pixels left
    // of it, and the clip cuts both ends.
    if (style_.alignment == Alignment::centre) x += (Width() - rendered_->width) / 2;
    if (style_.layout == Layout::centre) y += (Height() - rendered_->height) / 2;
    canvas.draw_mask(*rendered_, x, y, style_.colour, area);
}

}  // namespace ui
