/*
 * Builds the form from the layout, fills in its first texts and, in FormCreate, enters the title
 * mode.
 */
#include "game/Unit1.h"

#include "base/Texts.h"
#include "ui/BuildForm.h"

namespace game {

TForm1::TForm1(ui::Form& Form1, const base::Clock& clock, media::AssetCatalogue& catalogue, media::SoundOutput& sound)
    : Form1(Form1), catalogue(catalogue), sound(sound), generator(clock) {
    // Must come before show_texts, which goes through the label pointers: they are null until the
    // layout is bound to this object.
    ui::build_form(Form1, *this, layout(), catalogue);
    show_texts();
}

void TForm1::show_texts() {
    using base::texts::say;
    using base::texts::Text;
    Form1.Caption = say(Text::title);
    Com1->SetText(say(Text::fly));
    Com2->SetText(say(Text::story));
    speedlabel->SetText(say(Text::speed, {"0"}));
    distancelabel->SetText(say(Text::distance, {"0"}));
    bonuslabel->SetText(say(Text::bonus));
    recordlabel->SetText(say(Text::best_distance_caption));
    newrec->SetText(say(Text::new_record));
}

TForm1::~TForm1() = default;

int TForm1::ClientWidth() const {
    return Form1.ClientWidth();
}

ui::Image& TForm1::image(const std::string& name) const {
    return Form1.component<ui::Image>(name);
}

void TForm1::FormCreate(ui::Component&) {
    // The constructor does not set mode, so it first becomes "title" here.
    mode = "title";
    wavememory();
    showrecord();
}

}  // namespace game
