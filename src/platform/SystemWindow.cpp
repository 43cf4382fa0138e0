/*
 * Puts composed frames on an SDL window, enlarged by a whole factor, and maps window positions
 * back to form pixels through the same scale and offsets. Two factories make the windows, and each
 * finished object owns its SDL window. Fullscreen replaces scale_ while window_scale_ keeps the
 * factor to return to. Painting copies the frame's areas first and the overlay over them, then
 * hands the touched rectangles to the system. On the game window an event watch also corrects the
 * size as SDL reports changes.
 */
#include "platform/SystemWindow.h"

#include "media/Picture.h"
#include "platform/ScaledCopy.h"
#include "platform/System.h"
#include "ui/Canvas.h"
#include "ui/WindowScale.h"

#include <SDL.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace platform {

namespace {

// The player's ZAVOLANT_SCALE first, then what the desktop says.
int requested_scale(SDL_Window* window) {
    // The desktop's values are asked of a window, so the window has to exist before its scale can
    // be chosen.
    ui::ScaleSources sources = system::desktop_scale(window);
    if (const char* player = std::getenv("ZAVOLANT_SCALE")) sources.zavolant_scale = player;
    return ui::requested_scale(sources);
}

}  // namespace

// Takes over the SDL window, which the destructor destroys. The client size is in form pixels,
// before scaling.
SystemWindow::SystemWindow(SDL_Window* window, int client_width, int client_height, int scale)
    : window_(window),
      layout_width_(client_width),
      layout_height_(client_height),
      window_scale_(scale),
      scale_(scale) {}

// The window is made hidden at scale 1, because its display and the desktop's scale can only be
// asked of an existing window; it grows afterwards.
std::unique_ptr<SystemWindow> SystemWindow::game_window(const std::string& caption, int client_width, int client_height,
                                                        const media::Picture& icon) {
    const std::uint32_t resizable = system::traits.frame_resizable ? SDL_WINDOW_RESIZABLE : 0;
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, client_width,
                                          client_height, SDL_WINDOW_HIDDEN | resizable);
    if (!window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    // The surface borrows the icon's pixels, four bytes each, hence the row length of width * 4.
    // SDL keeps its own copy of the icon, so the surface can go at once. Without a surface the
    // window simply has no icon of its own.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGB888);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    system::describe_game_window(window);
    // If SDL cannot tell the usable area, the rectangle keeps the unscaled client size and the
    // scale is fitted to that. A negative display index, SDL's error value, becomes the first
    // display.
    SDL_Rect usable{0, 0, client_width, client_height};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &usable);
    const int scale = ui::fitted_scale(requested_scale(window), client_width, client_height, usable.w, usable.h);
    if (scale > 1) {
        // A 400 x 430 form at scale 2 makes an 800 x 860 window, which has to be centred anew for
        // its larger size.
        SDL_SetWindowSize(window, client_width * scale, client_height * scale);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    std::unique_ptr<SystemWindow> made(new SystemWindow(window, client_width, client_height, scale));
    // The watch holds the object's bare address. Returning the unique_ptr moves ownership but not
    // the object, so the address holds until the destructor removes the watch, which watched_
    // tells it to do.
    SDL_AddEventWatch(keep_size_allowed, made.get());
    made->watched_ = true;
    return made;
}

std::unique_ptr<SystemWindow> SystemWindow::message_box(const std::string& caption, int client_width, int client_height,
                                                        int scale, const SystemWindow* owner) {
    SDL_Window* window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          client_width * scale, client_height * scale, SDL_WINDOW_HIDDEN);
    if (!window) return nullptr;
    std::unique_ptr<SystemWindow> made(new SystemWindow(window, client_width, client_height, scale));
    SDL_Window* owner_window = owner ? owner->window_ : nullptr;
    // Described and placed while still hidden, so that the box first appears as a dialog and in
    // its final position.
    system::describe_message_box(window, owner_window);
    made->owner_id_ = owner_window ? SDL_GetWindowID(owner_window) : 0;
    // Centred over its owner while that is shown, else on the screen.
    const int display = std::max(SDL_GetWindowDisplayIndex(owner_window ? owner_window : window), 0);
    const bool owner_shown = owner_window && (SDL_GetWindowFlags(owner_window) & SDL_WINDOW_SHOWN);
    system::centre_frame(window, display,
                         owner_shown ? std::optional(system::frame_centre(owner_window)) : std::nullopt);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    return made;
}

// SDL calls this while an event is being queued, before the event loop reads it. The watch sees
// the events of other windows too, hence the test of the id.
int SystemWindow::keep_size_allowed(void* self, SDL_Event* event) {
    auto* window = static_cast<SystemWindow*>(self);
    if (event->type == SDL_WINDOWEVENT && event->window.windowID == window->id() &&
        (event->window.event == SDL_WINDOWEVENT_MAXIMIZED || event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
        system::take_back_maximise(window->window_);
        window->keep_within_screens();
    }
    // SDL ignores what a watch returns; the event reaches the queue regardless.
    return 1;
}

// Each side is cut on its own: 2000 x 900 under a limit of 1920 x 1080 becomes 1920 x 900. A limit
// of 0 means that none is set. The correction may itself report a size change and lead back here,
// where the size then fits and nothing more is asked.
void SystemWindow::keep_within_screens() {
    if (fullscreen_) return;
    int width = 0, height = 0, max_width = 0, max_height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowMaximumSize(window_, &max_width, &max_height);
    // SDL takes the new size at once, before the frame is composed for it.
    if (max_width > 0 && max_height > 0 && (width > max_width || height > max_height))
        SDL_SetWindowSize(window_, std::min(width, max_width), std::min(height, max_height));
}

// The watch goes first, so that no event reaches an object being destroyed. The owner is looked up
// by id, which gives null once that window is gone, and the box is released while both SDL windows
// still exist.
SystemWindow::~SystemWindow() {
    if (watched_) SDL_DelEventWatch(keep_size_allowed, this);
    if (SDL_Window* owner = owner_id_ ? SDL_GetWindowFromID(owner_id_) : nullptr)
        system::release_message_box(window_, owner);
    system::release_frame(window_);
    SDL_DestroyWindow(window_);
}

void SystemWindow::show() {
    // Centred on the first showing only; a window hidden and shown again is not moved by this.
    if (!shown_before_) {
        system::centre_frame(window_, std::max(SDL_GetWindowDisplayIndex(window_), 0), std::nullopt);
        shown_before_ = true;
    }
    SDL_ShowWindow(window_);
}

void SystemWindow::hide() {
    SDL_HideWindow(window_);
}

std::uint32_t SystemWindow::id() const {
    return SDL_GetWindowID(window_);
}

// Rounded up, so that a partly visible last column still counts: 801 pixels at scale 2 give 401
// columns. In fullscreen the form keeps its layout size whatever the screen measures.
int SystemWindow::client_width() const {
    if (fullscreen_) return layout_width_;
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return (width + scale_ - 1) / scale_;
}

int SystemWindow::client_height() const {
    if (fullscreen_) return layout_height_;
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return (height + scale_ - 1) / scale_;
}

// Half of what the picture leaves free in fullscreen: 400 columns at scale 2 on a 1920-pixel
// screen start at (1920 - 800) / 2 = 560.
int SystemWindow::offset_x() const {
    if (!fullscreen_) return 0;
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return (width - layout_width_ * scale_) / 2;
}

int SystemWindow::offset_y() const {
    if (!fullscreen_) return 0;
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return (height - layout_height_ * scale_) / 2;
}

// Undoes the offset, then the scale. At scale 2 a point one pixel left of the picture gives column
// -1. Points on the black border in fullscreen are marked as not inside; in a window every point
// counts as inside.
SystemWindow::ClientPoint SystemWindow::to_client(int x, int y) const {
    const int dx = x - offset_x(), dy = y - offset_y();
    // Floor division: a point just left of the picture is not column 0.
    const int cx = dx >= 0 ? dx / scale_ : -((-dx + scale_ - 1) / scale_);
    const int cy = dy >= 0 ? dy / scale_ : -((-dy + scale_ - 1) / scale_);
    const bool inside = !fullscreen_ || (cx >= 0 && cy >= 0 && cx < layout_width_ && cy < layout_height_);
    return {cx, cy, inside};
}

void SystemWindow::toggle_fullscreen() {
    // Unanswered, the request would leave the window at its size while SDL
    // takes it for the screen's: the picture would be laid out off the window.
    if (!fullscreen_ && !system::fullscreen_offered(window_)) return;
    // Changed before the call, since SDL can report the new size during the switch and
    // keep_within_screens must not cut a fullscreen window. A failed switch restores the flag and
    // leaves scale_ as it was.
    fullscreen_ = !fullscreen_;
    if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        fullscreen_ = !fullscreen_;
        return;
    }
    scale_ = window_scale_;
    if (!fullscreen_) return;
    SDL_Rect screen{0, 0, layout_width_, layout_height_};
    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &screen);
    // INT_MAX asks for no particular scale, so the screen alone sets the limit: 400 x 430 on 1920
    // x 1080 gets 2, as 3 would need 1290 rows.
    scale_ = ui::fitted_scale(INT_MAX, layout_width_, layout_height_, screen.w, screen.h);
}

// An empty `areas` asks for the whole window; otherwise the areas are in form pixels and are cut
// to the frame.
void SystemWindow::present(const ui::Canvas& frame, std::span<const ui::Rect> areas) {
    SDL_Surface* surface = system::frame_surface(window_);
    if (!surface) return;
    const ui::Rect whole = frame.bounds();
    if (areas.empty()) {
        // Black where no picture goes: around it in fullscreen, past it in a
        // window smaller than the frame's last row or column.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // The span now points at the local `whole`, and that address later tells a full repaint
        // from a partial one.
        areas = std::span<const ui::Rect>(&whole, 1);
    }
    const int k = scale_, x0 = offset_x(), y0 = offset_y();
    screen_areas_.clear();
    SDL_LockSurface(surface);
    for (const ui::Rect& requested : areas) {
        const ui::Rect shown = copy_scaled(frame, requested.intersect(whole), k, x0, y0, *surface, scaled_rows_);
        if (!shown.empty()) screen_areas_.push_back({shown.left, shown.top, shown.width, shown.height});
    }
    // Drawn after the frame, whose areas may just have painted over the box.
    draw_overlay(*surface);
    SDL_UnlockSurface(surface);
    if (areas.data() == &whole)
        system::show_frame(window_, {});
    else if (!screen_areas_.empty())
        system::show_frame(window_, screen_areas_);
}

// The box's corner is in form pixels and takes the same scale and offset as the frame: left 10 at
// scale 2 with an offset of 560 lands on 580.
void SystemWindow::draw_overlay(SDL_Surface& surface) {
    if (!overlay_) return;
    const int k = scale_;
    const ui::Rect shown = copy_scaled(*overlay_, overlay_->bounds(), k, offset_x() + overlay_left_ * k,
                                       offset_y() + overlay_top_ * k, surface, scaled_rows_);
    if (!shown.empty()) screen_areas_.push_back({shown.left, shown.top, shown.width, shown.height});
}

// Keeps a copy of the box, so that later paints can draw it again, and shows it at once without
// waiting for a frame. Without a surface the copy still waits for the next paint.
void SystemWindow::show_overlay(const ui::Canvas& box, int left, int top) {
    overlay_ = box;
    overlay_left_ = left;
    overlay_top_ = top;
    SDL_Surface* surface = system::frame_surface(window_);
    if (!surface) return;
    screen_areas_.clear();
    SDL_LockSurface(surface);
    draw_overlay(*surface);
    SDL_UnlockSurface(surface);
    if (!screen_areas_.empty()) system::show_frame(window_, screen_areas_);
}

void SystemWindow::clear_overlay() {
    overlay_.reset();
    // What the box covered comes back with the next paint of the whole window.
    SDL_Event exposed{};
    // The window keeps no copy of the last frame to restore from, so it queues the event that SDL
    // sends for an uncovered window, under its own id.
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    exposed.window.windowID = id();
    SDL_PushEvent(&exposed);
}

}  // namespace platform
