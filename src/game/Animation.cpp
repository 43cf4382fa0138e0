/*
 * Runs the scenery from one timer: each tick may move fmr, change the stage, bring in a cloud and
 * drift the visible ones. The stage follows from speed and selects the motion values, while
 * anime_tick, taken modulo a period, decides when a step is due. Cloud slots are reused: a slot is
 * free while its image is hidden. In mode "end" the same tick also watches for the moment when the
 * result may be shown.
 */
#include "game/Unit1.h"

#include <algorithm>

namespace game {

namespace {

// What a tick does in each scenery stage.
struct StageMotion {
    // Ticks between two moves of fmr; must be at least 1, as anime_tick is taken modulo it.
    int move_period;
    int upper_bound;   // the robot turns down above it
    int lower_bound;   // and up below it
    int cloud_period;  // 0: no new clouds
};

StageMotion motion_for(int stage, int speed) {
    switch (stage) {
        case 2:
            return {7, 125, 155, 20};
        case 3:
            return {4, 130, 150, 0};
        default:
            // The period shrinks as speed grows: 10 ticks at speed 0, 5 at 10000. The floor of 1
            // keeps the divisor above zero.
            return {std::max(10 - speed / 2000, 1), 120, 160, 30};
    }
}

const char* const cloud_slots[] = {"bg_obj1", "bg_obj2", "bg_obj3"};

}  // namespace

// fmr moves by the stage held before stage_change; the clouds and bg3_advance already see the new
// one.
void TForm1::animetimerTimer(ui::Component&) {
    anime_tick += 1;
    if (anime_tick % motion_for(stage, speed).move_period == 0) fmr_move();
    stage_change();
    cloud_spawn();
    cloud_drift();
    if (stage == 3) bg3_advance();
    if (mode == "end") end_ready_test();
}

void TForm1::fmr_move() {
    const StageMotion motion = motion_for(stage, speed);
    fmr_frame += 1;
    if (fmr_frame > 3) fmr_frame = 1;
    ImagefromRS("fmr", "fmr" + std::to_string(fmr_frame), "bmp");
    // 1 pixel at speed 0, 6 at 10000, and 20 from 38000 on.
    const int step = std::min(speed / 2000 + 1, 20);
    if (mode == "end") {
        if (fmr->Left() > -200) fmr->SetLeft(fmr->Left() - 3 * step);
    } else if (fmr_direction == "up") {
        fmr->SetTop(fmr->Top() - step);
        // The turn takes effect at the next move, so fmr may pass the bound by up to one step.
        if (fmr->Top() < motion.upper_bound) fmr_direction = "down";
    } else {
        fmr->SetTop(fmr->Top() + step);
        if (fmr->Top() > motion.lower_bound) fmr_direction = "up";
    }
}

// One stage at most per tick: a speed of 150000 in stage 1 gives stage 2 now and stage 3 on the
// next tick.
void TForm1::stage_change() {
    if (stage == 1 && speed > 10000) {
        ImagefromRS("bg", "bg2", "jpg");
        stage = 2;
    } else if (stage == 2 && speed > 100000) {
        ImagefromRS("bg", "bg3", "jpg");
        stage = 3;
    }
}

void TForm1::cloud_spawn() {
    // The draw comes on every tick, whether a cloud comes or not.
    Randomize();
    const int cloud = Random(3) + 1;
    const int period = motion_for(stage, speed).cloud_period;
    // The test for 0 comes first, since a modulo by 0 is undefined.
    if (period == 0 || anime_tick % period != 0) return;
    for (const char* name : cloud_slots) {
        auto& slot = image(name);
        // Takes the first hidden slot; when the three are visible, no cloud comes.
        if (slot.Visible()) continue;
        slot.SetAutoSize(true);
        slot.SetVisible(true);
        // Stage 2 with cloud 3 loads "bg_obj_23".
        ImagefromRS(name, "bg_obj_" + std::to_string(stage) + std::to_string(cloud), "bmp");
        slot.SetLeft(-105);
        // A top from 45 to 218.
        slot.SetTop(Random(174) + 45);
        return;
    }
}

void TForm1::cloud_drift() {
    // 1 pixel a tick at speed 0, 5 at 1000.
    const int drift = speed / 250 + 1;
    for (const char* name : cloud_slots) {
        auto& slot = image(name);
        if (!slot.Visible()) continue;
        slot.SetLeft(slot.Left() + drift);
        // Hiding the image frees the slot for cloud_spawn.
        if (slot.Left() > ClientWidth()) slot.SetVisible(false);
    }
}

// The first call shows frame 1; later calls change the frame on every eighth tick, with 1
// following 4.
void TForm1::bg3_advance() {
    if (!bg_obj4->Visible()) {
        bg_obj4->SetAutoSize(true);
        bg_obj4->SetVisible(true);
        bg_obj4->SetLeft(0);
        bg_obj4->SetTop(44);
        ImagefromRS("bg_obj4", "bg3_1", "jpg");
        bg3_frame = 1;
    } else if (anime_tick % 8 == 0) {
        bg3_frame += 1;
        if (bg3_frame > 4) bg3_frame = 1;
        ImagefromRS("bg_obj4", "bg3_" + std::to_string(bg3_frame), "jpg");
    }
}

void TForm1::end_ready_test() {
    // Ready once fmr has flown left of 85 and none of the loaves is visible.
    if (fmr->Left() >= 85) return;
    for (ui::Image* TForm1::*member : loaves)
        if ((this->*member)->Visible()) return;
    click_sign->SetVisible(true);
    result_ready = true;
}

// Fills the three slots with stage 1 pictures inside the window, instead of letting them drift in
// from the left.
void TForm1::cloud_format() {
    const char* pictures[] = {"bg_obj_11", "bg_obj_12", "bg_obj_13"};
    for (int i = 0; i < 3; ++i) {
        Randomize();
        auto& slot = image(cloud_slots[i]);
        slot.SetAutoSize(true);
        slot.SetVisible(true);
        ImagefromRS(cloud_slots[i], pictures[i], "bmp");
        slot.SetLeft(Random(400));
        slot.SetTop(Random(174) + 45);
    }
}

}  // namespace game
