#pragma once
// The OpenGL 3.3 core backend (through libepoxy, on an SDL2 window).
#include "Platform/Graphics/Device/Device.h"

namespace Platform::Graphics {

// Null when SDL's video subsystem cannot start.
Driver* CreateGLDriver();

} // namespace Platform::Graphics
