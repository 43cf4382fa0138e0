/*
 * Builds the form from the layout and, once it is created, opens on the title with the records
 * shown.
 */
#include "game/Unit1.h"

#include "ui/BuildForm.h"

namespace game {

TForm1::TForm1(ui::Form& Form1, const base::Clock& clock, media::AssetCatalogue& catalogue, media::SoundOutput& sound)
    : Form1(Form1), catalogue(catalogue), sound(sound), generator(clock) {
    ui::build_form(Form1, *this, layout(), catalogue);
}

TForm1::~TForm1() = default;

int TForm1::ClientWidth() const {
    return Form1.ClientWidth();
}

ui::Image& TForm1::image(const std::string& name) const {
    return Form1.component<ui::Image>(name);
}

void TForm1::FormCreate(ui::Component&) {
    mode = "title";
    // Throws if a sound file cannot be read, and the records then stay unshown.
    wavememory();
    showrecord();
}

}  // namespace game
