/*
 * Runs a whole game without a screen, by feeding events and clock steps to the real message loop.
 * start() connects form, game and loop; after it, each input method queues an event or advances
 * the clock and then runs one round. The longer helpers repeat those steps while watching the
 * game's state. fly() calls start() itself, whereas play_run() expects it to have been called.
 */
#include "support/HeadlessGame.h"

#include "game/Form1Layout.h"
#include "game/TForm1Probe.h"
#include "support/CarriedPictures.h"
#include "support/SystemText.h"

namespace support {

namespace fs = std::filesystem;

HeadlessGame::HeadlessGame() {
    fs::create_directory(folder_ / "files");
    for (const char* name : {"se_pan.wav", "se_seven.wav", "se_click.wav", "se_jet.wav"})
        fs::copy_file(fs::path(ZAVOLANT_SOURCE_DIR) / "files" / name, folder_ / "files" / name);
}

HeadlessGame::~HeadlessGame() {
    // The handler runs while game and loop still exist. form_ is null if start() was never called.
    if (form_ && form_->OnDestroy) form_->dispatch([this] { form_->OnDestroy(*form_); });
    // Loop and game were built on references to the form, so the form goes last.
    loop_.reset();
    game_.reset();
    form_.reset();
}

void HeadlessGame::start() {
    form_ = std::make_unique<ui::Form>(clock, system_text());
    game_ = std::make_unique<game::TForm1>(*form_, clock, carried_pictures(), sound);
    // Set before OnCreate runs, so that errors during creation are collected too.
    form_->report_error = [this](const std::string& message) { errors.push_back(message); };
    // A fixed seed, also set before OnCreate, makes runs repeatable.
    TForm1Probe::generator(*game_).set_seed(1234);
    loop_ = std::make_unique<app::MessageLoop>(*form_, window, wait, desktop);
    form_->dispatch([this] { form_->OnCreate(*form_); });
}

ui::Element& HeadlessGame::element(const std::string& name) const {
    // The name must exist on the form. A component of another type makes the cast throw
    // std::bad_cast.
    return dynamic_cast<ui::Element&>(*form_->FindComponent(name));
}
ui::Image& HeadlessGame::image(const std::string& name) const {
    return dynamic_cast<ui::Image&>(element(name));
}
ui::Label& HeadlessGame::label(const std::string& name) const {
    return dynamic_cast<ui::Label&>(element(name));
}
ui::Timer& HeadlessGame::timer(const std::string& name) const {
    return dynamic_cast<ui::Timer&>(*form_->FindComponent(name));
}

void HeadlessGame::click(int x, int y) {
    // Late enough not to pair with the press before into a double click.
    clock.advance(ui::DoubleClick{}.time_ns + 1);
    press(x, y);
    release(x, y);
}

namespace {

std::optional<ui::MouseButton> mouse_button(Button button) {
    switch (button) {
        case Button::left:
            return ui::MouseButton::left;
        case Button::middle:
            return ui::MouseButton::middle;
        case Button::right:
            return ui::MouseButton::right;
        default:
            // Thumb buttons become an event with no button.
            return std::nullopt;
    }
}

}  // namespace

void HeadlessGame::press(int x, int y, Button button) {
    wait.press(HeadlessWindow::window_id, x, y, mouse_button(button));
    loop_->round();
}
void HeadlessGame::release(int x, int y, Button button) {
    wait.release(HeadlessWindow::window_id, x, y, mouse_button(button));
    loop_->round();
}
void HeadlessGame::move(int x, int y) {
    wait.move(HeadlessWindow::window_id, x, y);
    loop_->round();
}

void HeadlessGame::tick() {
    clock.advance(game::fast_timer_period_ns);
    loop_->round();
}

void HeadlessGame::ticks(int count) {
    for (int i = 0; i < count; ++i) tick();
}

bool HeadlessGame::run_until_mode(const std::string& mode, int limit) {
    // The mode is checked before each tick, so a game already in it spends none.
    for (int i = 0; i < limit && state().mode != mode; ++i) tick();
    return state().mode == mode;
}

void HeadlessGame::fly() {
    start();
    click(150, 300);
}

void HeadlessGame::play_run(int catches) {
    click(150, 300);
    int caught = 0;
    while (state().mode == "fly") {
        // At most one loaf is pressed per tick, and none once `catches` is reached.
        if (caught < catches && press_a_loaf()) ++caught;
        tick();
    }
    finish_run();
}

void HeadlessGame::finish_run() {
    run_until_mode("end");
    // The result comes some ticks after the mode changes; the limit stops a run that never gets
    // there.
    for (int i = 0; i < 20000 && !state().result_ready; ++i) tick();
}

bool HeadlessGame::press_a_loaf(Button button) {
    // Walks from the back of the stacking order, where the topmost element is.
    for (auto it = form_->stacking().rbegin(); it != form_->stacking().rend(); ++it) {
        ui::Element* element = *it;
        if (element->Name().rfind("pan", 0) != 0 || !element->Visible()) continue;
        // Somewhere on the loaf that nothing above it covers.
        for (int x = std::max(element->Left(), 0); x < element->Left() + element->Width(); x += 4)
            for (int y = element->Top(); y < element->Top() + element->Height(); y += 4) {
                if (loop_->router().element_at(x, y, true) != element) continue;
                // A press catches; whether it pairs into a double click does not matter.
                press(x, y, button);
                release(x, y, button);
                // Returning here leaves the iterator unused after the press has run game code.
                return true;
            }
    }
    return false;
}

ui::Canvas HeadlessGame::compose() {
    ui::Canvas canvas(form_->ClientWidth(), form_->ClientHeight());
    form_->compose(canvas);
    return canvas;
}

std::string HeadlessGame::read_text(const std::string& relative) const {
    return support::read_text(folder_ / relative);
}

void HeadlessGame::write_text(const std::string& relative, const std::string& content) const {
    support::write_text(folder_ / relative, content);
}

}  // namespace support
