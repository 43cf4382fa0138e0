#pragma once
#include "base/Clock.h"

#include <memory>
#include <string>

namespace game {
class TForm1;
}
namespace media {
class AssetCatalogue;
class SoundPlayer;
}  // namespace media
namespace ui {
class ClientWindow;
class Desktop;
class EventWait;
class Form;
class TextRenderer;
}  // namespace ui

namespace app {

class MessageLoop;

// The application object: it owns the one window, runs the message loop and
// reports failures in its error box.
class Application {
public:
    Application();
    ~Application();

    void Initialize();
    // The caption of the window and of every error box.
    std::string Title;
    // Creates the window from its layout, then runs its creation handler.
    void CreateForm();
    // Shows the window and runs the message loop until the window closes;
    // then the window is destroyed.
    void Run();
    // Shows a failure in the error box (and on standard error) and returns
    // when the box is closed; before the window exists the box stands alone.
    void report(const std::string& message);

private:
    base::MonotonicClock clock_;
    std::unique_ptr<ui::EventWait> wait_;
    std::unique_ptr<ui::Desktop> desktop_;
    std::unique_ptr<ui::TextRenderer> text_;
    std::unique_ptr<media::AssetCatalogue> catalogue_;
    std::unique_ptr<media::SoundPlayer> sound_;
    std::unique_ptr<ui::Form> form_;
    std::unique_ptr<game::TForm1> game_;
    // The desktop's.
    ui::ClientWindow* window_ = nullptr;
    std::unique_ptr<MessageLoop> loop_;
};

}  // namespace app
