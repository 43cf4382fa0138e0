#pragma once
#include "media/AssetCatalogue.h"
#include "ui/Form.h"
#include "ui/FormDescription.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/TextRenderer.h"
#include "ui/Timer.h"

#include <exception>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ui {

namespace building {

// Reports a description that cannot be built: a fault of the program, not of
// the player's files. Throws std::logic_error naming the form and the row.
[[noreturn]] void refuse(const Form& form, const char* name, const char* fault);

// The owner's handler as an event property: the method, called on the owner.
template <typename Owner, typename... Args>
Handler<Args...> bound(Owner& owner, void (Owner::*method)(Args...)) {
    if (!method) return {};
    return [target = &owner, method](Args... args) { (target->*method)(args...); };
}

// The form's font: the description's family, judged bold by its sample.
template <typename Owner>
FontRequest form_font(const FormDescription<Owner>& description) {
    return FontRequest{.family = description.font_family, .bold_sample = description.bold_sample};
}

// What a label's row writes with, in the form's font.
template <typename Owner>
FontRequest label_font(FontRequest font, const ElementRow<Owner>& row) {
    font.height = row.font_px;
    font.bold = row.bold;
    return font;
}

template <typename Owner>
Element& add_element(Form& form, Owner& owner, const ElementRow<Owner>& row, media::AssetCatalogue& pictures) {
    if (!row.name || (row.image == nullptr) == (row.label == nullptr))
        refuse(form, row.name, "needs a name and one image or label member");
    const Rect bounds{row.left, row.top, row.width, row.height};
    if (row.label) {
        const FontRequest font = label_font(form.Font, row);
        const LabelStyle style{.font = font,
                               .colour = row.colour,
                               .background = row.background,
                               .transparent = row.transparent,
                               .autosize = row.autosize,
                               .alignment = row.centred ? Alignment::centre : Alignment::left,
                               .layout = row.centred ? Layout::centre : Layout::top};
        return *(owner.*row.label = &form.add_label(row.name, bounds, style, row.text));
    }
    Image& image = form.add_image(row.name, bounds, row.transparent);
    if (row.picture) image.SetPicture(pictures.load(row.picture_kind, row.picture));
    return *(owner.*row.image = &image);
}

// Whether the member of the row holds `component`, the one the row made.
template <typename Owner, typename Row>
bool holds(const Owner& owner, const Row& row, const Component* component) {
    if constexpr (requires { row.timer; })
        return owner.*row.timer == component;
    else
        return row.image ? owner.*row.image == component : owner.*row.label == component;
}

}  // namespace building

// Creates every element and timer of `description` in `form`, in stacking
// order, with the carried pictures of `pictures`, puts each into the member
// of `owner` that its row names and binds the owner's handlers. Then checks
// that each name finds the component made for it (no name is given twice, in
// any case) and that each member holds the component of its own row (no
// member is bound twice): throws std::logic_error naming the fault.
template <typename Owner>
void build_form(Form& form, Owner& owner, const FormDescription<Owner>& description, media::AssetCatalogue& pictures) {
    using building::bound;
    form.SetName(description.name);
    form.Caption = description.caption;
    form.Font = building::form_font(description);
    form.set_client_size(description.client_width, description.client_height);
    std::vector<const Component*> elements, timers;
    for (const ElementRow<Owner>& row : description.elements) {
        Element& element = building::add_element(form, owner, row, pictures);
        elements.push_back(&element);
        element.SetVisible(row.visible);
        element.SetEnabled(row.enabled);
        element.OnClick = bound(owner, row.on_click);
        element.OnMouseDown = bound(owner, row.on_mouse_down);
        element.OnMouseMove = bound(owner, row.on_mouse_move);
        element.OnMouseLeave = bound(owner, row.on_mouse_leave);
    }
    for (const TimerRow<Owner>& row : description.timers) {
        if (!row.name || !row.timer) building::refuse(form, row.name, "needs a name and a timer member");
        Timer& timer = form.add_timer(row.name, row.period_ns);
        timer.OnTimer = bound(owner, row.on_timer);
        owner.*row.timer = &timer;
        timers.push_back(&timer);
    }
    form.OnCreate = bound(owner, description.on_create);
    form.OnDestroy = bound(owner, description.on_destroy);

    auto check = [&](const auto& rows, const std::vector<const Component*>& made) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (form.FindComponent(rows[i].name) != made[i]) building::refuse(form, rows[i].name, "is given twice");
            if (!building::holds(owner, rows[i], made[i])) building::refuse(form, rows[i].name, "shares its member");
        }
    };
    check(description.elements, elements);
    check(description.timers, timers);
}

// What building `description` opens, a step for each font of its labels and
// each carried picture of its images, for a caller that lets the system run
// between long steps and so does them before it builds: the text renderer
// keeps the faces that a step opened and the catalogue the pictures. A step
// that fails leaves the failure to the building, which reports it as always.
template <typename Owner>
std::vector<std::function<void()>> preparations(const FormDescription<Owner>& description,
                                                media::AssetCatalogue& pictures, TextRenderer& text) {
    std::vector<std::function<void()>> steps;
    std::set<FontRequest> fonts;
    std::set<std::pair<media::AssetKind, std::string>> carried;
    for (const ElementRow<Owner>& row : description.elements) {
        if (row.label) {
            const FontRequest font = building::label_font(building::form_font(description), row);
            if (fonts.insert(font).second) steps.push_back([&text, font] { text.measure(font, ""); });
        } else if (row.picture && carried.emplace(row.picture_kind, row.picture).second) {
            steps.push_back([&pictures, &row] {
                try {
                    pictures.load(row.picture_kind, row.picture);
                } catch (const std::exception&) {
                    // Reported by the building.
                }
            });
        }
    }
    return steps;
}

}  // namespace ui
