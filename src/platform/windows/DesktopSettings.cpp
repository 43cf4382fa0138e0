/*
 * Asks Windows for the desktop's settings at each call and keeps nothing between calls: the DPI
 * for a window, handed on as decimal text, and the limits of a double click. A DPI that no source
 * gives is left empty.
 */
#include "platform/System.h"
#include "platform/windows/WindowHandle.h"

#include <windows.h>

namespace platform::system {

namespace {

// The DPI of the monitor that holds the window, as a per-monitor aware
// program sees it: GetDpiForWindow from Windows 10 1607 on, the monitor's
// own DPI from 8.1 on, else the desktop's.
std::optional<std::string> window_dpi(SDL_Window* window) {
    HWND hwnd = windows::window_handle(window);
    UINT dpi = 0;
    using DpiForWindow = UINT(WINAPI*)(HWND);
    using DpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Both newer functions are looked up at run time: imported by name, they would keep the
    // program from starting on a Windows without them. A dpi of 0 means no answer yet and leads to
    // the next source.
    if (hwnd)
        if (auto call = reinterpret_cast<DpiForWindow>(
                reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow"))))
            dpi = call(hwnd);
    if (dpi == 0 && hwnd)
        if (HMODULE shcore = LoadLibraryW(L"shcore.dll")) {
            if (auto call = reinterpret_cast<DpiForMonitor>(
                    reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))) {
                UINT x = 0, y = 0;
                constexpr int effective_dpi = 0;
                if (SUCCEEDED(call(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), effective_dpi, &x, &y))) dpi = y;
            }
            FreeLibrary(shcore);
        }
    if (dpi == 0)
        if (HDC screen = GetDC(nullptr)) {
            dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
            ReleaseDC(nullptr, screen);
        }
    if (dpi == 0) return std::nullopt;
    return std::to_string(dpi);
}

}  // namespace

ui::ScaleSources desktop_scale(SDL_Window* window) {
    return {.dpi = window_dpi(window)};
}

ui::DoubleClick double_click() {
    ui::DoubleClick click;
    // Milliseconds to nanoseconds, widened first: 500 becomes 500,000,000, but 5,000 would
    // overflow 32 bits.
    click.time_ns = static_cast<std::int64_t>(GetDoubleClickTime()) * 1'000'000;
    click.width = GetSystemMetrics(SM_CXDOUBLECLK);
    click.height = GetSystemMetrics(SM_CYDOUBLECLK);
    // GetSystemMetrics gives 0 on failure; the time is then dropped too, for a default as a whole.
    if (click.width <= 0 || click.height <= 0) return {};
    return click;
}

}  // namespace platform::system
