/*
 * Keeps the best distance and speed in step with the records file and shows them. A beaten value
 * is stored in its field, the badge is placed beside the label concerned, and both values are
 * saved at once.
 */
#include "game/Unit1.h"

#include "base/Files.h"
#include "base/StrToInt.h"
#include "base/StringList.h"
#include "base/Texts.h"
#include "game/BestRecords.h"

namespace game {

namespace {

constexpr const char* records_path = "files/record";

}  // namespace

void TForm1::loadrecord() {
    if (base::FileExists(records_path)) {
        base::StringList lines;
        lines.LoadFromFile(records_path);
        best_distance = base::StrToInt(lines[0]);
        best_speed = base::StrToInt(lines[1]);
    } else {
        best_distance = 0;
        best_speed = 0;
    }
}

void TForm1::saverecord() {
    game::save_best_records(records_path, best_distance, best_speed);
}

// Borrows speedlabel for the best distance, so the flight's speed text is overwritten until
// display_speed sets it again.
void TForm1::showrecord() {
    loadrecord();
    recordlabel->SetVisible(true);
    speedlabel->SetVisible(true);
    speedlabel->SetText(base::texts::say(base::texts::Text::best_distance, {std::to_string(best_distance)}));
    recordlabel->SetText(base::texts::say(base::texts::Text::best_speed, {std::to_string(best_speed)}));
}

void TForm1::clearrecord() {
    recordlabel->SetVisible(false);
    speedlabel->SetVisible(false);
}

void TForm1::speedrecord() {
    // Equalling the record is not beating it, so no badge appears and nothing is written.
    if (speed <= best_speed) return;
    best_speed = speed;
    newrec->SetVisible(true);
    // Centres the badge on the label: left 18, width 86 and a badge of 79 give 18 + 43 - 39 = 22.
    newrec->SetLeft(speedlabel->Left() + speedlabel->Width() / 2 - newrec->Width() / 2);
    newrec->SetTop(speedlabel->Top() - 12);
    saverecord();
}

void TForm1::distancerecord() {
    if (distance_km <= best_distance) return;
    best_distance = distance_km;
    newrec->SetVisible(true);
    newrec->SetLeft(distancelabel->Left());
    newrec->SetTop(distancelabel->Top() + 12);
    saverecord();
}

}  // namespace game
