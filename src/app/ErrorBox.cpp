#include "app/ErrorBox.h"

#include "ui/TextRenderer.h"

#include <SDL.h>
#include <algorithm>

namespace {

const ui::FontSpec box_font{"Tahoma", 12, false};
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

std::size_t next_character(const std::string& text, std::size_t i) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i;
}

}  // namespace

std::vector<std::string> ErrorBox::wrap(const std::string& message, int max_width) {
    auto& text = ui::TextRenderer::shared();
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < message.size();) {
        std::size_t next = next_character(message, i);
        std::string piece = message.substr(i, next - i);
        if (piece == "\n") {
            lines.push_back(line);
            line.clear();
        } else if (!line.empty() && text.measure(box_font, line + piece).width > max_width) {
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
        } else {
            line += piece;
        }
        i = next;
    }
    lines.push_back(line);
    return lines;
}

ErrorBox::ErrorBox(const std::string& caption, const std::string& message, SDL_Window* owner)
    : lines_(wrap(message, max_text_width)), canvas_(1, 1) {
    int text_width = 0;
    for (const auto& line : lines_)
        text_width = std::max(text_width, ui::TextRenderer::shared().measure(box_font, line).width);
    int text_height = static_cast<int>(lines_.size()) * line_height;
    int width = std::max(margin + icon_size + 12 + text_width + margin, 200);
    int content = std::max(icon_size, text_height);
    int height = margin + content + margin + 23 + 12;
    canvas_.resize(width, height);
    button_ = {width - margin - 75, height - 12 - 23, 75, 23};
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        open_ = false;
        return;
    }
    if (owner && (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN)) SDL_SetWindowModalFor(window_, owner);
    SDL_RaiseWindow(window_);
    paint();
}

ErrorBox::~ErrorBox() {
    if (window_) SDL_DestroyWindow(window_);
}

std::uint32_t ErrorBox::id() const {
    return window_ ? SDL_GetWindowID(window_) : 0;
}

bool ErrorBox::on_button(int x, int y) const {
    return button_.contains(x, y);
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
    SDL_ConvertPixels(std::min(surface->w, canvas_.width()), std::min(surface->h, canvas_.height()),
                      SDL_PIXELFORMAT_RGB888, canvas_.pixels().data(), canvas_.width() * 4, surface->format->format,
                      surface->pixels, surface->pitch);
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window_);
}
