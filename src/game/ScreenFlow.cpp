/*
 * Leads the player between title, story, run and result. One click label serves several screens,
 * and the mode decides what a click on it does; the two title commands start the run and the
 * story.
 */
#include "game/Unit1.h"

namespace game {

void TForm1::clicklabelClick(ui::Component&) {
    if (mode == "story") {
        play(se_click);
        readstory();
    } else if (result_ready && mode == "end") {
        play(se_click);
        result();
    } else if (mode == "result") {
        // return_to_title plays the click sound itself.
        return_to_title();
    }
}

void TForm1::Com1Click(ui::Component&) {
    play(se_click);
    flystart();
}

void TForm1::Com2Click(ui::Component&) {
    play(se_click);
    storystart();
}

// Reloads the picture on every move, highlighted or not, as the game always did.
void TForm1::ComMouseMove(ui::Element& Sender, ui::ShiftState, int, int) {
    // The fourth character is the command's number: Com1 gives Comf1.
    ImagefromRS(std::string("Comf") + Sender.Name()[3], "titlecomf_s", "bmp");
}

void TForm1::ComMouseLeave(ui::Component& Sender) {
    ImagefromRS(std::string("Comf") + Sender.Name()[3], "titlecomf", "bmp");
}

void TForm1::showcommand() {
    Com1->SetVisible(true);
    Com1->SetEnabled(true);
    Com2->SetVisible(true);
    Com2->SetEnabled(true);
    Comf1->SetVisible(true);
    Comf2->SetVisible(true);
    Comf1->BringToFront();
    Comf2->BringToFront();
    // The labels go to the front after their pictures, or the pictures would cover them and take
    // the mouse.
    Com1->BringToFront();
    Com2->BringToFront();
}

void TForm1::clearcommand() {
    Com1->SetVisible(false);
    Com1->SetEnabled(false);
    Com2->SetVisible(false);
    Com2->SetEnabled(false);
    Comf1->SetVisible(false);
    Comf2->SetVisible(false);
}

void TForm1::return_to_title() {
    play(se_click);
    distancelabel->SetVisible(false);
    newrec->SetVisible(false);
    fmr->SetLeft(132);
    fmr->SetTop(160);
    fmr->SetVisible(false);
    showcommand();
    showrecord();
    mode = "title";
    ImagefromRS("bg", "title", "jpg");
}

}  // namespace game
