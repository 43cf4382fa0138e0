#pragma once
#include "ui/Canvas.h"
#include "ui/MouseRouter.h"

#include <cstdint>
#include <functional>
#include <optional>

union SDL_Event;
class ErrorBox;
class GameWindow;

namespace ui {
class Form;
}

// The one thread's loop: input and window events first, then a paint if
// anything changed, then the timers that are due. With no timer running it
// blocks on the next event.
class MessageLoop {
public:
    MessageLoop(ui::Form& form, GameWindow& window);

    // Runs until the window is closed.
    void run();
    // Runs while `box` is open: the form keeps its ticks and paints, its
    // input is ignored.
    void run_modal(ErrorBox& box);

    // Asked before each wait whether any timer runs; returns when the loop
    // must wake for the program's own upkeep next (nothing: only for input).
    std::function<std::optional<std::int64_t>(bool timers_running)> before_wait;

private:
    void round(ErrorBox* modal);
    void handle(const SDL_Event& event, ErrorBox* modal);
    void paint();

    ui::Form& form_;
    GameWindow& window_;
    ui::MouseRouter router_;
    ui::Canvas frame_;
    bool quit_ = false;
    // The next paint covers the whole window, not only what changed.
    bool repaint_window_ = true;
};
