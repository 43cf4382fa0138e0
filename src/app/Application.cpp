#include "app/Application.h"

#include "app/MessageLoop.h"
#include "game/Unit1.h"
#include "media/AssetCatalogue.h"
#include "media/SoundPlayer.h"
#include "platform/FontRenderer.h"
#include "platform/SdlSoundDevice.h"
#include "platform/System.h"
#include "platform/SystemDesktop.h"
#include "platform/SystemEventWait.h"
#include "platform/SystemPictureDecoder.h"
#include "platform/Video.h"
#include "ui/BuildForm.h"
#include "ui/ClientWindow.h"
#include "ui/Form.h"
#include "ui/FormDescription.h"

namespace app {

Application::Application() = default;

Application::~Application() {
    // The loop goes first, since it was given the wait, the desktop and the text renderer; the
    // game goes before the form it was built on. Video stops last.
    loop_.reset();
    game_.reset();
    form_.reset();
    // The desktop keeps the game window.
    desktop_.reset();
    catalogue_.reset();
    sound_.reset();
    text_.reset();
    wait_.reset();
    platform::stop_video();
}

void Application::Initialize() {
    platform::start_video();
    catalogue_ = std::make_unique<media::AssetCatalogue>(std::make_unique<platform::SystemPictureDecoder>());
    sound_ = std::make_unique<media::SoundPlayer>(clock_, std::make_unique<platform::SdlSoundDevice>());
    auto desktop = std::make_unique<platform::SystemDesktop>();
    wait_ = std::make_unique<platform::SystemEventWait>(clock_, *desktop);
    desktop_ = std::move(desktop);
    text_ = std::make_unique<platform::FontRenderer>();
    loop_ = std::make_unique<MessageLoop>(clock_, *wait_, *desktop_, *text_);
    loop_->message_font_family = game::TForm1::layout().font_family;
    // While timers run (a run is going) every catch must sound at once, where
    // an open device costs little.
    loop_->before_wait = [this](bool timers_running) {
        return sound_->close_when_quiet(timers_running && platform::system::traits.sound_held_while_timers_run);
    };
}

void Application::CreateForm() {
    // The window's fonts and pictures first, one at a time: a page paints and
    // takes its input between them.
    for (const auto& step : ui::preparations(game::TForm1::layout(), *catalogue_, *text_)) {
        step();
        platform::system::let_system_run();
    }
    form_ = std::make_unique<ui::Form>(clock_, *text_);
    game_ = std::make_unique<game::TForm1>(*form_, clock_, *catalogue_, *sound_);
    platform::system::let_system_run();
    window_ =
        &desktop_->open_game_window(form_->Caption, form_->ClientWidth(), form_->ClientHeight(), catalogue_->icon());
    platform::system::let_system_run();
    loop_->show(*form_, *window_);
    form_->report_error = [this](const std::string& message) { report(message); };
    if (form_->OnCreate) form_->dispatch([this] { form_->OnCreate(*form_); });
}

void Application::Run() {
    // A quit request while the creation handler's error box was open ends
    // the program before the window shows.
    if (!loop_->quitting()) {
        window_->show();
        loop_->run();
        window_->hide();
    }
    // Runs even when the loop was skipped, so creation is matched by destruction.
    if (form_->OnDestroy) form_->dispatch([this] { form_->OnDestroy(*form_); });
}

void Application::report(const std::string& message) {
    loop_->report(Title, message);
}

}  // namespace app
