#pragma once
#include "ui/DoubleClick.h"
#include "ui/WindowScale.h"

#include <filesystem>
#include <optional>
#include <span>
#include <string>

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

// What each system provides to the platform's shared code, which talks to
// SDL, libjpeg and FreeType the same way everywhere. One folder per system
// defines all of it, each section below in the file of the same name in every
// folder, and CMake builds exactly one (ZAVOLANT_SYSTEM): linux/ for Linux
// desktops (X11, and Wayland through SDL), windows/ for Windows, web/ for
// browsers. The whole contract, with the file operations that base declares
// and the interfaces of the layers above, is indexed in README.md beside
// this header.
namespace platform::system {

// ---- What a system is, as constants: Traits.h ----

// Each system's folder describes itself once, as `traits` (a constexpr
// Traits), and the shared code reads it where it matters.
struct Traits {
    // Whether the game window is made with a resizable frame. A page's canvas
    // is not: the page sizes it on the screen, and SDL would take a size that
    // the page gave it before the game ran for the size of the game's pixels.
    // Nor is a Windows window: it is fixed, as the platform's own windows are.
    bool frame_resizable;
    // Whether a message box of a window is drawn inside that window (a page
    // has one canvas) rather than in a window of its own.
    bool boxes_inside_owner;
    // Whether each finger on a touch screen presses the left button at its
    // own point (a page on a phone); else SDL makes the first finger a mouse,
    // as the desktop does for every program.
    bool fingers_press;
    // Whether the audio device stays open while the game's timers run, so
    // that a sound starts at once; else it closes after a few quiet seconds
    // then too, as it does while the game waits. A page's device keeps the
    // browser's audio running all the while, at a cost of a few percent of a
    // core.
    bool sound_held_while_timers_run;
};

// ---- Start: Video.cpp ----

// Runs before SDL's video starts: chooses the video drivers when the player
// named none, and whatever else the system needs first.
void prepare_video();
// What the player reads when SDL's video cannot start for `reason`: what the
// program looked for, in the system's terms.
std::string no_video_text(const std::string& reason);

// ---- Events: EventWait.cpp ----

// Sleeps until the window system may have events for SDL's queue, or until
// `timeout_ms` passed (-1: no limit). False when the time ran out first. No
// thread of the program wakes up meanwhile. `window` is the game window, null
// before it is made: its connection to the window system is the one to sleep on.
bool wait_for_events(SDL_Window* window, int timeout_ms);
// Between the long steps of starting, lets the system run what waits for the
// program: a page paints and takes its input, which it cannot while the
// program runs. Returns at once on the desktops, whose windows wait in their
// queue meanwhile.
void let_system_run();

// ---- Windows, what the window manager is told and asked: WindowManager.cpp ----

// A point on the screen.
struct Point {
    int x = 0;
    int y = 0;
};

// The game window, before it is first shown: minimise and close, no
// maximise (a resizable frame where the system's traits say so); the
// program's class for the desktop; the windows made after it its dialogs where
// the system learns that only when it makes them.
void describe_game_window(SDL_Window* window);
// A message box, before it is shown: a modal dialog of `owner` (when there is
// one) with a close button only and a fixed size.
void describe_message_box(SDL_Window* box, SDL_Window* owner);
// Before a message box of `owner` goes: gives the owner back what the box
// took from it while it showed.
void release_message_box(SDL_Window* box, SDL_Window* owner);
// Moves a window that is not shown yet so that the middle of the frame that
// it will get lies at `centre` (the middle of the display when none is
// given), the frame kept inside the display's usable area.
void centre_frame(SDL_Window* window, int display, std::optional<Point> centre);
// The middle of a shown window's frame.
Point frame_centre(SDL_Window* window);
// Whether the window can be put in fullscreen: something answers the request.
bool fullscreen_offered(SDL_Window* window);
// Takes back a maximise that the window manager made although the window
// offers none.
void take_back_maximise(SDL_Window* window);

// ---- Frames: sdl/WindowSurface.cpp on the desktops, CanvasFrame.cpp on the web ----

// The surface that a window's frames are drawn on, as large as the window
// (made again when the window's size changed); null when there is none.
SDL_Surface* frame_surface(SDL_Window* window);
// Shows the rectangles `areas` of the frame surface in the window, or all of
// it when `areas` is empty.
void show_frame(SDL_Window* window, std::span<const SDL_Rect> areas);
// Lets the frame surface go, before the window goes.
void release_frame(SDL_Window* window);

// ---- Pixels and clicks: DesktopSettings.cpp ----

// What the desktop says about the pixel density where `window` shows: its
// whole scale and its dots per inch, each where it tells (see
// ui/WindowScale.h; the shared code reads ZAVOLANT_SCALE, which goes first).
ui::ScaleSources desktop_scale(SDL_Window* window);

// Within what time and distance a second press of the left button makes a
// double click.
ui::DoubleClick double_click();

// ---- Fonts: FontLookup.cpp ----

// A font file, whether it holds the bold weight, and which face of a
// collection it is.
struct FontFile {
    std::string path;
    bool bold = false;
    int index = 0;
};

// Makes the fonts findable; closed again when the text renderer goes.
void open_fonts();
void close_fonts();
// The file of the family, or of the family that the system puts in its place.
FontFile find_font(const std::string& family, bool bold);
// The Japanese Gothic face that the system puts in for the characters that a
// family lacks.
FontFile find_japanese_font(bool bold);

// ---- The player's folder: PlayerFolder.cpp, FolderRefusal.cpp ----

// The program's own file; none when the system does not tell.
std::optional<std::filesystem::path> executable();
// The folder that keeps the files of the player of an installed game.
// Throws base::PlatformError when there is none.
std::filesystem::path player_folder();
// 0 when the program may make files in `folder`, else why not (an errno value).
int folder_refusal(const std::filesystem::path& folder);

}  // namespace platform::system

// The system's own description (platform/<system>/Traits.h), named by CMake.
#include ZAVOLANT_SYSTEM_TRAITS
