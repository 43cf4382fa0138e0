/*
 * Puts counting functions in front of SDL's memory functions and restores the former ones on
 * destruction. SDL takes plain function pointers, so the saved functions and the maximum are
 * static. Two objects must therefore not live at once: the second would save the counting
 * functions as the originals, and they would call themselves.
 */
#pragma once
#include <SDL.h>

#include <algorithm>
#include <cstddef>

// Counts the largest single block that SDL allocates while it lives.
class SdlAllocations {
public:
    SdlAllocations() {
        SDL_GetMemoryFunctions(&malloc_, &calloc_, &realloc_, &free_);
        SDL_SetMemoryFunctions(counted_malloc, counted_calloc, counted_realloc, free_);
        largest_ = 0;
    }
    ~SdlAllocations() { SDL_SetMemoryFunctions(malloc_, calloc_, realloc_, free_); }
    static std::size_t largest() { return largest_; }

private:
    static void note(std::size_t size) { largest_ = std::max(largest_, size); }
    static void* counted_malloc(std::size_t size) {
        note(size);
        return malloc_(size);
    }
    static void* counted_calloc(std::size_t count, std::size_t size) {
        note(count * size);
        return calloc_(count, size);
    }
    static void* counted_realloc(void* block, std::size_t size) {
        note(size);
        return realloc_(block, size);
    }

    static inline SDL_malloc_func malloc_;
    static inline SDL_calloc_func calloc_;
    static inline SDL_realloc_func realloc_;
    static inline SDL_free_func free_;
    static inline std::size_t largest_ = 0;
};
