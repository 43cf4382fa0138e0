/*
 * Builds the window from a table of rows. layout_rows() lists the elements, and load_layout()
 * turns each row into a label or an image, sets its first state and looks up its handlers by name
 * with bound(). The timers and the form's own two events follow after the elements. Row order is
 * stacking order, so moving a row changes what covers what and which element the mouse finds.
 */
#include "ui/Layout.h"

#include "media/AssetCatalogue.h"
#include "ui/Form.h"

#include <stdexcept>
#include <vector>

namespace ui {

namespace {

constexpr Colour white = rgb(255, 255, 255);
constexpr Colour black = rgb(0, 0, 0);

// One element's first state, with the fields of both kinds side by side. The two builders below
// fill it by position, so a field added or moved here must be placed the same way in both.
struct ElementRow {
    const char* name;
    bool label;  // otherwise an image
    Rect bounds;
    bool visible;
    bool enabled;
    // image
    const char* picture;  // carried bitmap or JPEG, or null
    // Read for labels too: there it leaves the background unpainted.
    bool transparent;
    // label
    const char* text;
    int font_height;
    bool bold;
    Colour colour;
    Colour background;
    bool autosize;
    bool centred;  // across and down
    // events
    const char* on_click;
    const char* on_mouse_down;
    const char* on_mouse_move;
    const char* on_mouse_leave;
};

// Makes an image row. The label fields get filler that load_layout() does not read for an image.
ElementRow image(const char* name, Rect bounds, bool visible, const char* picture, bool transparent,
                 bool enabled = true, const char* on_mouse_down = nullptr) {
    return {name,  false, bounds, visible, enabled, picture, transparent,   "",      11,
            false, black, black,  false,   false,   nullptr, on_mouse_down, nullptr, nullptr};
}

// Makes a label row that is bold, enabled and without handlers; callers change the returned copy
// where they need something else.
ElementRow label(const char* name, Rect bounds, bool visible, const char* text, int font_height, Colour colour,
                 bool transparent, bool autosize, bool centred) {
    return {name, true,   bounds, visible,  true,    nullptr, transparent, text,    font_height,
            true, colour, black,  autosize, centred, nullptr, nullptr,     nullptr, nullptr};
}

// Bottom of the stack first.
std::vector<ElementRow> layout_rows() {
    std::vector<ElementRow> rows;
    // The image bg covers the same 400 x 430 pixels one step higher, so while it is visible and
    // enabled the mouse finds it before this label.
    ElementRow click_catcher = label("clicklabel", {0, 0, 400, 430}, true, "", 11, black, true, false, false);
    click_catcher.bold = false;
    click_catcher.on_click = "clicklabelClick";
    rows.push_back(click_catcher);
    rows.push_back(image("bg", {0, 0, 400, 430}, true, "TITLE", false));
    rows.push_back(image("Comf1", {142, 293, 116, 27}, true, "TITLECOMF", false));
    // Lies exactly over Comf1: the image gives the look, and the transparent label above it takes
    // the mouse.
    ElementRow fly = label("Com1", {142, 293, 116, 27}, true, "FLY", 13, white, true, false, true);
    fly.on_click = "Com1Click";
    fly.on_mouse_move = "ComMouseMove";
    fly.on_mouse_leave = "ComMouseLeave";
    rows.push_back(fly);
    rows.push_back(image("Comf2", {142, 332, 116, 27}, true, "TITLECOMF", false));
    // Keeps the style and the move and leave handlers of fly. The click handler must be replaced
    // along with the name, bounds and text, or STORY would run Com1Click.
    ElementRow story = fly;
    story.name = "Com2";
    story.bounds = {142, 332, 116, 27};
    story.text = "STORY";
    story.on_click = "Com2Click";
    rows.push_back(story);
    rows.push_back(label("storylabel", {0, 308, 400, 32}, false, "", 13, white, true, false, true));
    rows.push_back(image("timegauge", {0, 27, 400, 9}, false, "TIMEGAUGE", false));
    // The only opaque label here: it fills its rectangle with black above timegauge, so the gauge
    // shows just where the mask does not reach.
    ElementRow mask = label("gaugemask", {0, 27, 400, 9}, false, "", 11, black, false, false, false);
    mask.bold = false;
    rows.push_back(mask);
    rows.push_back(image("bg_obj4", {329, 171, 26, 25}, false, nullptr, false));
    rows.push_back(image("bg_obj5", {329, 202, 26, 25}, false, nullptr, false));
    rows.push_back(image("bg_obj1", {287, 140, 26, 25}, false, nullptr, false));
    rows.push_back(image("bg_obj2", {287, 171, 26, 25}, false, nullptr, false));
    rows.push_back(image("bg_obj3", {287, 202, 26, 25}, false, nullptr, false));
    rows.push_back(image("fmr", {132, 140, 135, 100}, false, "FMR1", true));
    rows.push_back(label("speedlabel", {18, 400, 86, 13}, false, "スピード：0km/h", 11, white, true, true, false));
    rows.push_back(
        label("distancelabel", {18, 30, 127, 13}, false, "到達距離：0キロメートル", 11, black, true, true, false));
    // Places 29 pixels apart across and 28 down, three above and two below; seven takes the sixth,
    // at 76, 202.
    const Rect loaf_slots[] = {
        {18, 174, 23, 22}, {47, 174, 23, 22}, {76, 174, 23, 22}, {18, 202, 23, 22}, {47, 202, 23, 22}};
    const char* loaf_names[] = {"pan1", "pan2", "pan3", "pan4", "pan5"};
    // Hidden and disabled at first, so a press passes over them until they are both shown and
    // enabled.
    for (int i = 0; i < 5; ++i)
        rows.push_back(image(loaf_names[i], loaf_slots[i], false, nullptr, true, false, "panmousedown"));
    rows.push_back(image("seven", {76, 202, 23, 22}, false, nullptr, true, false, "sevenmousedown"));
    rows.push_back(image("click_sign", {175, 401, 52, 12}, false, "CLICK", true));
    rows.push_back(label("bonuslabel", {18, 6, 43, 13}, false, "ボーナス", 11, white, true, true, false));
    rows.push_back(image("seven_rest_gauge", {200, 0, 200, 40}, false, nullptr, false));
    rows.push_back(label("recordlabel", {218, 400, 85, 13}, false, "最高到達距離：", 11, white, true, true, false));
    rows.push_back(label("newrec", {87, 11, 79, 13}, false, "New Record！", 11, rgb(255, 2, 2), true, true, false));
    return rows;
}

// Gives an empty event for a null name, which the router takes as no handler. A name that is not
// in the table throws here, at load time, rather than going unnoticed until the event occurs.
template <typename Event>
Event bound(const std::map<std::string, Event>& table, const char* name) {
    if (!name) return {};
    auto found = table.find(name);
    if (found == table.end()) throw std::logic_error(std::string("the layout names a missing handler: ") + name);
    return found->second;
}

}  // namespace

void load_layout(Form& form, const Handlers& handlers) {
    form.Caption = "Zavolant";
    form.set_client_size(layout_client_width, layout_client_height);
    for (const ElementRow& row : layout_rows()) {
        Element* element;
        if (row.label) {
            LabelStyle style;
            style.font = FontSpec{"Tahoma", row.font_height, row.bold};
            style.colour = row.colour;
            style.background = row.background;
            style.transparent = row.transparent;
            style.autosize = row.autosize;
            style.alignment = row.centred ? Alignment::Centre : Alignment::Left;
            style.layout = row.centred ? Layout::Centre : Layout::Top;
            element = &form.add_label(row.name, row.bounds, style, row.text);
        } else {
            Image& picture = form.add_image(row.name, row.bounds, row.transparent);
            if (row.picture) {
                // TITLE is the one picture loaded as a JPEG; the other names are looked up as
                // bitmaps, so another JPEG would have to be added to this test.
                bool jpeg = std::string(row.picture) == "TITLE";
                picture.SetPicture(
                    media::AssetCatalogue::load(jpeg ? media::AssetKind::jpg : media::AssetKind::bmp, row.picture));
            }
            element = &picture;
        }
        element->SetVisible(row.visible);
        element->SetEnabled(row.enabled);
        element->OnClick = bound(handlers.notify, row.on_click);
        element->OnMouseDown = bound(handlers.mouse, row.on_mouse_down);
        element->OnMouseMove = bound(handlers.move, row.on_mouse_move);
        element->OnMouseLeave = bound(handlers.notify, row.on_mouse_leave);
    }
    // None of the timers is enabled here. The clock's period is 100 ms and that of the others
    // 15.625 ms, so a fast timer ticks 6.4 times to one tick of the clock.
    form.add_timer("timetimer", clock_timer_period_ns).OnTimer = bound(handlers.notify, "timetimerTimer");
    form.add_timer("flytimer", fast_timer_period_ns).OnTimer = bound(handlers.notify, "flytimerTimer");
    form.add_timer("animetimer", fast_timer_period_ns).OnTimer = bound(handlers.notify, "animetimerTimer");
    form.add_timer("itemtimer", fast_timer_period_ns).OnTimer = bound(handlers.notify, "itemtimerTimer");
    form.OnCreate = bound(handlers.notify, "FormCreate");
    form.OnDestroy = bound(handlers.notify, "FormDestroy");
}

}  // namespace ui
