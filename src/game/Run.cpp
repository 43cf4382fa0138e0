/*
 * Runs a flight from its start to the end of its time. flystart resets the counters and starts the
 * timers, each tick of timetimer takes one from the time left and redraws the gauge, and at zero
 * flyend stops time and distance but leaves items and animation running.
 */
#include "game/Unit1.h"

namespace game {

void TForm1::flystart() {
    mode = "fly";
    ImagefromRS("bg", "bg1", "jpg");
    clearcommand();
    clearrecord();
    fmr->SetVisible(true);
    timegauge->SetVisible(true);
    gaugemask->SetVisible(true);
    // Behind the other elements the label does not catch the presses meant for loaves; flyend
    // brings it back.
    clicklabel->SendToBack();
    speed = 0;
    catch_count = 0;
    distance_mm = 0;
    distance_km = 0;
    time_max = 200;
    time_left = 200;
    elapsed_ticks = 0;
    bonus_ticks = 0;
    display_time();
    display_speed();
    // Needed again here, since clearrecord has just hidden this label.
    speedlabel->SetVisible(true);
    flytimer->SetEnabled(true);
    timetimer->SetEnabled(true);
    animetimer->SetEnabled(true);
    anime_tick = 0;
    itemtimer->SetEnabled(true);
    item_tick = 0;
    fmr_frame = 1;
    fmr_direction = "up";
    result_ready = false;
    stage = 1;
    cloud_format();
}

void TForm1::timetimerTimer(ui::Component&) {
    time_left -= 1;
    elapsed_ticks += 1;
    if (elapsed_ticks > 10000) elapsed_ticks = 10000;
    display_time();
    if (bonus_ticks > 0) {
        bonus_ticks -= 1;
        if (bonus_ticks == 0) clearbonus();
    }
    // The count falls by one a tick, so it meets zero exactly.
    if (time_left == 0) flyend();
}

// The quotient is formed first and then scaled, in extended precision, so the
// gauge's edge is one pixel short at a few values (53, 59, 105, ...), exactly
// as players have always seen it.
void TForm1::display_time() {
    long double ratio = static_cast<long double>(time_left) / static_cast<long double>(time_max);
    long double edge = static_cast<long double>(ClientWidth()) * ratio;
    gaugemask->SetLeft(static_cast<int>(edge));
}

void TForm1::flyend() {
    play(se_jet);
    mode = "end";
    flytimer->SetEnabled(false);
    timetimer->SetEnabled(false);
    clearbonus();
    clicklabel->BringToFront();
    // Each catch adds at least 120, so speed 0 means that no loaf was caught.
    if (speed == 0) makeokome();
    speedrecord();
}

void TForm1::clearbonus() {
    bonuslabel->SetVisible(false);
}

}  // namespace game
