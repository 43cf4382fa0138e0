#pragma once
#include "media/Picture.h"
#include "ui/Element.h"

#include <optional>

namespace ui {

// An element that shows a picture at the picture's own size from its top-left
// corner, clipped to its rectangle.
class Image final : public Element {
public:
    Image(Form& owner, std::string name, Rect bounds, bool transparent);

    const media::Picture* Picture() const { return picture_; }
    // Shows a picture that outlives the element, such as a carried one;
    // showing the same one again changes nothing.
    void SetPicture(const media::Picture& picture);
    // Shows a picture that the element keeps, such as one read from a file.
    void SetPicture(media::Picture&& picture);

    bool AutoSize() const { return autosize_; }
    // From now on the element is as large as its picture.
    void SetAutoSize(bool autosize);

    // A transparent image leaves out the pixels of its bitmap's key colour.
    bool Transparent() const { return transparent_; }

    void paint(Canvas& canvas, const Rect& clip) const override;
    bool covers(const Rect& area) const override;

private:
    void show(const media::Picture* picture);
    void fit_picture();
    // Whether drawing leaves out the key colour.
    bool keyed() const;

    const media::Picture* picture_ = nullptr;
    std::optional<media::Picture> kept_;
    bool transparent_;
    bool autosize_ = false;
};

}  // namespace ui
