#include "game/Unit1.h"

#include "media/SoundFile.h"
#include "media/SoundOutput.h"

namespace game {

void TForm1::wavememory() {
    se_pan = media::load_sound_file("files/se_pan.wav", sound);
    se_seven = media::load_sound_file("files/se_seven.wav", sound);
    se_click = media::load_sound_file("files/se_click.wav", sound);
    se_jet = media::load_sound_file("files/se_jet.wav", sound);
}

void TForm1::play(const std::optional<std::vector<std::uint8_t>>& buffer) {
    // A buffer that loading never reached plays like an empty one: silence.
    if (buffer)
        sound.play(*buffer);
    else
        sound.play({});
}

// The form's end: the player keeps its own copy of what it plays, so the
// buffers can go.
void TForm1::FormDestroy(ui::Component&) {
    se_pan.reset();
    se_seven.reset();
    se_click.reset();
    se_jet.reset();
}

}  // namespace game
