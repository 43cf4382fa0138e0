#pragma once
#include "ui/ClientWindow.h"

namespace platform {

class SystemWindow;

// A message box drawn inside its owner window, centred over the form, where
// the system gives the program one surface (a page's canvas). It takes the
// owner's events while it is open: the loop keeps the owner's input from the
// game meanwhile, as a modal box does.
class InnerBox final : public ui::ClientWindow {
public:
    InnerBox(SystemWindow& owner, int width, int height);
    ~InnerBox() override;
    InnerBox(const InnerBox&) = delete;
    InnerBox& operator=(const InnerBox&) = delete;

    std::uint32_t id() const override;
    void show() override {}
    void hide() override {}
    void present(const ui::Canvas& frame, std::span<const ui::Rect> areas) override;
    int client_width() const override { return width_; }
    int client_height() const override { return height_; }
    ClientPoint to_client(int x, int y) const override;
    void toggle_fullscreen() override {}
    int desktop_scale() const override;

private:
    SystemWindow& owner_;
    int width_;
    int height_;
    int left_;
    int top_;
};

}  // namespace platform
