#pragma once
// For the GL tests that draw on Mesa under an X server of their own: the
// server started before the video subsystem (GLFixture's g_pBeforeGLVideo),
// whether it came up, and a pixel of a screenshot read back with FreeImage.
#include <FreeImage.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "QvSystem/QvGraph9/GLFixture.h"
#include "TestSupport/XvfbServer.h"

inline std::unique_ptr<TestSupport::XvfbServer> g_pOwnDisplay;

[[maybe_unused]] inline const bool g_bOnOwnDisplay = [] {
    g_pBeforeGLVideo = [] {
        g_pOwnDisplay = std::make_unique<TestSupport::XvfbServer>();
        if (!g_pOwnDisplay->IsUp()) return;
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", g_pOwnDisplay->Display().c_str(), 1);
    };
    return true;
}();

// False without Xvfb: the test skips.
inline bool OwnDisplayIsUp() { return g_pOwnDisplay && g_pOwnDisplay->IsUp(); }

// 0xFFRRGGBB of pixel (x, y), y from the top.
inline uint32_t ScreenshotPixel(FIBITMAP* image, uint32_t x, uint32_t y) {
    RGBQUAD q{};
    FreeImage_GetPixelColor(image, x, FreeImage_GetHeight(image) - 1 - y, &q);
    return 0xFF000000u | ((uint32_t)q.rgbRed << 16) | ((uint32_t)q.rgbGreen << 8) | q.rgbBlue;
}
