/*
 * Describes the whole form as constant tables that the compiler builds: one row for each picture
 * or label, one for each timer, and a record that ties them to the form's size, font and start and
 * end handlers. Rows refer to the form through pointers to members, so the tables hold no live
 * object and can be written before any form exists. The values are the starting state; the game's
 * other methods then show, move and repaint the same elements as play goes on, which is why most
 * flight elements start hidden.
 */
#include "game/Form1Layout.h"

#include "game/Unit1.h"
#include "ui/FormDescription.h"

namespace game {

namespace {

using media::AssetKind;

// The colour of most label texts. It has to be a constant expression, as the tables that use it
// are constexpr; a colour worked out at run time would not compile there.
constexpr ui::Colour white = ui::rgb(255, 255, 255);
// Serves both as a text colour, for distancelabel, and as a background, for gaugemask and newrec.
constexpr ui::Colour black = ui::rgb(0, 0, 0);

}  // namespace

// Row order is stacking order, so a row moved up or down changes what covers what: Com1 must come
// after Comf1, whose rectangle it shares, and gaugemask after timegauge for the same reason. A
// pair has to be moved together. The buttons are centred: (400 - 116) / 2 = 142. The pan rows and
// seven start both hidden and disabled, the state in which the item code leaves an element it has
// retired. Designated initialisers must keep the order of the struct's fields. Other methods load
// pictures by the names "bg" and "seven", so those strings must stay in step with these rows.
const ui::FormDescription<TForm1>& TForm1::layout() {
    // Bottom of the stack first. One row a line or two, as a table reads. The
    // labels' texts are the catalogue's, in the language chosen (show_texts).
    // clang-format off
    static constexpr ui::ElementRow<TForm1> elements[] = {
        {.name = "clicklabel", .label = &TForm1::clicklabel, .width = 400, .height = 430, .transparent = true,
         .on_click = &TForm1::clicklabelClick},
        {.name = "bg", .image = &TForm1::bg, .width = 400, .height = 430, .picture = "TITLE",
         .picture_kind = AssetKind::jpg},
        {.name = "Comf1", .image = &TForm1::Comf1, .left = 142, .top = 293, .width = 116, .height = 27,
         .picture = "TITLECOMF", .picture_kind = AssetKind::bmp},
        {.name = "Com1", .label = &TForm1::Com1, .left = 142, .top = 293, .width = 116, .height = 27,
         .transparent = true, .font_px = 13, .bold = true, .colour = white, .centred = true,
         .on_click = &TForm1::Com1Click, .on_mouse_move = &TForm1::ComMouseMove,
         .on_mouse_leave = &TForm1::ComMouseLeave},
        {.name = "Comf2", .image = &TForm1::Comf2, .left = 142, .top = 332, .width = 116, .height = 27,
         .picture = "TITLECOMF", .picture_kind = AssetKind::bmp},
        {.name = "Com2", .label = &TForm1::Com2, .left = 142, .top = 332, .width = 116, .height = 27,
         .transparent = true, .font_px = 13, .bold = true, .colour = white, .centred = true,
         .on_click = &TForm1::Com2Click, .on_mouse_move = &TForm1::ComMouseMove,
         .on_mouse_leave = &TForm1::ComMouseLeave},
        {.name = "storylabel", .label = &TForm1::storylabel, .top = 308, .width = 400, .height = 32, .visible = false,
         .transparent = true, .font_px = 13, .bold = true, .colour = white, .centred = true},
        {.name = "timegauge", .image = &TForm1::timegauge, .top = 27, .width = 400, .height = 9, .visible = false,
         .picture = "TIMEGAUGE", .picture_kind = AssetKind::bmp},
        {.name = "gaugemask", .label = &TForm1::gaugemask, .top = 27, .width = 400, .height = 9, .visible = false,
         .background = black},
        {.name = "bg_obj4", .image = &TForm1::bg_obj4, .left = 329, .top = 171, .width = 26, .height = 25,
         .visible = false},
        {.name = "bg_obj5", .image = &TForm1::bg_obj5, .left = 329, .top = 202, .width = 26, .height = 25,
         .visible = false},
        {.name = "bg_obj1", .image = &TForm1::bg_obj1, .left = 287, .top = 140, .width = 26, .height = 25,
         .visible = false},
        {.name = "bg_obj2", .image = &TForm1::bg_obj2, .left = 287, .top = 171, .width = 26, .height = 25,
         .visible = false},
        {.name = "bg_obj3", .image = &TForm1::bg_obj3, .left = 287, .top = 202, .width = 26, .height = 25,
         .visible = false},
        {.name = "fmr", .image = &TForm1::fmr, .left = 132, .top = 140, .width = 135, .height = 100, .visible = false,
         .transparent = true, .picture = "FMR1", .picture_kind = AssetKind::bmp},
        {.name = "speedlabel", .label = &TForm1::speedlabel, .left = 18, .top = 400, .width = 86, .height = 13,
         .visible = false, .transparent = true, .bold = true, .colour = white, .autosize = true},
        {.name = "distancelabel", .label = &TForm1::distancelabel, .left = 18, .top = 30, .width = 127, .height = 13,
         .visible = false, .transparent = true, .bold = true, .colour = black, .autosize = true},
        {.name = "pan1", .image = &TForm1::pan1, .left = 18, .top = 174, .width = 23, .height = 22, .visible = false,
         .enabled = false, .transparent = true, .on_mouse_down = &TForm1::panmousedown},
        {.name = "pan2", .image = &TForm1::pan2, .left = 47, .top = 174, .width = 23, .height = 22, .visible = false,
         .enabled = false, .transparent = true, .on_mouse_down = &TForm1::panmousedown},
        {.name = "pan3", .image = &TForm1::pan3, .left = 76, .top = 174, .width = 23, .height = 22, .visible = false,
         .enabled = false, .transparent = true, .on_mouse_down = &TForm1::panmousedown},
        {.name = "pan4", .image = &TForm1::pan4, .left = 18, .top = 202, .width = 23, .height = 22, .visible = false,
         .enabled = false, .transparent = true, .on_mouse_down = &TForm1::panmousedown},
        {.name = "pan5", .image = &TForm1::pan5, .left = 47, .top = 202, .width = 23, .height = 22, .visible = false,
         .enabled = false, .transparent = true, .on_mouse_down = &TForm1::panmousedown},
        {.name = "seven", .image = &TForm1::seven, .left = 76, .top = 202, .width = 23, .height = 22, .visible = false,
         .enabled = false, .transparent = true, .on_mouse_down = &TForm1::sevenmousedown},
        {.name = "click_sign", .image = &TForm1::click_sign, .left = 175, .top = 401, .width = 52, .height = 12,
         .visible = false, .transparent = true, .picture = "CLICK", .picture_kind = AssetKind::bmp},
        {.name = "bonuslabel", .label = &TForm1::bonuslabel, .left = 18, .top = 6, .width = 43, .height = 13,
         .visible = false, .transparent = true, .bold = true, .colour = white, .autosize = true},
        {.name = "seven_rest_gauge", .image = &TForm1::seven_rest_gauge, .left = 200, .width = 200, .height = 40,
         .visible = false},
        {.name = "recordlabel", .label = &TForm1::recordlabel, .left = 218, .top = 400, .width = 85, .height = 13,
         .visible = false, .transparent = true, .bold = true, .colour = white, .autosize = true},
        // Its black background is never painted: the badge is transparent.
        {.name = "newrec", .label = &TForm1::newrec, .left = 87, .top = 11, .width = 79, .height = 13,
         .visible = false, .transparent = true, .bold = true, .colour = ui::rgb(255, 2, 2),
         .background = black, .autosize = true},
    };
    // clang-format on

    static constexpr ui::TimerRow<TForm1> timers[] = {
        {.name = "timetimer",
         .timer = &TForm1::timetimer,
         .period_ns = game::clock_timer_period_ns,
         .on_timer = &TForm1::timetimerTimer},
        {.name = "flytimer",
         .timer = &TForm1::flytimer,
         .period_ns = game::fast_timer_period_ns,
         .on_timer = &TForm1::flytimerTimer},
        {.name = "animetimer",
         .timer = &TForm1::animetimer,
         .period_ns = game::fast_timer_period_ns,
         .on_timer = &TForm1::animetimerTimer},
        {.name = "itemtimer",
         .timer = &TForm1::itemtimer,
         .period_ns = game::fast_timer_period_ns,
         .on_timer = &TForm1::itemtimerTimer},
    };

    // Refers to the two tables above without copying them, so they have to be static as well: the
    // address of an ordinary local array is no constant expression and would not outlive the call.
    // The client size equals that of bg, which therefore fills the form exactly; a new size means
    // changing bg and clicklabel too, and the items' code, which measures the right edge by
    // ClientWidth(), follows it.
    static constexpr ui::FormDescription<TForm1> form1 = {
        .name = "Form1",
        .client_width = 400,
        .client_height = 430,
        .font_family = "Tahoma",
        // The labels' own words, in capitals and digits.
        .bold_sample = "FLY STORY MAX 0123",
        .elements = elements,
        .timers = timers,
        .on_create = &TForm1::FormCreate,
        .on_destroy = &TForm1::FormDestroy,
    };
    // The reference stays valid after the call because the description has static storage. Each
    // call returns the same object, and nothing is built at run time.
    return form1;
}

}  // namespace game
