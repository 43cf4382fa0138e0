#include "ui/Form.h"

#include "base/Errors.h"
#include "ui/Canvas.h"

#include <strings.h>
#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace ui {

Form::Form(const base::Clock& clock) : Component("Form1"), clock_(clock), timers_(clock) {}

Form::~Form() = default;

Image& Form::add_image(std::string name, Rect bounds, bool transparent) {
    auto image = std::make_unique<Image>(*this, std::move(name), bounds, transparent);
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
    std::string wanted(name);
    for (const auto& element : elements_)
        if (::strcasecmp(element->Name().c_str(), wanted.c_str()) == 0) return element.get();
    for (const auto& timer : timers_.timers())
        if (::strcasecmp(timer->Name().c_str(), wanted.c_str()) == 0) return timer.get();
    return nullptr;
}

void Form::missing_component(std::string_view name) const {
    const std::string quoted = "\"" + std::string(name) + "\"";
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
    std::rotate(place, place + 1, stacking_.end());
    invalidate();
}

void Form::send_to_back(Element& element) {
    auto place = std::find(stacking_.begin(), stacking_.end(), &element);
    if (place == stacking_.end()) return;
    std::rotate(stacking_.begin(), place, place + 1);
    invalidate();
}

void Form::compose(Canvas& canvas) {
    if (canvas.width() != client_width_ || canvas.height() != client_height_)
        canvas.resize(client_width_, client_height_);
    canvas.fill(canvas.bounds(), Color);
    for (const Element* element : stacking_)
        if (element->Visible()) element->paint(canvas, canvas.bounds());
    dirty_ = false;
}

void Form::dispatch(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const base::PlatformError& failure) {
        if (report_error)
            report_error(failure.what());
        else
            std::cerr << base::report_text(failure.what()) << '\n';
    }
}

}  // namespace ui
