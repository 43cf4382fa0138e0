#pragma once
#include "ui/Component.h"
#include "ui/EventHandlers.h"
#include "ui/FontRequest.h"
#include "ui/Geometry.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/TimerQueue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace base {
class Clock;
}

namespace ui {

class Canvas;
class TextRenderer;

// The window's client area with its elements and timers: what the game logic
// sees of the window.
class Form : public Component {
public:
    // The form's labels are drawn by `text`.
    Form(const base::Clock& clock, TextRenderer& text);
    ~Form() override;

    Image& add_image(std::string name, Rect bounds, bool transparent);
    Label& add_label(std::string name, Rect bounds, LabelStyle style, std::string text);
    Timer& add_timer(std::string name, std::int64_t period_ns);

    // The element or timer of that name, compared without regard to case,
    // or null.
    Component* FindComponent(std::string_view name) const;
    // The same as the type that the caller knows it has. A name that the form
    // does not hold, or a component of another type, is a programming error:
    // throws std::logic_error naming it.
    template <typename Kind>
    Kind& component(std::string_view name) const {
        if (auto* found = dynamic_cast<Kind*>(FindComponent(name))) return *found;
        missing_component(name);
    }

    // The width of the client area, as the window has it now.
    int ClientWidth() const { return client_width_; }
    int ClientHeight() const { return client_height_; }
    void set_client_size(int width, int height);

    // Elements from the bottom of the stack to the top.
    const std::vector<Element*>& stacking() const { return stacking_; }
    void bring_to_front(Element& element);
    void send_to_back(Element& element);

    TimerQueue& timers() { return timers_; }
    const base::Clock& clock() const { return clock_; }
    TextRenderer& text() const { return text_; }

    // True when something visible changed since the last compose.
    bool needs_paint() const { return !damage_.empty(); }
    // Marks the whole client area as changed.
    void invalidate();
    // Marks an area of the client as changed, as elements do when they move,
    // show, hide, restack or change what they show.
    void invalidate(const Rect& area);
    // Composes the client area: background colour, then every visible element
    // from the bottom up, each clipped to its rectangle and the client area.
    void compose(Canvas& canvas);
    // Composes only the areas changed since the last compose into `canvas`,
    // which holds the frame composed before; returns those areas, clipped to
    // the client. A canvas of another size is composed whole.
    std::vector<Rect> compose_changes(Canvas& canvas);

    // Runs one event handler; a platform failure (running out of memory
    // among them) ends it and goes to report_error, and the program goes on. Any other exception is a
    // programming error, not the player's: it leaves the loop and ends the
    // program.
    void dispatch(const std::function<void()>& handler);
    std::function<void(const std::string& message)> report_error;

    std::string Caption;
    Colour Color = rgb(240, 240, 240);
    // The family that the form's labels write in, and its bold sample.
    FontRequest Font;
    NotifyEvent OnCreate;
    NotifyEvent OnDestroy;

private:
    [[noreturn]] void missing_component(std::string_view name) const;

    const base::Clock& clock_;
    TextRenderer& text_;
    std::vector<std::unique_ptr<Element>> elements_;
    std::vector<Element*> stacking_;
    TimerQueue timers_;
    int client_width_ = 0;
    int client_height_ = 0;
    // Changed areas, merged where that costs little; the whole client when
    // they grow many.
    std::vector<Rect> damage_;
};

}  // namespace ui
