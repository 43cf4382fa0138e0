#pragma once
#include "media/EmbeddedAssets.h"
#include "ui/Events.h"
#include "ui/Geometry.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace ui {

class Form;

enum class ElementKind { image, label };

// One element of a form in its first state. A row names only what differs
// from the defaults: {.name = "speedlabel", .kind = ElementKind::label, ...}.
struct ElementRow {
    const char* name = nullptr;
    ElementKind kind = ElementKind::image;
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
    // Handlers, by the names under which the form's owner registers them.
    const char* on_click = nullptr;
    const char* on_mouse_down = nullptr;
    const char* on_mouse_move = nullptr;
    const char* on_mouse_leave = nullptr;
};

// One timer of a form; every timer starts disabled.
struct TimerRow {
    const char* name = nullptr;
    std::int64_t period_ns = 0;
    const char* on_timer = nullptr;
};

// A whole form: its window's properties, its elements from the bottom of the
// stack to the top, its timers and its creation and destruction handlers.
struct FormDescription {
    const char* caption = "";
    int client_width = 0;
    int client_height = 0;
    const char* font_family = "";
    std::span<const ElementRow> elements;
    std::span<const TimerRow> timers;
    const char* on_create = nullptr;
    const char* on_destroy = nullptr;
};

// The handlers that a description may name, by name.
struct Handlers {
    std::map<std::string, NotifyEvent> notify;
    std::map<std::string, MouseEvent> mouse;
    std::map<std::string, MouseMoveEvent> move;
};

// Creates every element and timer of `description` in `form`, in stacking
// order, and binds the handlers it names. Throws std::logic_error when a
// handler that it names is missing.
void build_form(Form& form, const FormDescription& description, const Handlers& handlers);

}  // namespace ui
