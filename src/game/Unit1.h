#pragma once
#include "base/Random.h"
#include "ui/Form.h"
#include "ui/FormDescription.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace media {
class SoundOutput;
}

// The game window: its elements and timers, the game state record and every
// operation of the screen flow, the run, the results, the records and the
// story.
class TForm1 : public ui::Form {
public:
    TForm1(const base::Clock& clock, media::SoundOutput& sound);
    ~TForm1() override;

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

    // The generator that every draw and reseed of the game uses.
    base::Random& generator() { return random; }

    // The game state record, readable by tests and traces.
    struct StateView;
    StateView state() const;

private:
    // Tests reach the state record and the private operations through it.
    friend struct TForm1Probe;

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
    void put_seven(const char* picture, int left, ui::MouseEvent handler);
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
    void play(const std::unique_ptr<std::vector<std::uint8_t>>& buffer);

    ui::Image& image(std::string_view name) const;
    ui::Label& label(std::string_view name) const;
    ui::Timer& timer(std::string_view name) const;
    ui::Handlers handlers();

    media::SoundOutput& sound;
    base::Random random;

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

    // The sound buffers; a null one was never created.
    std::unique_ptr<std::vector<std::uint8_t>> se_pan, se_seven, se_click, se_jet;

    // The game state record.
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

// A copy of the game state record.
struct TForm1::StateView {
    std::string mode;
    std::int32_t story_line;
    bool result_ready;
    std::int32_t time_left, time_max, elapsed_ticks, bonus_ticks;
    std::int32_t speed, catch_count, distance_km, distance_mm;
    std::int32_t anime_tick, item_tick, fmr_frame;
    std::string fmr_direction;
    std::int32_t stage, bg3_frame, best_distance, best_speed;
};
