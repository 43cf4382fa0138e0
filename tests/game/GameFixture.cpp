/*
 * Runs the game without a screen in a temporary folder and drives it by queued input and a clock
 * that moves only when told. The constructor prepares the folder and makes it the current one,
 * which leaves room to place or replace files before start() builds the form, the game and the
 * message loop. Everything that reaches into the form or the loop needs start() first. Input goes
 * through SDL's event queue and is followed by one round of the loop, while a tick moves the clock
 * by one fast period before its round.
 */
#include "game/GameFixture.h"

#include "app/PushedEvents.h"
#include "base/Errors.h"
#include "base/Files.h"
#include "game/Form1Layout.h"
#include "game/TForm1Probe.h"

#include <SDL.h>
#include <stdlib.h>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Used both to fill the test's folder and to recognise a sound when it is played.
const char* const sound_names[] = {"se_pan.wav", "se_seven.wav", "se_click.wav", "se_jet.wav"};

}  // namespace

// Names a sound by its content, comparing it with the files of the source tree rather than the
// copies in the test's folder. A copy that a test has replaced is therefore noted as unknown.
void RecordingSound::play(std::span<const std::uint8_t> wave) {
    if (wave.empty()) {
        played.push_back("(silence)");
        return;
    }
    for (const char* name : sound_names) {
        auto bytes = base::read_file(std::string(ZAVOLANT_SOURCE_DIR) + "/files/" + name);
        // The sizes are compared first because this form of std::equal reads as many bytes from
        // the wave as the file has.
        if (bytes.size() == wave.size() && std::equal(bytes.begin(), bytes.end(), wave.begin())) {
            played.push_back(std::string(name).substr(0, std::string(name).size() - 4));
            return;
        }
    }
    played.push_back("(unknown)");
}

GameFixture::GameFixture() {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) ADD_FAILURE() << "SDL's event queue: " << SDL_GetError();
    std::string pattern = (fs::temp_directory_path() / "zavolant-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the buffer, so it needs a string that can be
    // changed.
    dir_ = ::mkdtemp(pattern.data());
    fs::create_directory(dir_ / "files");
    for (const char* name : sound_names)
        fs::copy_file(fs::path(ZAVOLANT_SOURCE_DIR) / "files" / name, dir_ / "files" / name);
    previous_dir_ = fs::current_path();
    fs::current_path(dir_);
}

GameFixture::~GameFixture() {
    // Without a start() there is no form, and nothing to destroy.
    if (form_ && form_->OnDestroy) form_->dispatch([this] { form_->OnDestroy(*form_); });
    // The loop and the game were built on the form, so both go before it.
    loop_.reset();
    game_.reset();
    form_.reset();
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    // Leaves the folder before it is deleted.
    fs::current_path(previous_dir_);
    std::error_code ignored;
    // A test may have taken rights away from files/, and without them its entries could not be
    // removed. The error codes keep the destructor from throwing.
    fs::permissions(dir_ / "files", fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
}

void GameFixture::start() {
    form_ = std::make_unique<ui::Form>(clock);
    game_ = std::make_unique<TForm1>(*form_, clock, sound);
    // Set before OnCreate runs, so that errors at start-up are collected as well.
    form_->report_error = [this](const std::string& message) { errors.push_back(message); };
    TForm1Probe::generator(*game_).set_seed(1234);
    loop_ = std::make_unique<MessageLoop>(*form_, window, wait);
    form_->dispatch([this] { form_->OnCreate(*form_); });
}

ui::Element& GameFixture::element(const std::string& name) const {
    // The name must exist on the form; an element of another type makes the cast throw
    // std::bad_cast.
    return dynamic_cast<ui::Element&>(*form_->FindComponent(name));
}
ui::Image& GameFixture::image(const std::string& name) const {
    return dynamic_cast<ui::Image&>(element(name));
}
ui::Label& GameFixture::label(const std::string& name) const {
    return dynamic_cast<ui::Label&>(element(name));
}
ui::Timer& GameFixture::timer(const std::string& name) const {
    return dynamic_cast<ui::Timer&>(*form_->FindComponent(name));
}

void GameFixture::click(int x, int y) {
    // Late enough not to pair with the press before into a double click.
    clock.advance(ui::MouseRouter::double_click_ns + 1);
    press(x, y);
    release(x, y);
}

// Does not move the clock itself, so two presses in a row can pair into a double click, which
// click() prevents.
void GameFixture::press(int x, int y, Button button) {
    push_button(HeadlessWindow::window_id, SDL_MOUSEBUTTONDOWN, static_cast<std::uint8_t>(button), x, y);
    loop_->round();
}
void GameFixture::release(int x, int y, Button button) {
    push_button(HeadlessWindow::window_id, SDL_MOUSEBUTTONUP, static_cast<std::uint8_t>(button), x, y);
    loop_->round();
}
void GameFixture::move(int x, int y) {
    push_move(HeadlessWindow::window_id, x, y);
    loop_->round();
}

void GameFixture::tick() {
    clock.advance(game::fast_timer_period_ns);
    loop_->round();
}

void GameFixture::ticks(int count) {
    for (int i = 0; i < count; ++i) tick();
}

// The mode is tested before each tick, so a game already in it gets none. Returns false when the
// limit runs out first.
bool GameFixture::run_until_mode(const std::string& mode, int limit) {
    for (int i = 0; i < limit && state().mode != mode; ++i) tick();
    return state().mode == mode;
}

void GameFixture::finish_run() {
    run_until_mode("end");
    // The result becomes ready some time after the mode changes; the limit keeps a stuck game from
    // looping forever.
    for (int i = 0; i < 20000 && !state().result_ready; ++i) tick();
}

bool GameFixture::press_a_loaf(Button button) {
    // Goes from the back of the stacking order, where the topmost element lies.
    for (auto it = form_->stacking().rbegin(); it != form_->stacking().rend(); ++it) {
        ui::Element* element = *it;
        if (element->Name().rfind("pan", 0) != 0 || !element->Visible()) continue;
        // Somewhere on the loaf that nothing above it covers.
        for (int x = std::max(element->Left(), 0); x < element->Left() + element->Width(); x += 4)
            for (int y = element->Top(); y < element->Top() + element->Height(); y += 4) {
                // Asks the router which element the point would hit, so a loaf covered here is
                // tried at the next point, four pixels on.
                if (loop_->router().element_at(x, y, true) != element) continue;
                // A press catches; whether it pairs into a double click does not matter.
                press(x, y, button);
                release(x, y, button);
                return true;
            }
    }
    return false;
}

ui::Canvas GameFixture::compose() {
    ui::Canvas canvas(form_->ClientWidth(), form_->ClientHeight());
    form_->compose(canvas);
    return canvas;
}

std::string GameFixture::read_text(const std::string& relative) const {
    // Binary mode keeps the line ends as stored; a file that cannot be opened gives an empty text.
    std::ifstream file(dir_ / relative, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

void GameFixture::write_text(const std::string& relative, const std::string& content) const {
    std::ofstream(dir_ / relative, std::ios::binary) << content;
}
