/*
 * Shows a box as an overlay of its owner and shares the owner's id. The corner is fixed at
 * construction, and the owner must outlive the box.
 */
#include "platform/InnerBox.h"

#include "platform/SystemWindow.h"

namespace platform {

InnerBox::InnerBox(SystemWindow& owner, int width, int height)
    : owner_(owner),
      width_(width),
      height_(height),
      left_((owner.client_width() - width) / 2),
      top_((owner.client_height() - height) / 2) {}

InnerBox::~InnerBox() {
    owner_.clear_overlay();
}

std::uint32_t InnerBox::id() const {
    return owner_.id();
}

void InnerBox::present(const ui::Canvas& frame, std::span<const ui::Rect>) {
    owner_.show_overlay(frame, left_, top_);
}

// `inside` remains the owner's answer, so it can be true beside the box.
ui::ClientWindow::ClientPoint InnerBox::to_client(int x, int y) const {
    const ClientPoint at = owner_.to_client(x, y);
    return {at.x - left_, at.y - top_, at.inside};
}

int InnerBox::desktop_scale() const {
    return owner_.desktop_scale();
}

}  // namespace platform
