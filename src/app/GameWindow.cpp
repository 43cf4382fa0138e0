/*
 * Creates the main SDL window, gives it its icon and frame hints, and copies finished frames onto
 * its surface. The window starts hidden, so the hints are in place before show(). X11 errors go
 * through a process-wide handler that drops those about windows already gone and forwards the
 * rest.
 */
#include "app/GameWindow.h"

#include "media/Picture.h"
#include "ui/Canvas.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Asks the window manager for a frame without maximise, in its menu and its
// title bar; it may ignore the request. X11 cannot take Size out of the menu
// and keep the edges draggable, so Size stays: the frame must stay resizable.
void trim_window_menu(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL checks this version to know the struct's layout, so it must be set before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    enum : unsigned long { functions_flag = 1, decorations_flag = 2 };
    enum : unsigned long { func_all = 1, func_maximize = 16 };
    enum : unsigned long { decor_all = 1, decor_maximize = 64 };
    // With the "all" bit set, the bits that follow are the ones taken away.
    unsigned long hints[5] = {functions_flag | decorations_flag, func_all | func_maximize, decor_all | decor_maximize,
                              0, 0};
    Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    // Format 32 makes Xlib read an array of longs, even where a long has 64 bits, hence the
    // unsigned long hints. The first three values sent are 3, 17 and 65.
    XChangeProperty(display, info.info.x11.window, motif, motif, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    // Xlib buffers requests; this sends the property now rather than with some later call.
    XFlush(display);
}

using XErrorHandlerFunction = int (*)(Display*, XErrorEvent*);
XErrorHandlerFunction previous_error_handler = nullptr;

// Xlib ignores the returned value; returning at all is what lets the program go on.
int ignore_gone_window(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow) return 0;
    return previous_error_handler ? previous_error_handler(display, error) : 0;
}

}  // namespace

GameWindow::GameWindow(const std::string& caption, int client_width, int client_height, const media::Picture& icon) {
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, client_width,
                               client_height, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    // The surface borrows the icon's pixels without copying them. SDL keeps its own copy for the
    // window, so the surface can be freed right after.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGB888);
    if (surface) {
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }
    trim_window_menu(window_);
}

void GameWindow::tolerate_gone_windows() {
    // A second call must not install the handler again: it would be stored as its own predecessor
    // and call itself without end.
    if (!previous_error_handler) previous_error_handler = XSetErrorHandler(ignore_gone_window);
}

GameWindow::~GameWindow() {
    SDL_DestroyWindow(window_);
}

void GameWindow::show() {
    SDL_ShowWindow(window_);
}

void GameWindow::hide() {
    SDL_HideWindow(window_);
}

std::uint32_t GameWindow::id() const {
    return SDL_GetWindowID(window_);
}

void GameWindow::present(const ui::Canvas& frame) {
    // Fetched anew for each frame, because resizing the window invalidates the earlier surface.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, 0);
    // Only the part common to both is copied, from the top left: a 640 pixel wide frame on a 600
    // pixel surface loses its right 40 columns. The row stride below stays the frame's full width.
    int width = std::min(surface->w, frame.width()), height = std::min(surface->h, frame.height());
    if (width > 0 && height > 0) {
        SDL_LockSurface(surface);
        SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGB888, frame.pixels().data(), frame.width() * 4,
                          surface->format->format, surface->pixels, surface->pitch);
        SDL_UnlockSurface(surface);
    }
    SDL_UpdateWindowSurface(window_);
}
