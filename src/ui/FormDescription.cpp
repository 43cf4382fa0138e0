/*
 * Builds a form from tables of rows. For each element row it creates the element, sets its state,
 * then looks the handler names up in the maps that the caller supplies and stores the handlers
 * found. Rows must run from the bottom of the stack upwards, since each new element goes on top of
 * those before it.
 */
#include "ui/FormDescription.h"

#include "media/AssetCatalogue.h"
#include "ui/Form.h"

#include <stdexcept>

namespace ui {

namespace {

template <typename Event>
Event bound(const std::map<std::string, Event>& table, const char* name) {
    // No name gives an empty handler, which tests false; an unknown name throws, so a misspelling
    // shows when the form is built and not at the first click.
    if (!name) return {};
    auto found = table.find(name);
    if (found == table.end()) throw std::logic_error(std::string("the form names a missing handler: ") + name);
    return found->second;
}

Element& add_element(Form& form, const ElementRow& row, const char* font_family) {
    const Rect bounds{row.left, row.top, row.width, row.height};
    if (row.kind == ElementKind::label) {
        const LabelStyle style{.font = FontSpec{font_family, row.font_px, row.bold},
                               .colour = row.colour,
                               .background = row.background,
                               .transparent = row.transparent,
                               .autosize = row.autosize,
                               .alignment = row.centred ? Alignment::Centre : Alignment::Left,
                               .layout = row.centred ? Layout::Centre : Layout::Top};
        return form.add_label(row.name, bounds, style, row.text);
    }
    Image& image = form.add_image(row.name, bounds, row.transparent);
    if (row.picture) image.SetPicture(media::AssetCatalogue::load(row.picture_kind, row.picture));
    return image;
}

}  // namespace

void build_form(Form& form, const FormDescription& description, const Handlers& handlers) {
    form.Caption = description.caption;
    form.set_client_size(description.client_width, description.client_height);
    // A throw in this loop leaves the form holding the rows added so far.
    for (const ElementRow& row : description.elements) {
        Element& element = add_element(form, row, description.font_family);
        element.SetVisible(row.visible);
        element.SetEnabled(row.enabled);
        element.OnClick = bound(handlers.notify, row.on_click);
        element.OnMouseDown = bound(handlers.mouse, row.on_mouse_down);
        element.OnMouseMove = bound(handlers.move, row.on_mouse_move);
        element.OnMouseLeave = bound(handlers.notify, row.on_mouse_leave);
    }
    for (const TimerRow& row : description.timers)
        form.add_timer(row.name, row.period_ns).OnTimer = bound(handlers.notify, row.on_timer);
    // Only stored here: building the form does not run OnCreate.
    form.OnCreate = bound(handlers.notify, description.on_create);
    form.OnDestroy = bound(handlers.notify, description.on_destroy);
}

}  // namespace ui
