#pragma once
#include "ui/Canvas.h"
#include "ui/ClientWindow.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Rect;
struct SDL_Surface;
union SDL_Event;

namespace media {
struct Picture;
}

namespace platform {

// A window of the program on the system. It only shows frames composed
// elsewhere, each pixel of the form as a square of scale() x scale() screen
// pixels.
class SystemWindow final : public ui::ClientWindow {
public:
    // The program's main window, hidden until shown: a frame resizable where
    // the system's windows are, without a working maximise, never larger than
    // the largest screen, centred, with the program's icon, at the scale that
    // the desktop asks where the screen holds it. Fullscreen centres the
    // largest whole scale on black. Throws std::runtime_error when SDL cannot
    // make it.
    static std::unique_ptr<SystemWindow> game_window(const std::string& caption, int client_width, int client_height,
                                                     const media::Picture& icon);
    // A message box, shown and raised: fixed in size, a modal dialog of
    // `owner` and centred over it while it shows, else on the screen. Null
    // when SDL cannot make it.
    static std::unique_ptr<SystemWindow> message_box(const std::string& caption, int client_width, int client_height,
                                                     int scale, const SystemWindow* owner);
    ~SystemWindow() override;
    SystemWindow(const SystemWindow&) = delete;
    SystemWindow& operator=(const SystemWindow&) = delete;

    void show() override;
    void hide() override;
    void present(const ui::Canvas& frame, std::span<const ui::Rect> areas) override;

    int scale() const { return scale_; }
    int client_width() const override;
    int client_height() const override;
    ClientPoint to_client(int x, int y) const override;
    void toggle_fullscreen() override;
    int desktop_scale() const override { return window_scale_; }
    std::uint32_t id() const override;
    SDL_Window* handle() const { return window_; }

    // A message box's picture drawn over the window's (where boxes live inside
    // their owner), its top-left corner at (left, top) of the form, until
    // cleared; then the window's picture is painted again.
    void show_overlay(const ui::Canvas& box, int left, int top);
    void clear_overlay();

private:
    SystemWindow(SDL_Window* window, int client_width, int client_height, int scale);

    // The game window has no maximise function, and is never larger than the
    // largest screen: some window managers offer a maximise all the same, and
    // without one any program may resize the window.
    static int keep_size_allowed(void* self, SDL_Event* event);
    void keep_within_screens();

    // Where the picture's top-left corner sits on the window.
    int offset_x() const;
    int offset_y() const;

    SDL_Window* window_ = nullptr;
    int layout_width_;
    int layout_height_;
    int window_scale_ = 1;
    int scale_ = 1;
    bool fullscreen_ = false;
    bool watched_ = false;
    std::vector<std::uint32_t> scaled_rows_;
    std::vector<SDL_Rect> screen_areas_;
    bool shown_before_ = false;
    // The window that a message box belongs to, by its id: it may go first.
    std::uint32_t owner_id_ = 0;
    // Draws the overlay, if any, on the locked surface and notes its area.
    void draw_overlay(SDL_Surface& surface);
    std::optional<ui::Canvas> overlay_;
    int overlay_left_ = 0;
    int overlay_top_ = 0;
};

}  // namespace platform
