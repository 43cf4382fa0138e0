#pragma once
#include "media/AssetKind.h"
#include "ui/EventHandlers.h"
#include "ui/Geometry.h"

#include <cstdint>
#include <span>

namespace ui {

class Image;
class Label;
class Timer;

// One element of a form in its first state, bound to the member of the form's
// owner that holds it and to the owner's handlers. A row names only what
// differs from the defaults: {.name = "speedlabel", .label = &TForm1::speedlabel, ...}.
template <typename Owner>
struct ElementRow {
    const char* name = nullptr;
    // Exactly one of the two: the owner's member that will hold the element,
    // which also says what kind of element it is.
    Image* Owner::*image = nullptr;
    Label* Owner::*label = nullptr;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool visible = true;
    bool enabled = true;
    // Images leave out their picture's key colour; labels paint no background.
    bool transparent = false;
    // Images: the carried picture shown at creation, if any, and its kind.
    const char* picture = nullptr;
    media::AssetKind picture_kind = media::AssetKind::bmp;
    // Labels: text and looks, in the form's font family.
    const char* text = "";
    int font_px = 11;
    bool bold = false;
    Colour colour = 0;
    Colour background = 0;
    bool autosize = false;
    bool centred = false;  // across and down; otherwise left and top
    // The owner's handlers of the element's events.
    void (Owner::*on_click)(Component& Sender) = nullptr;
    void (Owner::*on_mouse_down)(Element& Sender, MouseButton Button, ShiftState Shift, int X, int Y) = nullptr;
    void (Owner::*on_mouse_move)(Element& Sender, ShiftState Shift, int X, int Y) = nullptr;
    void (Owner::*on_mouse_leave)(Component& Sender) = nullptr;
};

// One timer of a form, bound like an element; every timer starts disabled.
template <typename Owner>
struct TimerRow {
    const char* name = nullptr;
    Timer* Owner::*timer = nullptr;
    std::int64_t period_ns = 0;
    void (Owner::*on_timer)(Component& Sender) = nullptr;
};

// A whole form: its name and window's properties, its font family, its
// elements from the bottom of the stack to the top, its timers and its
// creation and destruction handlers.
template <typename Owner>
struct FormDescription {
    const char* name = "";
    const char* caption = "";
    int client_width = 0;
    int client_height = 0;
    const char* font_family = "";
    // A text of the form's by which a bold face of the family is judged (see FontRequest).
    const char* bold_sample = "";
    std::span<const ElementRow<Owner>> elements;
    std::span<const TimerRow<Owner>> timers;
    void (Owner::*on_create)(Component& Sender) = nullptr;
    void (Owner::*on_destroy)(Component& Sender) = nullptr;
};

}  // namespace ui
