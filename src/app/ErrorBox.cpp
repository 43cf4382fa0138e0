#include "app/ErrorBox.h"

#include "app/BoundedMessage.h"
#include "app/ScaledCopy.h"
#include "app/WindowManagerHints.h"
#include "app/WindowScale.h"
#include "base/Utf8.h"
#include "ui/TextRenderer.h"

#include <SDL.h>
#include <algorithm>

namespace {

const ui::FontSpec box_font{.family = "Tahoma", .height = 12};
constexpr int margin = 16;
constexpr int icon_size = 32;
constexpr int line_height = 16;
constexpr int max_text_width = 420;
constexpr ui::Colour face = ui::rgb(240, 240, 240);
constexpr ui::Colour white = ui::rgb(255, 255, 255);

// The stop icon: a red disc with a white cross.
void draw_stop_icon(ui::Canvas& canvas, int left, int top) {
    const double c = (icon_size - 1) / 2.0, radius = icon_size / 2.0 - 0.5;
    for (int y = 0; y < icon_size; ++y)
        for (int x = 0; x < icon_size; ++x) {
            double dx = x - c, dy = y - c;
            if (dx * dx + dy * dy > radius * radius) continue;
            bool cross = std::abs(std::abs(dx) - std::abs(dy)) < 2.2 && std::abs(dx) < 8.5;
            canvas.fill({left + x, top + y, 1, 1}, cross ? white : ui::rgb(214, 38, 38));
        }
}

// What the screen leaves for the box, less room for its frame.
constexpr int frame_allowance_width = 16;
constexpr int frame_allowance_height = 64;
// Below the text: the margin, the OK button and the space under it.
constexpr int below_text = margin + 23 + 12;
// A box with one short line.
constexpr int smallest_width = 200;
constexpr int smallest_height = margin + icon_size + below_text;
// No line of the box holds more characters than this, whatever their width:
// wrapping stays linear in the message.
constexpr std::size_t longest_line = 256;

// The usable area of the owner's screen; unbounded when it is not known.
SDL_Rect usable_area(SDL_Window* owner) {
    SDL_Rect usable{0, 0, 0, 0};
    const int display = owner ? std::max(SDL_GetWindowDisplayIndex(owner), 0) : 0;
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {0, 0, 1 << 20, 1 << 20};
    return usable;
}

}  // namespace

std::vector<std::string> ErrorBox::wrap(const std::string& message, int max_width) {
    auto& text = ui::TextRenderer::shared();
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
                   (line_characters >= longest_line || text.measure(box_font, line + piece).width > max_width)) {
            // Break at the last space when the line has one.
            std::size_t space = line.rfind(' ');
            if (space != std::string::npos && space > 0) {
                lines.push_back(line.substr(0, space));
                line.erase(0, space + 1);
                line += piece;
            } else {
                lines.push_back(line);
                line = piece;
            }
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

std::vector<std::string> ErrorBox::lines_for(const std::string& message, int max_width, int max_lines) {
    std::vector<std::string> lines = wrap(bounded_message::shown(message), max_width);
    if (static_cast<int>(lines.size()) <= max_lines) return lines;
    lines.resize(static_cast<std::size_t>(std::max(max_lines, 1)));
    std::string& last = lines.back();
    while (!last.empty() &&
           ui::TextRenderer::shared().measure(box_font, last + bounded_message::ellipsis).width > max_width)
        last.erase(base::utf8::previous(last, last.size()));
    last += bounded_message::ellipsis;
    return lines;
}

ErrorBox::ErrorBox(const std::string& caption, const std::string& message, SDL_Window* owner, int scale)
    : canvas_(1, 1) {
    const SDL_Rect usable = usable_area(owner);
    // The box is laid out in its own pixels, so the screen holds fewer of them.
    scale_ = window_scale::fitted(scale, smallest_width, smallest_height, usable.w - frame_allowance_width,
                                  usable.h - frame_allowance_height);
    const int room_width = usable.w / scale_, room_height = usable.h / scale_;
    const int text_width_limit =
        std::clamp(room_width - frame_allowance_width - (margin + icon_size + 12 + margin), 100, max_text_width);
    lines_ = lines_for(message, text_width_limit, (room_height - frame_allowance_height - below_text) / line_height);
    int text_width = 0;
    for (const auto& line : lines_)
        text_width = std::max(text_width, ui::TextRenderer::shared().measure(box_font, line).width);
    int text_height = static_cast<int>(lines_.size()) * line_height;
    int width = std::max(margin + icon_size + 12 + text_width + margin, smallest_width);
    int content = std::max(icon_size, text_height);
    int height = margin + content + below_text;
    canvas_.resize(width, height);
    button_ = {width - margin - 75, height - 12 - 23, 75, 23};
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width * scale_,
                               height * scale_, SDL_WINDOW_HIDDEN);
    if (!window_) {
        open_ = false;
        return;
    }
    window_manager_hints::describe_message_box(window_, owner);
    place_over(owner);
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    paint();
}

void ErrorBox::place_over(SDL_Window* owner) {
    const int display = std::max(owner ? SDL_GetWindowDisplayIndex(owner) : SDL_GetWindowDisplayIndex(window_), 0);
    const bool owner_shown = owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN);
    window_manager_hints::centre_frame(
        window_, display, owner_shown ? std::optional(window_manager_hints::frame_centre(owner)) : std::nullopt);
}

ErrorBox::~ErrorBox() {
    if (window_) SDL_DestroyWindow(window_);
}

std::uint32_t ErrorBox::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

bool ErrorBox::on_button(int x, int y) const {
    return button_.contains(x / scale_, y / scale_);
}

void ErrorBox::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_ESCAPE ||
                event.key.keysym.sym == SDLK_KP_ENTER || event.key.keysym.sym == SDLK_SPACE)
                open_ = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && on_button(event.button.x, event.button.y)) {
                pressed_ = true;
                dirty_ = true;
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                dirty_ = true;
                if (on_button(event.button.x, event.button.y)) open_ = false;
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
            if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                dirty_ = true;
            break;
        default:
            break;
    }
}

void ErrorBox::paint_if_needed() {
    if (dirty_ && open_) paint();
}

void ErrorBox::paint() {
    dirty_ = false;
    auto& text = ui::TextRenderer::shared();
    canvas_.fill(canvas_.bounds(), white);
    canvas_.fill({0, button_.top - 12, canvas_.width(), canvas_.height()}, face);
    draw_stop_icon(canvas_, margin, margin);
    int text_height = static_cast<int>(lines_.size()) * line_height;
    int y = margin + std::max(0, (icon_size - text_height) / 2);
    for (const auto& line : lines_) {
        canvas_.draw_mask(text.render(box_font, line), margin + icon_size + 12, y, ui::rgb(0, 0, 0), canvas_.bounds());
        y += line_height;
    }
    canvas_.fill(button_, ui::rgb(0, 120, 215));
    canvas_.fill({button_.left + 1, button_.top + 1, button_.width - 2, button_.height - 2},
                 pressed_ ? ui::rgb(204, 228, 247) : ui::rgb(225, 225, 225));
    auto ok = text.render(box_font, "OK");
    canvas_.draw_mask(ok, button_.left + (button_.width - ok.width) / 2, button_.top + (button_.height - ok.height) / 2,
                      ui::rgb(0, 0, 0), canvas_.bounds());
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    SDL_LockSurface(surface);
    copy_scaled(canvas_, canvas_.bounds(), scale_, 0, 0, *surface, scaled_rows_);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}
