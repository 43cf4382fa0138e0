#pragma once
#include <cstdint>

namespace ui {

// Within what time of a first press of the left button, and within what box
// around it, a second press makes a double click. The defaults are those of
// the platform the game was made for; the system may tell others.
struct DoubleClick {
    std::int64_t time_ns = 500'000'000;
    int width = 4;
    int height = 4;
};

}  // namespace ui
