#include "platform/FramePlacement.h"
#include "platform/System.h"
#include "platform/windows/WindowHandle.h"

#include <SDL.h>
#include <windows.h>

// What Windows is told about the program's windows.
namespace platform::system {

namespace {

void restyle(HWND window, LONG_PTR style) {
    SetWindowLongPtrW(window, GWL_STYLE, style);
    // Windows draws the frame anew, and tells the window manager under Wine.
    SetWindowPos(window, nullptr, 0, 0, 0, 0,
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

RECT frame_of(HWND window) {
    RECT frame{};
    GetWindowRect(window, &frame);
    return frame;
}

// A dialog has a caption with the system menu and the close button alone. (A
// pop-up window would be one too, but SDL takes it for a window without a
// frame.)
LONG_PTR dialog_style(LONG_PTR style) {
    return style & ~static_cast<LONG_PTR>(WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_THICKFRAME);
}

// The game window once it is made, and the hook that makes each window after
// it a dialog of it.
HWND game_window = nullptr;
HHOOK dialog_maker = nullptr;

// Windows tells the window manager under Wine what a window is when it makes
// it, and SDL makes its windows without an owner; so each top-level window of
// SDL's class that the program makes after the game window (an error box) is
// made its dialog here, between getting its handle and its first frame. The
// game window stays enabled, unlike a dialog's owner, so that its close box
// still ends the game; the message loop keeps its other input away while a
// box shows.
LRESULT CALLBACK make_dialogs_of_the_game(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND && game_window && IsWindow(game_window)) {
        HWND window = reinterpret_cast<HWND>(wparam);
        CREATESTRUCTW& made = *reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
        if (window != game_window && !(made.style & WS_CHILD) &&
            GetClassLongPtrW(window, GCW_ATOM) == GetClassLongPtrW(game_window, GCW_ATOM)) {
            // Owned: above its owner, and minimised with it.
            SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(game_window));
            made.style = static_cast<LONG>(dialog_style(made.style));
            SetWindowLongPtrW(window, GWL_STYLE, made.style);
        }
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

}  // namespace

void describe_game_window(SDL_Window* window) {
    game_window = windows::window_handle(window);
    if (game_window && !dialog_maker)
        dialog_maker = SetWindowsHookExW(WH_CBT, make_dialogs_of_the_game, nullptr, GetCurrentThreadId());
}

void describe_message_box(SDL_Window* box, SDL_Window* owner) {
    HWND window = windows::window_handle(box);
    if (!window) return;
    // A box made before the game window, or of another window, becomes a
    // dialog only now.
    if (HWND parent = windows::window_handle(owner); parent && GetWindow(window, GW_OWNER) != parent)
        SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(parent));
    // A dialog's frame: its caption shows no icon, and Wine tells the window
    // manager that the owned window is a dialog. Wine keeps it only when it is
    // set on the window made, before the window shows.
    SetWindowLongPtrW(window, GWL_EXSTYLE, GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_DLGMODALFRAME);
    restyle(window, dialog_style(GetWindowLongPtrW(window, GWL_STYLE)));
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

// A window manager that maximises the frame all the same (fluxbox, asked by a
// pager) has Wine maximise the window. Restored in the middle of that, the
// window would stay maximised for the window manager: restored after it, Wine
// tells the window manager so.
void take_back_maximise(SDL_Window* window) {
    if (HWND hwnd = windows::window_handle(window); hwnd && IsZoomed(hwnd))
        PostMessageW(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
}

}  // namespace platform::system
