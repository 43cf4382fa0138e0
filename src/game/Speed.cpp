#include "game/Unit1.h"

#include "base/Texts.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {

// Sums beyond 32 bits are computed wide and held at the largest 32-bit value,
// so a record-breaking marathon never shows a negative speed or distance.
std::int32_t saturated(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void TForm1::fly_advance() {
    Randomize();
    catch_count += 1;
    const int r = Random(9);
    speed = saturated(std::int64_t{speed} + r + std::int64_t{120} * catch_count);
    display_speed();
}

void TForm1::display_speed() {
    if (speed < 0) speed = 0;
    speedlabel->SetText(base::texts::say(base::texts::Text::speed, {std::to_string(speed)}));
}

void TForm1::flytimerTimer(ui::Component&) {
    std::int64_t millimetres = std::int64_t{distance_mm} + std::int64_t{speed} * 26;
    if (millimetres > 1'000'000) {
        distance_km = saturated(std::int64_t{distance_km} + millimetres / 1'000'000);
        millimetres %= 1'000'000;
    }
    distance_mm = saturated(millimetres);
}

}  // namespace game
