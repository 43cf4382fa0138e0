#include "platform/FramePlacement.h"
#include "platform/System.h"
#include "platform/linux/X11Handle.h"

#include <SDL.h>
#include <algorithm>
#include <optional>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// What the window manager is told about the program's windows, and asked of
// it. Window managers may ignore any of it; without X11 nothing is said.
namespace platform::system {

namespace {

struct X11Window {
    Display* display = nullptr;
    Window window = 0;

    Atom atom(const char* name) const { return XInternAtom(display, name, False); }
    Window root() const { return DefaultRootWindow(display); }
};

X11Window x11_window(SDL_Window* window) {
    const x11::X11Handle handle = x11::x11_handle(window);
    return {handle.display, handle.window};
}

// A property of 32-bit items (atoms, cardinals), empty when it is not there.
std::vector<unsigned long> read_list(Display* display, Window window, Atom property, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, property, 0, 64, False, type, &actual, &format, &count, &left, &data) ==
            Success &&
        actual == type && format == 32 && data)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data) XFree(data);
    return items;
}

bool contains(const std::vector<unsigned long>& items, Atom atom) {
    return std::find(items.begin(), items.end(), atom) != items.end();
}

void send_to_window_manager(const X11Window& w, const char* message, std::initializer_list<long> data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w.window;
    event.xclient.message_type = w.atom(message);
    event.xclient.format = 32;
    std::copy(data.begin(), data.end(), event.xclient.data.l);
    XSendEvent(w.display, w.root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
    XFlush(w.display);
}

// The Motif hints in their explicit form, a list of what is allowed: the only
// form that every window manager reading them understands.
namespace motif {
enum : unsigned long { functions_given = 1, decorations_given = 2 };
enum : unsigned long { resize = 2, move = 4, minimize = 8, close = 32 };
enum : unsigned long { border = 2, resize_handles = 4, title = 8, menu = 16, minimize_button = 32 };
}  // namespace motif

void set_motif_hints(const X11Window& w, unsigned long functions, unsigned long decorations) {
    unsigned long hints[5] = {motif::functions_given | motif::decorations_given, functions, decorations, 0, 0};
    Atom atom = w.atom("_MOTIF_WM_HINTS");
    XChangeProperty(w.display, w.window, atom, atom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(hints), 5);
}

void set_atom(const X11Window& w, const char* property, const char* value) {
    Atom atom = w.atom(value);
    XChangeProperty(w.display, w.window, w.atom(property), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&atom), 1);
}

// One class for every window of the program, whatever its file is called:
// desktops match it against the program's desktop entry.
void set_class(const X11Window& w) {
    char name[] = "zavolant";
    XClassHint hint{name, name};
    XSetClassHint(w.display, w.window, &hint);
}

struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

std::optional<FrameExtents> read_frame_extents(const X11Window& w) {
    auto items = read_list(w.display, w.window, w.atom("_NET_FRAME_EXTENTS"), XA_CARDINAL);
    if (items.size() < 4) return std::nullopt;
    return FrameExtents{static_cast<int>(items[0]), static_cast<int>(items[1]), static_cast<int>(items[2]),
                        static_cast<int>(items[3])};
}

// The frame that the window manager will give a window that is not shown yet,
// where it answers the question; none without a window manager.
enum class Answer { no_window_manager, answered, silent };

Answer ask_frame_extents(const X11Window& w, FrameExtents& extents) {
    auto supported = read_list(w.display, w.root(), w.atom("_NET_SUPPORTED"), XA_ATOM);
    if (supported.empty()) return Answer::no_window_manager;
    if (auto known = read_frame_extents(w)) {
        extents = *known;
        return Answer::answered;
    }
    if (!contains(supported, w.atom("_NET_REQUEST_FRAME_EXTENTS"))) return Answer::silent;
    send_to_window_manager(w, "_NET_REQUEST_FRAME_EXTENTS", {});
    // A window manager that offers the answer gives it within milliseconds,
    // but on a busy machine it may come much later.
    const Uint64 give_up = SDL_GetTicks64() + 1000;
    while (SDL_GetTicks64() < give_up) {
        XSync(w.display, False);
        if (auto answered = read_frame_extents(w)) {
            extents = *answered;
            return Answer::answered;
        }
        SDL_Delay(2);
    }
    return Answer::silent;
}

// Asks the window manager to put the middle of the frame where the middle of
// the window is asked to be.
void set_centre_gravity(const X11Window& w) {
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long given = 0;
    XGetWMNormalHints(w.display, w.window, hints, &given);
    hints->flags |= PWinGravity;
    hints->win_gravity = CenterGravity;
    XSetWMNormalHints(w.display, w.window, hints);
    XFree(hints);
}

// The largest screen: the frame may be dragged as large as that, and no
// larger, so that window managers that offer maximise by the window's size
// limits offer none.
void limit_size_to_screens(SDL_Window* window) {
    int width = 0, height = 0;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
        width = std::max(width, bounds.w);
        height = std::max(height, bounds.h);
    }
    if (width > 0 && height > 0) SDL_SetWindowMaximumSize(window, width, height);
}

}  // namespace

void describe_game_window(SDL_Window* window) {
    limit_size_to_screens(window);
    const X11Window w = x11_window(window);
    if (!w.display) return;
    set_motif_hints(w, motif::resize | motif::move | motif::minimize | motif::close,
                    motif::border | motif::resize_handles | motif::title | motif::menu | motif::minimize_button);
    set_class(w);
    XFlush(w.display);
}

void describe_message_box(SDL_Window* box, SDL_Window* owner) {
    const X11Window w = x11_window(box);
    if (!w.display) return;
    set_motif_hints(w, motif::move | motif::close, motif::border | motif::title | motif::menu);
    set_class(w);
    set_atom(w, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    set_atom(w, "_NET_WM_STATE", "_NET_WM_STATE_MODAL");
    if (const X11Window parent = x11_window(owner); parent.display)
        XSetTransientForHint(w.display, w.window, parent.window);
    XFlush(w.display);
}

// The window manager gives the owner back its input when the box goes.
void release_message_box(SDL_Window*, SDL_Window*) {}

void centre_frame(SDL_Window* window, int display, std::optional<Point> centre) {
    const X11Window w = x11_window(window);
    if (!w.display) return;
    FrameExtents frame;
    const Answer answer = ask_frame_extents(w, frame);
    // A window manager that does not tell the frame beforehand is asked to
    // centre it by the window's gravity (not all of them do that right).
    if (answer == Answer::silent) set_centre_gravity(w);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    const Point corner =
        centred_frame_corner(display, centre, frame.left + width + frame.right, frame.top + height + frame.bottom);
    // With its frame known, the window manager puts the frame's top-left
    // corner where the window is asked to be.
    XMoveWindow(w.display, w.window, corner.x, corner.y);
    XFlush(w.display);
}

Point frame_centre(SDL_Window* window) {
    int x = 0, y = 0, width = 0, height = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &width, &height);
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    if (const X11Window w = x11_window(window); w.display) {
        Window child = 0;
        XTranslateCoordinates(w.display, w.window, w.root(), 0, 0, &x, &y, &child);
        const FrameExtents frame = read_frame_extents(w).value_or(FrameExtents{});
        left = frame.left, right = frame.right, top = frame.top, bottom = frame.bottom;
    }
    return {x - left + (left + width + right) / 2, y - top + (top + height + bottom) / 2};
}

bool fullscreen_offered(SDL_Window* window) {
    const X11Window w = x11_window(window);
    if (!w.display) return true;
    return contains(read_list(w.display, w.root(), w.atom("_NET_SUPPORTED"), XA_ATOM),
                    w.atom("_NET_WM_STATE_FULLSCREEN"));
}

void take_back_maximise(SDL_Window* window) {
    const X11Window w = x11_window(window);
    if (!w.display) return;
    const Atom horizontal = w.atom("_NET_WM_STATE_MAXIMIZED_HORZ"), vertical = w.atom("_NET_WM_STATE_MAXIMIZED_VERT");
    auto state = read_list(w.display, w.window, w.atom("_NET_WM_STATE"), XA_ATOM);
    if (!contains(state, horizontal) && !contains(state, vertical)) return;
    enum : long { remove = 0, from_application = 1 };
    send_to_window_manager(w, "_NET_WM_STATE",
                           {remove, static_cast<long>(horizontal), static_cast<long>(vertical), from_application});
}

}  // namespace platform::system
