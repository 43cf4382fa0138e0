#pragma once
#include "app/Desktop.h"

namespace platform {

// The desktop of the system that SDL's video runs on.
class SystemDesktop final : public Desktop {
public:
    ui::DoubleClick double_click() const override;
    ui::Rect usable_area(const ClientWindow* owner) const override;
    std::unique_ptr<ClientWindow> open_message_box(const std::string& caption, int width, int height, int scale,
                                                   const ClientWindow* owner) override;
};

}  // namespace platform
