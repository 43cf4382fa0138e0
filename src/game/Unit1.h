#pragma once
#include "base/Generator.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Timer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace media {
class AssetCatalogue;
class SoundOutput;
}  // namespace media
namespace ui {
class Form;
template <typename Owner>
struct FormDescription;
}  // namespace ui

// The tests' window into the game's state.
struct TForm1Probe;

namespace game {

// The game state record.
struct TForm1State {
    std::string mode;
    std::int32_t story_line = 0;
    bool result_ready = false;
    std::int32_t time_left = 0;
    std::int32_t time_max = 0;
    std::int32_t elapsed_ticks = 0;
    std::int32_t bonus_ticks = 0;
    std::int32_t speed = 0;
    std::int32_t catch_count = 0;
    std::int32_t distance_km = 0;
    std::int32_t distance_mm = 0;
    std::int32_t anime_tick = 0;
    std::int32_t item_tick = 0;
    std::int32_t fmr_frame = 0;
    std::string fmr_direction;
    std::int32_t stage = 0;
    std::int32_t bg3_frame = 0;
    std::int32_t best_distance = 0;
    std::int32_t best_speed = 0;
};

// The game: the window Form1's elements and timers, the game state record and
// every operation of the screen flow, the run, the results, the records and
// the story. It holds the form that the toolkit shows and reaches it only
// through the operations of its elements.
class TForm1 : private TForm1State {
public:
    // Builds `Form1` from the game's layout, bound to this game, with the
    // pictures of `catalogue`.
    TForm1(ui::Form& Form1, const base::Clock& clock, media::AssetCatalogue& catalogue, media::SoundOutput& sound);
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // The window Form1 as it is created: every element and timer in its first
    // state, bound to the members below and to the handlers they raise.
    static const ui::FormDescription<TForm1>& layout();

    // Creation and destruction handlers, run by the application.
    void FormCreate(ui::Component& Sender);
    void FormDestroy(ui::Component& Sender);

    // Mouse handlers, bound by the layout.
    void clicklabelClick(ui::Component& Sender);
    void Com1Click(ui::Component& Sender);
    void Com2Click(ui::Component& Sender);
    void ComMouseMove(ui::Element& Sender, ui::ShiftState Shift, int X, int Y);
    void ComMouseLeave(ui::Component& Sender);
    void panmousedown(ui::Element& Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void sevenmousedown(ui::Element& Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);
    void okomemousedown(ui::Element& Sender, ui::MouseButton Button, ui::ShiftState Shift, int X, int Y);

    // Timer handlers.
    void timetimerTimer(ui::Component& Sender);
    void flytimerTimer(ui::Component& Sender);
    void animetimerTimer(ui::Component& Sender);
    void itemtimerTimer(ui::Component& Sender);

    // Puts the carried picture `asset` of kind `extension` ("jpg" or "bmp"),
    // or the file files/<asset>.<extension> that replaces it, into the image
    // element named `element`.
    void ImagefromRS(const std::string& element, const std::string& asset, const std::string& extension);

    // A copy of the game state record, for tests and traces.
    TForm1State state() const { return *this; }

private:
    // Tests reach the state record, the generator and the private operations
    // through it.
    friend struct ::TForm1Probe;

    // The caption and the labels' first texts, in the language spoken.
    void show_texts();
    // Screen flow.
    void showcommand();
    void clearcommand();
    void return_to_title();
    // Run.
    void flystart();
    void display_time();
    void flyend();
    void clearbonus();
    // Speed and distance.
    void fly_advance();
    void display_speed();
    // Items.
    void makepan();
    void makeseven();
    void makeokome();
    void put_seven(const char* picture, int left, const ui::MouseEvent& handler);
    // Animation and scenery: the steps of one animation tick, in order.
    void fmr_move();
    void stage_change();
    void cloud_spawn();
    void cloud_drift();
    void bg3_advance();
    void end_ready_test();
    void cloud_format();
    // Results, records, story.
    void result();
    void loadrecord();
    void saverecord();
    void showrecord();
    void clearrecord();
    void speedrecord();
    void distancerecord();
    void storystart();
    void readstory();
    void storyend();
    // Sounds.
    void wavememory();
    void play(const std::optional<std::vector<std::uint8_t>>& buffer);

    // The platform's generator, as the game calls it.
    void Randomize() { generator.Randomize(); }
    int Random(int n) { return generator.Random(n); }

    // What the game asks of its form.
    int ClientWidth() const;
    ui::Image& image(const std::string& name) const;

    ui::Form& Form1;
    media::AssetCatalogue& catalogue;
    media::SoundOutput& sound;
    base::Generator generator;

    // Elements and timers of the layout.
    ui::Label* clicklabel = nullptr;
    ui::Image* bg = nullptr;
    ui::Image* Comf1 = nullptr;
    ui::Label* Com1 = nullptr;
    ui::Image* Comf2 = nullptr;
    ui::Label* Com2 = nullptr;
    ui::Label* storylabel = nullptr;
    ui::Image* timegauge = nullptr;
    ui::Label* gaugemask = nullptr;
    ui::Image* bg_obj4 = nullptr;
    ui::Image* bg_obj5 = nullptr;
    ui::Image* bg_obj1 = nullptr;
    ui::Image* bg_obj2 = nullptr;
    ui::Image* bg_obj3 = nullptr;
    ui::Image* fmr = nullptr;
    ui::Label* speedlabel = nullptr;
    ui::Label* distancelabel = nullptr;
    ui::Image* pan1 = nullptr;
    ui::Image* pan2 = nullptr;
    ui::Image* pan3 = nullptr;
    ui::Image* pan4 = nullptr;
    ui::Image* pan5 = nullptr;
    // The loaves, in the order in which a new one takes the first hidden.
    static constexpr ui::Image* TForm1::*loaves[] = {&TForm1::pan1, &TForm1::pan2, &TForm1::pan3, &TForm1::pan4,
                                                     &TForm1::pan5};
    ui::Image* seven = nullptr;
    ui::Image* click_sign = nullptr;
    ui::Label* bonuslabel = nullptr;
    ui::Image* seven_rest_gauge = nullptr;
    ui::Label* recordlabel = nullptr;
    ui::Label* newrec = nullptr;
    ui::Timer* timetimer = nullptr;
    ui::Timer* flytimer = nullptr;
    ui::Timer* animetimer = nullptr;
    ui::Timer* itemtimer = nullptr;

    // The sound buffers; an empty optional was never created.
    std::optional<std::vector<std::uint8_t>> se_pan, se_seven, se_click, se_jet;
};

}  // namespace game
