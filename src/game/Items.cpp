/*
 * Brings loaves and the bonus in at the left, moves them to the right and answers presses on them.
 * A timer tick may start new items, then shifts the visible ones until they pass the right edge,
 * where they are hidden and disabled and so become free for reuse. Catching a loaf raises the
 * speed through fly_advance, which makes later loaves come sooner and move faster.
 */
#include "game/Unit1.h"

#include "base/Texts.h"

#include <algorithm>

namespace game {

void TForm1::itemtimerTimer(ui::Component&) {
    // Ticks between loaves: 30 at speed 0, 18 at 12000, and 8 from 22000 on. The floor also keeps
    // the divisor of item_tick above zero.
    const int period = std::max(30 - speed / 1000, 8);
    item_tick += 1;
    const int step = std::min(speed / 300 + 1, 6);
    if (item_tick % period == 0 && mode == "fly") {
        makepan();
        Randomize();
        const int r = Random(20);
        if (speed >= 1000 && !seven->Visible() && r == 0) makeseven();
    }
    for (ui::Image* TForm1::*member : loaves) {
        ui::Image& loaf = *(this->*member);
        if (!loaf.Visible()) continue;
        loaf.SetLeft(loaf.Left() + step);
        if (loaf.Left() > ClientWidth()) {
            loaf.SetVisible(false);
            loaf.SetEnabled(false);
        }
    }
    // Grows with speed and with time, without an upper limit: speed 6400 and 120 elapsed ticks
    // give 2 + 2 + 1 = 5 pixels.
    const int bonus_step = speed / 3200 + elapsed_ticks / 60 + 1;
    if (seven->Visible()) {
        seven->SetLeft(seven->Left() + bonus_step);
        if (seven->Left() > ClientWidth()) {
            seven->SetVisible(false);
            seven->SetEnabled(false);
        }
    }
}

void TForm1::makepan() {
    ui::Image* slot = nullptr;
    for (ui::Image* TForm1::*member : loaves) {
        if (!(this->*member)->Visible()) {
            slot = this->*member;
            break;
        }
    }
    // With every loaf still in view, this turn passes without a new one.
    if (!slot) return;
    ImagefromRS(slot->Name(), "pan", "bmp");
    slot->SetAutoSize(true);
    slot->SetLeft(-80);
    slot->SetTop(Random(297) + 44);
    slot->SetVisible(true);
    slot->SetEnabled(true);
    slot->BringToFront();
}

void TForm1::makeseven() {
    put_seven("seven", -80, [this](ui::Element& s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        sevenmousedown(s, b, sh, x, y);
    });
}

void TForm1::makeokome() {
    put_seven("okome", -110, [this](ui::Element& s, ui::MouseButton b, ui::ShiftState sh, int x, int y) {
        okomemousedown(s, b, sh, x, y);
    });
}

// The bonus and the rice share one element, and its press handler with it.
void TForm1::put_seven(const char* picture, int left, const ui::MouseEvent& handler) {
    ImagefromRS("seven", picture, "bmp");
    seven->SetAutoSize(true);
    seven->SetLeft(left);
    seven->SetTop(Random(272) + 44);
    seven->SetVisible(true);
    seven->SetEnabled(true);
    seven->BringToFront();
    // Set at each placement, since the element may still carry the other item's handler.
    seven->OnMouseDown = handler;
}

void TForm1::panmousedown(ui::Element& Sender, ui::MouseButton, ui::ShiftState, int, int) {
    if (mode != "fly") return;
    play(se_pan);
    Sender.SetVisible(false);
    Sender.SetEnabled(false);
    fly_advance();
}

void TForm1::sevenmousedown(ui::Element&, ui::MouseButton, ui::ShiftState, int, int) {
    if (mode != "fly") return;
    play(se_seven);
    seven->SetVisible(false);
    seven->SetEnabled(false);
    // Thirty periods of the 100 ms clock are the three seconds that the label announces.
    time_left += 30;
    bonuslabel->SetText(base::texts::say(base::texts::Text::time_bonus));
    bonuslabel->SetVisible(true);
    bonus_ticks = 30;
}

void TForm1::okomemousedown(ui::Element&, ui::MouseButton, ui::ShiftState, int, int) {
    ImagefromRS("seven", "okome_y", "bmp");
}

}  // namespace game
