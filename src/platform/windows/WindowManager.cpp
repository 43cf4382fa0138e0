#include "platform/FramePlacement.h"
#include "platform/System.h"
#include "platform/windows/WindowHandle.h"

#include <SDL.h>
#include <windows.h>

// What Windows is told about the program's windows.
namespace platform::system {

namespace {

void change_style(HWND window, LONG_PTR remove, LONG_PTR add) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    SetWindowLongPtrW(window, GWL_STYLE, (style & ~remove) | add);
    // Windows draws the frame anew, and tells the window manager under Wine.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

RECT frame_of(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

}  // namespace

void describe_game_window(SDL_Window* window) {
    if (HWND hwnd = windows::window_handle(window)) change_style(hwnd, WS_MAXIMIZEBOX, 0);
}

void describe_message_box(SDL_Window* box, SDL_Window* owner) {
    HWND hwnd = windows::window_handle(box);
    if (!hwnd) return;
    change_style(hwnd, WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME, 0);
    SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    if (HWND parent = windows::window_handle(owner)) {
        // Owned: always above the game window, and minimised with it. The
        // game window stays enabled, unlike a dialog's owner, so that its
        // close box still ends the game; the message loop keeps its other
        // input away while the box shows.
        SetWindowLongPtrW(hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
    }
}

void release_message_box(SDL_Window* box, SDL_Window* owner) {
    HWND parent = windows::window_handle(owner);
    if (!parent) return;
    // Before the box goes, so that Windows activates the game window and not
    // another program's.
    if (HWND hwnd = windows::window_handle(box); hwnd && GetActiveWindow() == hwnd) SetActiveWindow(parent);
}

void centre_frame(SDL_Window* window, int display, std::optional<Point> centre) {
    HWND hwnd = windows::window_handle(window);
    if (!hwnd) return;
    const RECT frame = frame_of(hwnd);
    const Point corner = centred_frame_corner(display, centre, frame.right - frame.left, frame.bottom - frame.top);
    SetWindowPos(hwnd, nullptr, corner.x, corner.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

Point frame_centre(SDL_Window* window) {
    if (HWND hwnd = windows::window_handle(window)) {
        const RECT frame = frame_of(hwnd);
        return {(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
    }
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    return {x + width / 2, y + height / 2};
}

bool fullscreen_offered(SDL_Window*) {
    return true;
}

void take_back_maximise(SDL_Window* window) {
    if (HWND hwnd = windows::window_handle(window); hwnd && IsZoomed(hwnd)) ShowWindow(hwnd, SW_RESTORE);
}

}  // namespace platform::system
