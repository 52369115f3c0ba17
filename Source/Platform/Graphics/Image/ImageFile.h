#pragma once
// Image files (BMP, TGA, PNG, JPEG, DDS, ... whatever FreeImage reads) into
// surfaces held in memory.
#include "Platform/Graphics/Device/Device.h"

namespace Platform::Graphics {

// Loads the whole image into the whole surface (A8R8G8B8 or X8R8G8B8 with its
// pixels in memory), scaled with a linear filter when the sizes differ. Pixels
// equal to colourKey (0xAARRGGBB; 0 for none) become transparent black first.
Result LoadSurfaceFromFile(Surface* surface, const char* path, Colour colourKey);

} // namespace Platform::Graphics
