/*
 * Switches SDL's relative mouse mode, remembering the last request so that Shutdown can end a
 * capture still in force.
 */
#include "Platform/Input/SdlInputBackend.h"

#include <SDL.h>

namespace Platform {

SdlInputBackend& SdlInputBackend::Instance() {
    static SdlInputBackend backend;
    return backend;
}

void SdlInputBackend::Shutdown() {
    if (m_bCaptured) SetMouseCaptured(nullptr, false);
}

void SdlInputBackend::SetMouseCaptured(WindowHandle, bool captured) {
    m_bCaptured = captured;
    // Without SDL's video subsystem only the flag changes.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

} // namespace Platform
