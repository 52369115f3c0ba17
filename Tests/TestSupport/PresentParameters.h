#pragma once
// The present parameters of a plain windowed device (32-bit colour, 24-bit
// depth with stencil, no waiting for the vertical blank) for tests and
// benchmarks.
#include "Platform/Graphics/Device/GraphicsTypes.h"

namespace TestSupport {

inline Platform::Graphics::PresentParameters WindowedPresentParameters(uint32_t width, uint32_t height) {
    using namespace Platform::Graphics;
    PresentParameters p{};
    p.BackBufferWidth = width;
    p.BackBufferHeight = height;
    p.BackBufferFormat = FMT_X8R8G8B8;
    p.BackBufferCount = 1;
    p.SwapEffect = SWAPEFFECT_COPY;
    p.Windowed = 1;
    p.EnableAutoDepthStencil = 1;
    p.AutoDepthStencilFormat = FMT_D24S8;
    p.PresentationInterval = PRESENT_INTERVAL_IMMEDIATE;
    return p;
}

} // namespace TestSupport
