#include "game/Unit1.h"

#include "base/Files.h"
#include "game/Form1Layout.h"
#include "media/AssetCatalogue.h"
#include "media/SoundFile.h"
#include "media/SoundOutput.h"

TForm1::TForm1(const base::Clock& clock, media::SoundOutput& sound) : ui::Form(clock), sound(sound), random(clock) {
    ui::build_form(*this, game::form1_layout, handlers());
    clicklabel = &label("clicklabel");
    bg = &image("bg");
    Comf1 = &image("Comf1");
    Com1 = &label("Com1");
    Comf2 = &image("Comf2");
    Com2 = &label("Com2");
    storylabel = &label("storylabel");
    timegauge = &image("timegauge");
    gaugemask = &label("gaugemask");
    bg_obj4 = &image("bg_obj4");
    bg_obj5 = &image("bg_obj5");
    bg_obj1 = &image("bg_obj1");
    bg_obj2 = &image("bg_obj2");
    bg_obj3 = &image("bg_obj3");
    fmr = &image("fmr");
    speedlabel = &label("speedlabel");
    distancelabel = &label("distancelabel");
    seven = &image("seven");
    click_sign = &image("click_sign");
    bonuslabel = &label("bonuslabel");
    seven_rest_gauge = &image("seven_rest_gauge");
    recordlabel = &label("recordlabel");
    newrec = &label("newrec");
    timetimer = &timer("timetimer");
    flytimer = &timer("flytimer");
    animetimer = &timer("animetimer");
    itemtimer = &timer("itemtimer");
}

TForm1::~TForm1() = default;

ui::Handlers TForm1::handlers() {
    ui::Handlers h;
    h.notify["FormCreate"] = [this](ui::Component& s) { FormCreate(s); };
    h.notify["FormDestroy"] = [this](ui::Component& s) { FormDestroy(s); };
    h.notify["clicklabelClick"] = [this](ui::Component& s) { clicklabelClick(s); };
    h.notify["Com1Click"] = [this](ui::Component& s) { Com1Click(s); };
    h.notify["Com2Click"] = [this](ui::Component& s) { Com2Click(s); };
    h.notify["ComMouseLeave"] = [this](ui::Component& s) { ComMouseLeave(s); };
    h.notify["timetimerTimer"] = [this](ui::Component& s) { timetimerTimer(s); };
    h.notify["flytimerTimer"] = [this](ui::Component& s) { flytimerTimer(s); };
    h.notify["animetimerTimer"] = [this](ui::Component& s) { animetimerTimer(s); };
    h.notify["itemtimerTimer"] = [this](ui::Component& s) { itemtimerTimer(s); };
    h.move["ComMouseMove"] = [this](ui::Element& s, ui::ShiftState sh, int x, int y) { ComMouseMove(s, sh, x, y); };
    h.mouse["panmousedown"] = [this](ui::Element& s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        panmousedown(s, b, sh, x, y);
    };
    h.mouse["sevenmousedown"] = [this](ui::Element& s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        sevenmousedown(s, b, sh, x, y);
    };
    return h;
}

ui::Image& TForm1::image(std::string_view name) const {
    return component<ui::Image>(name);
}
ui::Label& TForm1::label(std::string_view name) const {
    return component<ui::Label>(name);
}
ui::Timer& TForm1::timer(std::string_view name) const {
    return component<ui::Timer>(name);
}

void TForm1::FormCreate(ui::Component&) {
    mode = "title";
    wavememory();
    showrecord();
}

void TForm1::FormDestroy(ui::Component&) {
    // The player keeps its own copy of what it plays, so the buffers can go.
    se_pan.reset();
    se_seven.reset();
    se_click.reset();
    se_jet.reset();
}

void TForm1::wavememory() {
    auto load = [](std::unique_ptr<std::vector<std::uint8_t>>& buffer, const char* path) {
        buffer = std::make_unique<std::vector<std::uint8_t>>();
        *buffer = media::load_sound_file(path);
    };
    load(se_pan, "files/se_pan.wav");
    load(se_seven, "files/se_seven.wav");
    load(se_click, "files/se_click.wav");
    load(se_jet, "files/se_jet.wav");
}

void TForm1::play(const std::unique_ptr<std::vector<std::uint8_t>>& buffer) {
    // A buffer that loading never reached plays like an empty one: silence.
    if (buffer)
        sound.play(*buffer);
    else
        sound.play({});
}

void TForm1::ImagefromRS(const std::string& element, const std::string& asset, const std::string& extension) {
    ui::Image& target = image(element);
    const std::string override_path = "files/" + asset + "." + extension;
    if (base::FileExists(override_path)) {
        target.SetPicture(media::load_picture_file(override_path,
                                                   extension == "jpg" ? media::AssetKind::jpg : media::AssetKind::bmp));
        return;
    }
    if (extension == "jpg")
        target.SetPicture(media::AssetCatalogue::load(media::AssetKind::jpg, asset));
    else if (extension == "bmp")
        target.SetPicture(media::AssetCatalogue::load(media::AssetKind::bmp, asset));
}

TForm1::StateView TForm1::state() const {
    return {mode,          story_line,  result_ready, time_left,     time_max,   elapsed_ticks, bonus_ticks,
            speed,         catch_count, distance_km,  distance_mm,   anime_tick, item_tick,     fmr_frame,
            fmr_direction, stage,       bg3_frame,    best_distance, best_speed};
}
