#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

// SDL's video on its headless driver, for as long as this lives.
class HeadlessVideo {
public:
    HeadlessVideo() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) ADD_FAILURE() << "SDL video: " << SDL_GetError();
    }
    ~HeadlessVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    HeadlessVideo(const HeadlessVideo&) = delete;
    HeadlessVideo& operator=(const HeadlessVideo&) = delete;
};
