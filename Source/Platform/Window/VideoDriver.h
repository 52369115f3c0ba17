#pragma once
// Whether SDL's video driver puts windows in front of anybody: the offscreen
// and dummy drivers keep them to themselves.
#include <SDL.h>

#include <cstring>

namespace Platform {

inline bool VideoDriverShowsWindows() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

} // namespace Platform
