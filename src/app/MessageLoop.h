#pragma once
#include "ui/Canvas.h"
#include "ui/MouseRouter.h"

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

private:
    void round(ErrorBox* modal);
    void handle(const SDL_Event& event, ErrorBox* modal);
    void paint();

    ui::Form& form_;
    GameWindow& window_;
    ui::MouseRouter router_;
    ui::Canvas frame_;
    bool quit_ = false;
};
