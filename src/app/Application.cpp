#include "app/Application.h"

#include "app/BoundedMessage.h"
#include "app/ErrorBox.h"
#include "app/GameWindow.h"
#include "app/MessageLoop.h"
#include "app/SystemEventWait.h"
#include "base/Errors.h"
#include "game/Unit1.h"
#include "media/AssetCatalogue.h"
#include "media/SoundPlayer.h"
#include "ui/Form.h"

#include <SDL.h>
#include <iostream>
#include <stdexcept>

namespace {

// Before the game window exists the box is the only window.
void run_alone(ErrorBox& box) {
    SDL_Event event;
    while (box.open() && SDL_WaitEvent(&event)) {
        if (event.type == SDL_QUIT) return;
        box.handle(event);
        box.paint_if_needed();
    }
}

std::string environment_text(const char* name) {
    const char* value = SDL_getenv(name);
    return std::string(name) + (value && *value ? "=" + std::string(value) : " not set");
}

std::string no_display_text(const std::string& reason) {
    return "cannot open a window: no display (" + environment_text("DISPLAY") + ", " +
           environment_text("WAYLAND_DISPLAY") + "; " + reason + ")";
}

}  // namespace

Application::Application() = default;

Application::~Application() {
    loop_.reset();
    wait_.reset();
    game_.reset();
    form_.reset();
    window_.reset();
    sound_.reset();
    SDL_Quit();
}

void Application::Initialize() {
    // A software-composed 400 x 430 window needs no GPU renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // A game waiting on its title screen must not keep the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    GameWindow::tolerate_gone_windows();
    // Left to choose, the library would fall back to a driver that draws off
    // screen, and the game would run on with no window.
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    if (!chosen || !*chosen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(no_display_text(SDL_GetError()));
    sound_ = std::make_unique<media::SoundPlayer>(clock_);
}

void Application::CreateForm() {
    form_ = std::make_unique<ui::Form>(clock_);
    game_ = std::make_unique<TForm1>(*form_, clock_, *sound_);
    window_ = std::make_unique<GameWindow>(form_->Caption, form_->ClientWidth(), form_->ClientHeight(),
                                           media::AssetCatalogue::icon());
    wait_ = std::make_unique<SystemEventWait>(clock_, window_->handle());
    loop_ = std::make_unique<MessageLoop>(*form_, *window_, *wait_);
    // While timers run (a run is going) every catch must sound at once.
    loop_->before_wait = [this](bool timers_running) { return sound_->close_when_quiet(timers_running); };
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
    if (form_->OnDestroy) form_->dispatch([this] { form_->OnDestroy(*form_); });
}

void Application::report(const std::string& message) {
    if (loop_) {
        loop_->report(Title, message);
        return;
    }
    const std::string text = base::report_text(message);
    std::cerr << Title << ": " << bounded_message::for_stderr(text) << std::endl;
    ErrorBox box(Title, text, nullptr);
    run_alone(box);
}
