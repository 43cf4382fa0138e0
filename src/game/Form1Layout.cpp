#include "game/Form1Layout.h"

namespace game {

namespace {

using enum ui::ElementKind;
using media::AssetKind;

constexpr ui::Colour white = ui::rgb(255, 255, 255);
constexpr ui::Colour black = ui::rgb(0, 0, 0);

// Bottom of the stack first. One row a line or two, as a table reads.
// clang-format off
constexpr ui::ElementRow elements[] = {
    {.name = "clicklabel", .kind = label, .width = 400, .height = 430, .transparent = true,
     .on_click = "clicklabelClick"},
    {.name = "bg", .width = 400, .height = 430, .picture = "TITLE", .picture_kind = AssetKind::jpg},
    {.name = "Comf1", .left = 142, .top = 293, .width = 116, .height = 27, .picture = "TITLECOMF",
     .picture_kind = AssetKind::bmp},
    {.name = "Com1", .kind = label, .left = 142, .top = 293, .width = 116, .height = 27, .transparent = true,
     .text = "FLY", .font_px = 13, .bold = true, .colour = white, .centred = true, .on_click = "Com1Click",
     .on_mouse_move = "ComMouseMove", .on_mouse_leave = "ComMouseLeave"},
    {.name = "Comf2", .left = 142, .top = 332, .width = 116, .height = 27, .picture = "TITLECOMF",
     .picture_kind = AssetKind::bmp},
    {.name = "Com2", .kind = label, .left = 142, .top = 332, .width = 116, .height = 27, .transparent = true,
     .text = "STORY", .font_px = 13, .bold = true, .colour = white, .centred = true, .on_click = "Com2Click",
     .on_mouse_move = "ComMouseMove", .on_mouse_leave = "ComMouseLeave"},
    {.name = "storylabel", .kind = label, .top = 308, .width = 400, .height = 32, .visible = false,
     .transparent = true, .font_px = 13, .bold = true, .colour = white, .centred = true},
    {.name = "timegauge", .top = 27, .width = 400, .height = 9, .visible = false, .picture = "TIMEGAUGE",
     .picture_kind = AssetKind::bmp},
    {.name = "gaugemask", .kind = label, .top = 27, .width = 400, .height = 9, .visible = false,
     .background = black},
    {.name = "bg_obj4", .left = 329, .top = 171, .width = 26, .height = 25, .visible = false},
    {.name = "bg_obj5", .left = 329, .top = 202, .width = 26, .height = 25, .visible = false},
    {.name = "bg_obj1", .left = 287, .top = 140, .width = 26, .height = 25, .visible = false},
    {.name = "bg_obj2", .left = 287, .top = 171, .width = 26, .height = 25, .visible = false},
    {.name = "bg_obj3", .left = 287, .top = 202, .width = 26, .height = 25, .visible = false},
    {.name = "fmr", .left = 132, .top = 140, .width = 135, .height = 100, .visible = false, .transparent = true,
     .picture = "FMR1", .picture_kind = AssetKind::bmp},
    {.name = "speedlabel", .kind = label, .left = 18, .top = 400, .width = 86, .height = 13, .visible = false,
     .transparent = true, .text = "スピード：0km/h", .bold = true, .colour = white, .autosize = true},
    {.name = "distancelabel", .kind = label, .left = 18, .top = 30, .width = 127, .height = 13, .visible = false,
     .transparent = true, .text = "到達距離：0キロメートル", .bold = true, .colour = black, .autosize = true},
    {.name = "pan1", .left = 18, .top = 174, .width = 23, .height = 22, .visible = false, .enabled = false,
     .transparent = true, .on_mouse_down = "panmousedown"},
    {.name = "pan2", .left = 47, .top = 174, .width = 23, .height = 22, .visible = false, .enabled = false,
     .transparent = true, .on_mouse_down = "panmousedown"},
    {.name = "pan3", .left = 76, .top = 174, .width = 23, .height = 22, .visible = false, .enabled = false,
     .transparent = true, .on_mouse_down = "panmousedown"},
    {.name = "pan4", .left = 18, .top = 202, .width = 23, .height = 22, .visible = false, .enabled = false,
     .transparent = true, .on_mouse_down = "panmousedown"},
    {.name = "pan5", .left = 47, .top = 202, .width = 23, .height = 22, .visible = false, .enabled = false,
     .transparent = true, .on_mouse_down = "panmousedown"},
    {.name = "seven", .left = 76, .top = 202, .width = 23, .height = 22, .visible = false, .enabled = false,
     .transparent = true, .on_mouse_down = "sevenmousedown"},
    {.name = "click_sign", .left = 175, .top = 401, .width = 52, .height = 12, .visible = false, .transparent = true,
     .picture = "CLICK", .picture_kind = AssetKind::bmp},
    {.name = "bonuslabel", .kind = label, .left = 18, .top = 6, .width = 43, .height = 13, .visible = false,
     .transparent = true, .text = "ボーナス", .bold = true, .colour = white, .autosize = true},
    {.name = "seven_rest_gauge", .left = 200, .width = 200, .height = 40, .visible = false},
    {.name = "recordlabel", .kind = label, .left = 218, .top = 400, .width = 85, .height = 13, .visible = false,
     .transparent = true, .text = "最高到達距離：", .bold = true, .colour = white, .autosize = true},
    // Its black background is never painted: the badge is transparent.
    {.name = "newrec", .kind = label, .left = 87, .top = 11, .width = 79, .height = 13, .visible = false,
     .transparent = true, .text = "New Record！", .bold = true, .colour = ui::rgb(255, 2, 2), .background = black,
     .autosize = true},
};
// clang-format on

constexpr ui::TimerRow timers[] = {
    {.name = "timetimer", .period_ns = clock_timer_period_ns, .on_timer = "timetimerTimer"},
    {.name = "flytimer", .period_ns = fast_timer_period_ns, .on_timer = "flytimerTimer"},
    {.name = "animetimer", .period_ns = fast_timer_period_ns, .on_timer = "animetimerTimer"},
    {.name = "itemtimer", .period_ns = fast_timer_period_ns, .on_timer = "itemtimerTimer"},
};

}  // namespace

const ui::FormDescription form1_layout = {
    .caption = title,
    .client_width = 400,
    .client_height = 430,
    .font_family = "Tahoma",
    .elements = elements,
    .timers = timers,
    .on_create = "FormCreate",
    .on_destroy = "FormDestroy",
};

}  // namespace game
