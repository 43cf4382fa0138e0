/*
 * Ends a flight: stops the timers, clears the flight's elements away, chooses the rank picture by
 * distance, and shows the distance with its badge if it is a record.
 */
#include "game/Unit1.h"

#include "base/Texts.h"

namespace game {

void TForm1::result() {
    click_sign->SetVisible(false);
    flytimer->SetEnabled(false);
    timetimer->SetEnabled(false);
    itemtimer->SetEnabled(false);
    animetimer->SetEnabled(false);
    for (ui::Element* element : std::initializer_list<ui::Element*>{seven_rest_gauge, speedlabel, timegauge, gaugemask,
                                                                    newrec, fmr, bg_obj1, bg_obj2, bg_obj3, bg_obj4})
        element->SetVisible(false);
    // The usual place, restored first because an earlier result may have moved the label; some
    // ranks below override it.
    distancelabel->SetLeft(18);
    distancelabel->SetTop(30);

    // A chain of signed comparisons: the lucky sevens sit inside rank B.
    if (distance_km < 100) {
        ImagefromRS("bg", "rank_h", "jpg");
    } else if (distance_km < 1800) {
        // Earlier branches took the smaller distances, so only the upper bound is tested: 1799
        // lands here, 1800 in the next.
        ImagefromRS("bg", "rank_g", "jpg");
    } else if (distance_km < 2500) {
        ImagefromRS("bg", "rank_f", "jpg");
        distancelabel->SetLeft(12);
        distancelabel->SetTop(32);
    } else if (distance_km < 4400) {
        ImagefromRS("bg", "rank_e", "jpg");
    } else if (distance_km < 6000) {
        ImagefromRS("bg", "rank_d", "jpg");
        distancelabel->SetLeft(95);
        distancelabel->SetTop(375);
    } else if (distance_km < 7200) {
        ImagefromRS("bg", "rank_c", "jpg");
    } else if (distance_km < 8400) {
        // Both ends count: 7770 and 7779 get rank_bb, 7780 gets rank_b.
        if (distance_km >= 7770 && distance_km <= 7779)
            ImagefromRS("bg", "rank_bb", "jpg");
        else
            ImagefromRS("bg", "rank_b", "jpg");
    } else if (distance_km < 9500) {
        ImagefromRS("bg", "rank_a", "jpg");
    } else if (distance_km < 16000) {
        ImagefromRS("bg", "rank_s", "jpg");
    } else {
        distancelabel->SetTop(21);
        ImagefromRS("bg", "rank_ss", "jpg");
    }

    distancelabel->SetText(base::texts::say(base::texts::Text::distance, {std::to_string(distance_km)}));
    distancelabel->SetVisible(true);
    // Comes after the label is placed, as the badge takes its position from it, and after newrec
    // was hidden above, which would otherwise hide a new badge.
    distancerecord();
    mode = "result";
}

}  // namespace game
