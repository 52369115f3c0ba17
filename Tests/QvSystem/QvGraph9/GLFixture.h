#pragma once
// Shared by the tests of the engine's drawing kinds on the OpenGL backend
// under SDL's offscreen driver: a 128 x 128 device (or the size a test sets
// before SetUp) with its own hidden window,
// every engine message captured, a surface to read the back buffer into, and
// the quad those tests draw.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Dialog/MessageBox.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"
#include "TestSupport/ScratchDir.h"

[[maybe_unused]] inline const int g_iOffscreenVideoDriver = setenv("SDL_VIDEODRIVER", "offscreen", 1);

// Called once before the video subsystem starts, where a test points SDL at
// a display of its own (an X server instead of the offscreen driver).
inline void (*g_pBeforeGLVideo)() = nullptr;

// The GL library stays loaded to the end, so the leak report can name what the driver keeps.
class KeepGLLoaded : public ::testing::Environment {
public:
    void SetUp() override {
        if (g_pBeforeGLVideo) g_pBeforeGLVideo();
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
    }
};
[[maybe_unused]] inline ::testing::Environment* const g_pKeepGLLoaded =
    ::testing::AddGlobalTestEnvironment(new KeepGLLoaded);

class GLFixture : public ::testing::Test {
protected:
    static constexpr uint32_t c_uSize = 128;

    // The 36-byte vertex of the position, normal, colour, one-texture format.
    struct Vertex {
        float x, y, z;
        float nx, ny, nz;
        uint32_t colour;
        float u, v;
    };
    static_assert(sizeof(Vertex) == 36);

    void SetUp() override {
        QvConfig.SetDefaults();
        QvConfig.DebugOutput = false;
        QvConfig.DebugString = false;
        QvConfig.FullScreen = false;
        QvConfig.ScreenWidth = m_uWidth;
        QvConfig.ScreenHeight = m_uHeight;
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::OpenGL);
        QvGraph9 = QvGraph9System();
        QvGraph9.SetWindowLink(QvGraph9WindowLink{}); // the backend makes its own hidden window
        Platform::SetMessageBoxObserver([this](const Platform::MessageBoxRecord& r) { m_Messages.push_back(r.strText); });
        ASSERT_TRUE(QvGraph9.InitSystem()) << All();
        ASSERT_EQ(QvGraph9.m_pD3DDevice->CreateOffscreenPlainSurface(m_uWidth, m_uHeight, Platform::Graphics::FMT_X8R8G8B8,
                                                                      Platform::Graphics::POOL_SYSTEMMEM, &m_pCopy),
                  Platform::Graphics::GFX_OK);
    }
    // Kinds that hold device resources are released by the test's own TearDown first.
    void TearDown() override {
        if (m_pCopy) m_pCopy->Release();
        QvVertBuf.ReleaseAllInsts();
        QvIndBuf.ReleaseAllInsts();
        QvGraph9.ReleaseSystem();
        QvVertDecl.ReleaseAllTypes();
        Platform::SetMessageBoxObserver({});
        Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    }
    std::string All() const {
        std::string all;
        for (const auto& m : m_Messages) all += m + "\n";
        return all;
    }

    // A white quad across x and y from -half to half at the depth, facing -z,
    // with texture coordinates 0 to 1 from its top left.
    void MakeQuad(float half, float depth) {
        using namespace Platform::Graphics;
        ASSERT_TRUE(QvVertBuf.CreateInst(m_pVertices, 4, sizeof(Vertex), 0, USAGE_WRITEONLY, POOL_MANAGED, "Quad"));
        ASSERT_TRUE(QvIndBuf.CreateInst(m_pIndices, 6, USAGE_WRITEONLY, POOL_MANAGED, "Quad"));
        const Vertex quad[4] = {{-half, half, depth, 0, 0, -1, 0xFFFFFFFF, 0, 0},
                                {half, half, depth, 0, 0, -1, 0xFFFFFFFF, 1, 0},
                                {-half, -half, depth, 0, 0, -1, 0xFFFFFFFF, 0, 1},
                                {half, -half, depth, 0, 0, -1, 0xFFFFFFFF, 1, 1}};
        const uint16_t indices[6] = {0, 1, 2, 2, 1, 3};
        void* data = nullptr;
        ASSERT_TRUE(m_pVertices->Lock(data, 0));
        std::memcpy(data, quad, sizeof quad);
        m_pVertices->Unlock();
        ASSERT_TRUE(m_pIndices->Lock(data, 0));
        std::memcpy(data, indices, sizeof indices);
        m_pIndices->Unlock();
    }
    // Pixel (x, y) of m_pCopy against the expected red, green and blue
    // (0 to 255) within 3; the first five misses are reported, all counted.
    void ExpectPixel(uint32_t x, uint32_t y, const int expected[3], int& wrong) const {
        const uint32_t got = Platform::Graphics::ReadPixel(m_pCopy, x, y);
        for (int k = 0; k < 3; ++k) {
            const int g = (int)((got >> (16 - 8 * k)) & 0xFF);
            if (std::abs(g - expected[k]) > 3 && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") channel " << k << " is " << g << ", expected "
                              << expected[k];
        }
    }
    // The back buffer into m_pCopy.
    bool ReadBack() {
        return QvGraph9.m_pD3DDevice->GetRenderTargetData(QvGraph9.m_pBackBuffer, m_pCopy) == Platform::Graphics::GFX_OK;
    }

    uint32_t m_uWidth = c_uSize, m_uHeight = c_uSize;
    TestSupport::ScratchDir m_Dir;
    std::vector<std::string> m_Messages;
    Platform::Graphics::Surface* m_pCopy = nullptr;
    QvVertBufInst* m_pVertices = nullptr;
    QvIndBufInst* m_pIndices = nullptr;
};
