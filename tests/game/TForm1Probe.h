#pragma once
#include "game/Unit1.h"

// Sets fields of the game state record and calls private operations, so that
// a rule can be checked at the values that matter without playing up to them.
struct TForm1Probe {
    static base::Generator& generator(game::TForm1& f) { return f.generator; }
    static void set_speed(game::TForm1& f, std::int32_t v) { f.speed = v; }
    static void set_distance(game::TForm1& f, std::int32_t km, std::int32_t mm) {
        f.distance_km = km;
        f.distance_mm = mm;
    }
    static void set_time(game::TForm1& f, std::int32_t left, std::int32_t max) {
        f.time_left = left;
        f.time_max = max;
    }
    static void set_elapsed(game::TForm1& f, std::int32_t v) { f.elapsed_ticks = v; }
    static void set_best(game::TForm1& f, std::int32_t distance, std::int32_t speed) {
        f.best_distance = distance;
        f.best_speed = speed;
    }
    static void display_time(game::TForm1& f) { f.display_time(); }
    static void result(game::TForm1& f) { f.result(); }
    static void makeseven(game::TForm1& f) { f.makeseven(); }
};
