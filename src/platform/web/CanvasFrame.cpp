#include "platform/System.h"

#include <SDL.h>
#include <emscripten/emscripten.h>

// Frames go to the canvas straight from the program's memory: the surface
// holds the bytes in the canvas's own order (red, green, blue, alpha at 255),
// and only the rectangles that changed are put, with no copy through
// JavaScript and no pause of the program. SDL's own window surface would copy
// the whole frame, set every alpha in JavaScript, put it whole and then pause
// the program to let the browser draw it.
// The canvas is opaque and asks to be shown apart from the page's frames:
// where the browser can, it then keeps no second copy of the canvas to show
// from, which costs a whole picture's copy at every frame.
namespace platform::system {

namespace {

// The surface of the canvas, recorded with the window.
constexpr const char* surface_key = "zavolant.canvas-frame";

// Puts rectangles of the `width` x `height` picture at `pixels` on the page's
// canvas. The ImageData over the program's memory is made again when the
// memory grows (its buffer changes) or the picture moves.
// The body is JavaScript.
// clang-format off
EM_JS(void, put_on_canvas, (const void* pixels, int width, int height, const SDL_Rect* areas, int count), {
    const canvas = Module["canvas"];
    let frame = Module["canvasFrame"];
    if (!frame || frame.canvas !== canvas || frame.buffer !== HEAPU8.buffer || frame.pixels !== pixels ||
        frame.width !== width || frame.height !== height) {
        frame = Module["canvasFrame"] = {
            canvas, pixels, width, height, buffer: HEAPU8.buffer,
            context: canvas.getContext("2d", { alpha: false, desynchronized: true }),
            image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height)
        };
    }
    if (count == 0) {
        frame.context.putImageData(frame.image, 0, 0);
    } else {
        for (let i = 0; i < count; ++i) {
            const at = (areas >> 2) + i * 4;
            frame.context.putImageData(frame.image, 0, 0, HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]);
        }
    }
    // The page shows the canvas from its first picture on.
    if (!Module["canvasShown"]) {
        Module["canvasShown"] = true;
        if (Module["shown"]) Module["shown"]();
    }
});
// clang-format on

SDL_Surface* recorded(SDL_Window* window) {
    return static_cast<SDL_Surface*>(SDL_GetWindowData(window, surface_key));
}

}  // namespace

SDL_Surface* frame_surface(SDL_Window* window) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    SDL_Surface* surface = recorded(window);
    if (surface && surface->w == width && surface->h == height) return surface;
    SDL_FreeSurface(surface);
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    // Opaque where nothing is drawn yet.
    if (surface) SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    SDL_SetWindowData(window, surface_key, surface);
    return surface;
}

void show_frame(SDL_Window* window, std::span<const SDL_Rect> areas) {
    if (SDL_Surface* surface = recorded(window))
        put_on_canvas(surface->pixels, surface->w, surface->h, areas.data(), static_cast<int>(areas.size()));
}

void release_frame(SDL_Window* window) {
    SDL_FreeSurface(recorded(window));
    SDL_SetWindowData(window, surface_key, nullptr);
}

}  // namespace platform::system
