/*
 * Owns the elements and timers, and composes frames from the elements. Changes gather as
 * rectangles in damage_ through invalidate(); compose_changes() takes that list and repaints only
 * those areas, while compose() repaints everything and empties it. Both paint in the order of
 * stacking_, which holds plain pointers to the objects that elements_ owns, so the two lists must
 * hold the same elements.
 */
#include "ui/Form.h"

#include "base/Errors.h"
#include "base/SameText.h"
#include "ui/Canvas.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <stdexcept>

namespace ui {

Form::Form(const base::Clock& clock, TextRenderer& text) : Component(""), clock_(clock), text_(text), timers_(clock) {}

Form::~Form() = default;

Image& Form::add_image(std::string name, Rect bounds, bool transparent) {
    auto image = std::make_unique<Image>(*this, std::move(name), bounds, transparent);
    // Taken before the move, which leaves `image` null.
    Image& added = *image;
    stacking_.push_back(image.get());
    elements_.push_back(std::move(image));
    return added;
}

Label& Form::add_label(std::string name, Rect bounds, LabelStyle style, std::string text) {
    auto label = std::make_unique<Label>(*this, std::move(name), bounds, std::move(style), std::move(text));
    Label& added = *label;
    stacking_.push_back(label.get());
    elements_.push_back(std::move(label));
    return added;
}

Timer& Form::add_timer(std::string name, std::int64_t period_ns) {
    return timers_.add(std::move(name), period_ns);
}

Component* Form::FindComponent(std::string_view name) const {
    // Elements are searched before timers, in order of creation whatever the stacking, so an
    // element hides a timer of the same name.
    for (const auto& element : elements_)
        if (base::SameText(element->Name(), name)) return element.get();
    for (const auto& timer : timers_.timers())
        if (base::SameText(timer->Name(), name)) return timer.get();
    return nullptr;
}

void Form::missing_component(std::string_view name) const {
    const std::string quoted = "\"" + std::string(name) + "\"";
    // The typed lookup also lands here when its cast fails, so a second search tells a wrong type
    // from a missing name.
    if (FindComponent(name)) throw std::logic_error(Name() + " has a component " + quoted + " of another type");
    throw std::logic_error(Name() + " has no component named " + quoted);
}

void Form::set_client_size(int width, int height) {
    if (width == client_width_ && height == client_height_) return;
    client_width_ = width;
    client_height_ = height;
    invalidate();
}

void Form::bring_to_front(Element& element) {
    auto place = std::find(stacking_.begin(), stacking_.end(), &element);
    if (place == stacking_.end()) return;
    // Shifts the elements above down by one and keeps their order: B in [A, B, C, D] gives [A, C,
    // D, B].
    std::rotate(place, place + 1, stacking_.end());
    if (element.Visible()) invalidate(element.Bounds());
}

void Form::send_to_back(Element& element) {
    auto place = std::find(stacking_.begin(), stacking_.end(), &element);
    if (place == stacking_.end()) return;
    // The reverse: C in [A, B, C, D] gives [C, A, B, D].
    std::rotate(stacking_.begin(), place, place + 1);
    if (element.Visible()) invalidate(element.Bounds());
}

namespace {

constexpr std::size_t most_damage_areas = 16;

Rect bounding(const Rect& a, const Rect& b) {
    const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

long long area_of(const Rect& r) {
    // Widened before multiplying, so that large rectangles do not overflow int.
    return static_cast<long long>(r.width) * r.height;
}

}  // namespace

void Form::invalidate() {
    damage_.assign(1, Rect{0, 0, client_width_, client_height_});
}

void Form::invalidate(const Rect& area) {
    Rect changed = area.intersect({0, 0, client_width_, client_height_});
    if (changed.empty()) return;
    // Joins areas whose common box is hardly larger than the two: a moving
    // element's old and new places, neighbouring loaves.
    for (std::size_t i = 0; i < damage_.size();) {
        const Rect joined = bounding(damage_[i], changed);
        // With 256 pixels to spare, two 10 x 10 areas side by side with a gap of 10 join (300 <=
        // 456), while with a gap of 50 they stay separate (700 > 456).
        if (area_of(joined) <= area_of(damage_[i]) + area_of(changed) + 256) {
            changed = joined;
            damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown box may now be near areas already passed over, so the search starts again;
            // each join removes an entry, so it ends.
            i = 0;
        } else {
            ++i;
        }
    }
    damage_.push_back(changed);
    if (damage_.size() > most_damage_areas) {
        Rect all = damage_.front();
        for (const Rect& r : damage_) all = bounding(all, r);
        damage_.assign(1, all);
    }
}

void Form::compose(Canvas& canvas) {
    if (canvas.width() != client_width_ || canvas.height() != client_height_)
        canvas.resize(client_width_, client_height_);
    canvas.fill(canvas.bounds(), Color);
    for (const Element* element : stacking_)
        if (element->Visible()) element->paint(canvas, canvas.bounds());
    damage_.clear();
}

std::vector<Rect> Form::compose_changes(Canvas& canvas) {
    if (canvas.width() != client_width_ || canvas.height() != client_height_) {
        compose(canvas);
        return {canvas.bounds()};
    }
    std::vector<Rect> changed;
    // Leaves damage_ empty, so needs_paint() is false until something changes again.
    changed.swap(damage_);
    for (const Rect& area : changed) {
        // What lies under an element that covers the area cannot show.
        auto bottom = stacking_.end();
        while (bottom != stacking_.begin() && !((*(bottom - 1))->Visible() && (*(bottom - 1))->covers(area))) --bottom;
        // Reaching the beginning means that nothing covers the area, so the background goes first.
        // Otherwise `bottom` is one past the topmost covering element, and the step back makes
        // painting start with it.
        if (bottom == stacking_.begin())
            canvas.fill(area, Color);
        else
            --bottom;
        for (auto it = bottom; it != stacking_.end(); ++it)
            if ((*it)->Visible()) (*it)->paint(canvas, area);
    }
    return changed;
}

void Form::dispatch(const std::function<void()>& handler) {
    auto report = [this](const base::PlatformError& failure) {
        if (report_error)
            report_error(failure.what());
        else
            std::cerr << base::report_text(failure.what()) << '\n';
    };
    try {
        // Whatever the handler changed before it threw stays changed.
        handler();
    } catch (const base::PlatformError& failure) {
        report(failure);
    } catch (const std::bad_alloc&) {
        report(base::EOutOfMemory());
    }
}

}  // namespace ui
