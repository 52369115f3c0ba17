#pragma once
// Picks the graphics backend the engine's device comes from.
#include "Platform/Graphics/Device/Device.h"

namespace Platform::Graphics {

enum class Backend : uint8_t { OpenGL, Null };

// The backend CreateDriver uses: OpenGL unless chosen otherwise here or by the
// environment variable ZENTRO_GRAPHICS=null.
void SelectBackend(Backend backend);
Backend SelectedBackend();

// The graphics system of the selected backend; null when it cannot start.
Driver* CreateDriver();

} // namespace Platform::Graphics
