/*
 * Lays a failure message out as a small form in a window of its own and waits to be dismissed. The
 * constructor fits a scale to the screen, cuts and wraps the message to the room left, builds the
 * elements and only then opens a window of the resulting size, which a FormView paints and feeds
 * with mouse events. Later events enter through handle, and painting is a separate step after
 * them. Dismissal only clears open_; the window lives until the box is destroyed. When no window
 * could be opened there is no view either, and the box is closed from the start.
 */
#include "app/ErrorBox.h"

#include "app/BoundedMessage.h"
#include "app/FormView.h"
#include "base/Utf8.h"
#include "media/Picture.h"
#include "ui/ClientWindow.h"
#include "ui/Desktop.h"
#include "ui/TextRenderer.h"
#include "ui/WindowEvent.h"
#include "ui/WindowScale.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr int margin = 16;
constexpr int icon_size = 32;
constexpr int line_height = 16;
constexpr int max_text_width = 420;
constexpr ui::Colour face = ui::rgb(240, 240, 240);
constexpr ui::Colour white = ui::rgb(255, 255, 255);
constexpr ui::Colour black = ui::rgb(0, 0, 0);
constexpr ui::Colour button_edge = ui::rgb(0, 120, 215);
constexpr ui::Colour button_face = ui::rgb(225, 225, 225);
constexpr ui::Colour button_pressed = ui::rgb(204, 228, 247);
constexpr int button_width = 75;
constexpr int button_height = 23;

// What the screen leaves for the box, less room for its frame.
constexpr int frame_allowance_width = 16;
constexpr int frame_allowance_height = 64;
// Below the text: the margin, the OK button and the space under it.
constexpr int below_text = margin + button_height + 12;
// A box with one short line.
constexpr int smallest_width = 200;
// 16 + 32 + 51 = 99 pixels. Two lines of text are as high as the icon, so only a third makes the
// box taller.
constexpr int smallest_height = margin + icon_size + below_text;
// No line of the box holds more characters than this, whatever their width:
// wrapping stays linear in the message.
constexpr std::size_t longest_line = 256;

// The stop icon: a red disc with a white cross, on the white of the box.
media::Picture stop_icon() {
    media::Picture icon;
    icon.width = icon_size;
    icon.height = icon_size;
    icon.pixels.assign(static_cast<std::size_t>(icon_size) * icon_size, white);
    // The centre, 15.5, lies between two pixels, which keeps the disc symmetric over the even
    // size.
    const double c = (icon_size - 1) / 2.0, radius = icon_size / 2.0 - 0.5;
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) {
            double dx = x - c, dy = y - c;
            if (dx * dx + dy * dy > radius * radius) continue;
            // A point is on the cross when it lies near a diagonal, that is when its two distances
            // from the centre are nearly equal; the bound on dx ends the arms. At x 20, y 21 the
            // distances are 4.5 and 5.5, so it is white; at x 25 dx is 9.5, so it is red.
            bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.2 && std::abs(dx) < 8.5;
            icon.pixels[static_cast<std::size_t>(y) * icon_size + x] = cross ? white : ui::rgb(214, 38, 38);
        }
    return icon;
}

// A line of the message: as large as its text, on what lies below.
ui::LabelStyle line_style(const ui::FontRequest& font) {
    return {.font = font, .colour = black, .transparent = true, .autosize = true};
}

// An area of one colour, with a word centred on it, if any.
ui::LabelStyle area_style(const ui::FontRequest& font, ui::Colour colour) {
    return {.font = font,
            .colour = black,
            .background = colour,
            .transparent = false,
            .alignment = ui::Alignment::centre,
            .layout = ui::Layout::centre};
}

}  // namespace

ui::FontRequest ErrorBox::font(const std::string& family) {
    return {.family = family, .height = 12};
}

// Fills each line one character at a time, measuring the whole line with the new character added.
// A newline always ends a line, and the last line is added even when empty, so the result holds at
// least one line, also for an empty message.
std::vector<std::string> ErrorBox::wrap(ui::TextRenderer& text, const ui::FontRequest& font, const std::string& message,
                                        int max_width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t line_characters = 0;
    for (std::size_t i = 0; i < message.size();) {
        std::size_t next = base::utf8::next(message, i);
        std::string piece = message.substr(i, next - i);
        if (piece == "\n") {
            lines.push_back(line);
            line.clear();
            line_characters = 0;
        } else if (!line.empty() &&
                   (line_characters >= longest_line || text.measure(font, line + piece).width > max_width)) {
            // Break at the last space when the line has one.
            std::size_t space = line.rfind(' ');
            // A space at the very start is no place to break, as it would leave an empty line.
            // When "hello wor" has no room for "l", "hello" is stored, the space is dropped and
            // "worl" goes on as the next line.
            if (space != std::string::npos && space > 0) {
                lines.push_back(line.substr(0, space));
                line.erase(0, space + 1);
                line += piece;
            } else {
                // A word without a space before it is cut where it stops fitting. Since an empty
                // line takes its first character unmeasured, a character wider than the limit
                // still gets a line and the loop moves on.
                lines.push_back(line);
                line = piece;
            }
            // Part of the old line may have been carried over, so the count is taken afresh.
            line_characters = base::utf8::count(line);
        } else {
            line += piece;
            ++line_characters;
        }
        i = next;
    }
    lines.push_back(line);
    return lines;
}

std::vector<std::string> ErrorBox::lines_for(ui::TextRenderer& text, const ui::FontRequest& font,
                                             const std::string& message, int max_width, int max_lines) {
    // Cutting the message before wrapping bounds the number of measurements.
    std::vector<std::string> lines = wrap(text, font, shown_message(message), max_width);
    if (static_cast<int>(lines.size()) <= max_lines) return lines;
    // On a very low screen max_lines can be zero or negative; one line is kept even then, so
    // back() has an element.
    lines.resize(static_cast<std::size_t>(std::max(max_lines, 1)));
    std::string& last = lines.back();
    // Whole characters are removed, never single bytes of one. The loop also ends on an empty
    // line, should the ellipsis alone be too wide.
    while (!last.empty() && text.measure(font, last + ellipsis).width > max_width)
        last.erase(base::utf8::previous(last, last.size()));
    last += ellipsis;
    return lines;
}

ErrorBox::ErrorBox(const Contents& contents, ui::Desktop& desktop, const base::Clock& clock, ui::TextRenderer& text)
    : form_(clock, text) {
    ui::Rect usable = desktop.usable_area(contents.owner);
    // Unknown, the screen sets no bound.
    if (usable.empty()) usable = {0, 0, 1 << 20, 1 << 20};
    // The box is laid out in its own pixels, so the screen holds fewer of them.
    scale_ = ui::fitted_scale(contents.scale, smallest_width, smallest_height, usable.width - frame_allowance_width,
                              usable.height - frame_allowance_height);
    // From here on sizes are in box pixels: a screen 1920 wide at scale 2 has room for 960.
    const int room_width = usable.width / scale_, room_height = usable.height / scale_;
    // The icon and the margins take 76 pixels. A room of 400 leaves 400 - 16 - 76 = 308 for text,
    // while one of 960 would leave 868 and is held to 420.
    const int text_width_limit =
        std::clamp(room_width - frame_allowance_width - (margin + icon_size + 12 + margin), 100, max_text_width);
    const ui::FontRequest font = ErrorBox::font(contents.font_family);
    // The form is built first because the window's size follows from it. A room 540 high allows
    // (540 - 64 - 51) / 16 = 26 lines.
    const ui::Rect client = build(font, lines_for(text, font, contents.message, text_width_limit,
                                                  (room_height - frame_allowance_height - below_text) / line_height));
    window_ = desktop.open_message_box(contents.caption, client.width, client.height, scale_, contents.owner);
    if (!window_) {
        open_ = false;
        return;
    }
    // The view sizes its frame from the form, so it has to come after build.
    view_ = std::make_unique<FormView>(form_, *window_, desktop.double_click());
    view_->paint();
}

ErrorBox::~ErrorBox() = default;

ui::Rect ErrorBox::build(const ui::FontRequest& font, const std::vector<std::string>& lines) {
    ui::TextRenderer& text = form_.text();
    int text_width = 0;
    for (const auto& line : lines) text_width = std::max(text_width, text.measure(font, line).width);
    const int text_height = static_cast<int>(lines.size()) * line_height;
    const int width = std::max(margin + icon_size + 12 + text_width + margin, smallest_width);
    const int height = margin + std::max(icon_size, text_height) + below_text;
    const ui::Rect button{width - margin - button_width, height - 12 - button_height, button_width, button_height};

    form_.SetName("ErrorBox");
    form_.set_client_size(width, height);
    form_.Color = face;
    form_.add_label("message_area", {0, 0, width, button.top - 12}, area_style(font, white), "");
    form_.add_image("icon", {margin, margin, icon_size, icon_size}, false).SetPicture(stop_icon());
    // Text lower than the icon is centred beside it: a single line starts at 24, two or more at
    // 16.
    int y = margin + std::max(0, (icon_size - text_height) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i, y += line_height)
        form_.add_label("line" + std::to_string(i + 1), {margin + icon_size + 12, y, 0, 0}, line_style(font), lines[i]);
    // The edge takes the mouse; the face on it lets it through.
    ui::Label& edge = form_.add_label("OK_edge", button, area_style(font, button_edge), "");
    edge.OnMouseDown = [this](ui::Element&, ui::MouseButton pressed, ui::ShiftState, int, int) { press(pressed); };
    edge.OnMouseUp = [this](ui::Element& sender, ui::MouseButton released, ui::ShiftState, int x, int y) {
        // The coordinates are relative to the button, and a release can arrive from outside it.
        release(released, x >= 0 && y >= 0 && x < sender.Width() && y < sender.Height());
    };
    button_face_ = &form_.add_label("OK", {button.left + 1, button.top + 1, button.width - 2, button.height - 2},
                                    area_style(font, button_face), "OK");
    button_face_->SetEnabled(false);
    return {0, 0, width, height};
}

void ErrorBox::press(ui::MouseButton button) {
    if (button != ui::MouseButton::left) return;
    pressed_ = true;
    button_face_->SetColor(button_pressed);
}

void ErrorBox::release(ui::MouseButton button, bool over_the_button) {
    // Only a release that follows a left press on the button counts. Letting go elsewhere restores
    // the face and leaves the box open.
    if (button != ui::MouseButton::left || !pressed_) return;
    pressed_ = false;
    button_face_->SetColor(button_face);
    if (over_the_button) open_ = false;
}

std::uint32_t ErrorBox::id() const {
    return window_ ? window_->id() : 0;
}

const ui::Canvas& ErrorBox::canvas() const {
    return view_ ? view_->frame() : unpainted_;
}

void ErrorBox::handle(const ui::WindowEvent& event) {
    switch (event.kind) {
        case ui::WindowEvent::Kind::key:
            if (event.key == ui::Key::enter || event.key == ui::Key::escape || event.key == ui::Key::space)
                open_ = false;
            break;
        case ui::WindowEvent::Kind::close:
            open_ = false;
            break;
        case ui::WindowEvent::Kind::repaint:
            // This only marks the window for repainting; paint_if_needed puts the frame on the
            // screen.
            view_->repaint_window();
            break;
        case ui::WindowEvent::Kind::press:
        case ui::WindowEvent::Kind::release:
        case ui::WindowEvent::Kind::move:
            view_->handle_mouse(event);
            break;
        default:
            break;
    }
}

void ErrorBox::paint_if_needed() {
    if (open_ && view_) view_->paint();
}

}  // namespace app
