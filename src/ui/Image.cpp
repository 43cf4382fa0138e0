/*
 * Places a picture unscaled at the element's top-left corner. Both setters end in show(), which
 * stores the pointer, refits the size and asks for a repaint; picture_ points either at a caller's
 * picture or into kept_.
 */
#include "ui/Image.h"

#include "ui/Canvas.h"

#include <utility>

namespace ui {

Image::Image(Form& owner, std::string name, Rect bounds, bool transparent)
    : Element(owner, std::move(name), bounds), transparent_(transparent) {}

void Image::SetPicture(const media::Picture& picture) {
    // The carried pictures are decoded once: the same one again changes nothing.
    if (&picture == picture_) return;
    show(&picture);
    // Dropped only after show() has moved picture_ off it.
    kept_.reset();
}

// No same-picture test here: kept_ can stay at one address while its content changes.
void Image::SetPicture(media::Picture&& picture) {
    kept_ = std::move(picture);
    show(&*kept_);
}

void Image::show(const media::Picture* picture) {
    picture_ = picture;
    fit_picture();
    invalidate();
}

void Image::SetAutoSize(bool autosize) {
    autosize_ = autosize;
    fit_picture();
}

void Image::fit_picture() {
    if (autosize_ && picture_) set_size(picture_->width, picture_->height);
}

bool Image::keyed() const {
    // Reads picture_ when transparent, so callers rule out null first.
    return transparent_ && picture_->kind == media::PictureKind::bitmap;
}

bool Image::covers(const Rect& area) const {
    if (!picture_ || keyed()) return false;
    return Bounds().intersect({Left(), Top(), picture_->width, picture_->height}).contains(area);
}

void Image::paint(Canvas& canvas, const Rect& clip) const {
    if (!picture_) return;
    canvas.draw_picture(*picture_, Left(), Top(), Bounds().intersect(clip), keyed());
}

}  // namespace ui
