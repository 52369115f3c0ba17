// The OpenGL backend under SDL's offscreen driver: the smoke program's frame,
// render-to-texture orientation, occlusion counts, scissor, alpha test and
// blending, resets, points drawn through an effect, and text drawn by a
// device font.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "Platform/Fonts/DeviceFont.h"
#include "Platform/Graphics/Device/Effect.h"
#include "Platform/Graphics/GL/GLDevice.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "TestSupport/PresentParameters.h"
#include "TestSupport/ScratchDir.h"

using namespace Platform::Graphics;

// fontconfig keeps a few blocks of its configuration parse unreachable for the
// life of the process; the leak report leaves them out.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// Runs during static initialisation, before main, so the driver is chosen before SDL starts its
// video part. The variable exists just to make the call happen.
[[maybe_unused]] const int s_iOffscreen = setenv("SDL_VIDEODRIVER", "offscreen", 1);

// The GL library stays loaded to the end, so what the driver keeps is named in
// the leak report (and left out by the suppressions below).
class KeepGLLoaded : public ::testing::Environment {
public:
    // Runs once before the first test. SDL counts its subsystem starts, and this one has no
    // matching quit here, so video stays up when a device gives back its own.
    void SetUp() override {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_GL_LoadLibrary(nullptr);
    }
};
// GoogleTest takes ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment* const s_pKeepGL = ::testing::AddGlobalTestEnvironment(new KeepGLLoaded);

constexpr uint32_t c_uSize = 64;

// Handed to the device as raw bytes, so the field order must match FVF_XYZRHW | FVF_DIFFUSE |
// FVF_TEX1: a position of four floats, a four-byte colour and one pair of texture coordinates.
struct Vertex {
    float x, y, z, rhw;
    Colour colour;
    float u, v;
};

class GLDeviceTest : public ::testing::Test {
protected:
    // An ASSERT leaves this function early with the later pointers still null, which TearDown
    // allows for.
    void SetUp() override {
        m_pDriver = CreateGLDriver();
        ASSERT_NE(m_pDriver, nullptr);
        PresentParameters p = Parameters();
        ASSERT_EQ(m_pDriver->CreateDevice(0, DEVTYPE_HAL, nullptr, 0, &p, &m_pDevice), GFX_OK);
        ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(c_uSize, c_uSize, FMT_X8R8G8B8, POOL_SYSTEMMEM, &m_pCopy),
                  GFX_OK);
        Neutral();
    }
    // Lighting and culling off; an untextured stage 0 passes the vertex colour.
    void Neutral() {
        m_pDevice->SetRenderState(RS_LIGHTING, 0);
        m_pDevice->SetRenderState(RS_CULLMODE, CULL_NONE);
        // Modulating with the vertex alpha lets it reach the alpha test and blending. With a white
        // vertex colour a bound texture comes through unchanged.
        m_pDevice->SetTextureStageState(0, TSS_ALPHAOP, TOP_MODULATE);
        m_pDevice->SetTextureStageState(0, TSS_ALPHAARG2, TA_DIFFUSE);
        m_pDevice->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    }
    void TearDown() override {
        // Released in the reverse order of creation. The null checks also cover the reset test,
        // which drops m_pCopy halfway through.
        if (m_pCopy) m_pCopy->Release();
        if (m_pDevice) m_pDevice->Release();
        if (m_pDriver) m_pDriver->Release();
    }
    static PresentParameters Parameters() { return TestSupport::WindowedPresentParameters(c_uSize, c_uSize); }
    // RGB of a back-buffer pixel.
    uint32_t Pixel(uint32_t x, uint32_t y) {
        // Copies the whole back buffer on every call, so each read sees the drawing done up to
        // then; it overwrites m_pCopy. The mask removes the top byte, which carries no colour in
        // this format.
        EXPECT_EQ(m_pDevice->GetRenderTargetData(m_pDevice->BackBuffer(), m_pCopy), GFX_OK);
        return ReadPixel(m_pCopy, x, y) & 0xFFFFFF;
    }
    // A pre-transformed rectangle covering pixels [x0, x1) x [y0, y1).
    void Rectangle(float x0, float y0, float x1, float y1, Colour colour, float z = 0.5f) {
        // Pixel centres of pre-transformed vertices lie on whole coordinates, so the edges move
        // back by half a pixel. Rectangle(10, 10, 20, 20) spans 9.5 to 19.5 and covers the centres
        // 10 to 19, exactly 100 pixels. The corners go top left, top right, bottom left, bottom
        // right, the order a two-triangle strip needs.
        Vertex v[4] = {{x0 - 0.5f, y0 - 0.5f, z, 1, colour, 0, 0},
                       {x1 - 0.5f, y0 - 0.5f, z, 1, colour, 1, 0},
                       {x0 - 0.5f, y1 - 0.5f, z, 1, colour, 0, 1},
                       {x1 - 0.5f, y1 - 0.5f, z, 1, colour, 1, 1}};
        m_pDevice->SetFVF(FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1);
        EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, v, sizeof(Vertex)), GFX_OK);
    }

    Driver* m_pDriver = nullptr;
    Device* m_pDevice = nullptr;
    Surface* m_pCopy = nullptr;
};

TEST(GLSmokeTest, TheSmokeProgramsScreenshotHasTheExpectedPixels) {
    TestSupport::ScratchDir dir;
    std::string program = std::string(ZENTRO_BINARY_DIR) + "/Tools/GLSmoke/gl-smoke";
    std::string command = "\"" + program + "\" \"" + dir.Path().string() + "\"";
    // Both paths are quoted because the command goes through the shell, which would split them at
    // spaces.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string bmp = TestSupport::ReadFileBytes(dir / "ScreenShot_0000.bmp");
    // 54 bytes of headers, then 240 rows of 320 three-byte pixels. A row is 960 bytes, already a
    // multiple of four, so the format adds no padding.
    ASSERT_EQ(bmp.size(), 54u + 320 * 3 * 240);
    auto at = [&](int x, int y) {
        // The rows are stored bottom first and the bytes as blue, green, red. Pixel (5, 235) thus
        // lies at 54 + 4 * 960 + 15 = 3909.
        const uint8_t* p = (const uint8_t*)bmp.data() + 54 + (size_t)(239 - y) * 960 + (size_t)x * 3;
        return ((uint32_t)p[2] << 16) | ((uint32_t)p[1] << 8) | p[0];
    };
    EXPECT_EQ(at(25, 25), 0xFF0000u);
    EXPECT_EQ(at(40, 160), 0xFFFF00u);
    EXPECT_EQ(at(5, 235), 0x204060u);
}

TEST_F(GLDeviceTest, ClearingFillsTheViewportAndTheFrameIsPresented) {
    ASSERT_EQ(m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF102030, 1.0f, 0), GFX_OK);
    // Starts at (16, 8) and is 8 wide and 4 high, so the last pixel inside is (23, 11). The reads
    // below take both corners and the neighbours just past the right and bottom edges.
    Viewport v{16, 8, 8, 4, 0, 1};
    m_pDevice->SetViewport(&v);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    EXPECT_EQ(Pixel(0, 0), 0x102030u);
    EXPECT_EQ(Pixel(16, 8), 0xFFFFFFu);
    EXPECT_EQ(Pixel(23, 11), 0xFFFFFFu);
    EXPECT_EQ(Pixel(24, 11), 0x102030u);
    EXPECT_EQ(Pixel(16, 12), 0x102030u);
    ASSERT_EQ(m_pDevice->Present(), GFX_OK);
    Surface* front = nullptr;
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(c_uSize, c_uSize, FMT_A8R8G8B8, POOL_SCRATCH, &front), GFX_OK);
    ASSERT_EQ(m_pDevice->GetFrontBufferData(0, front), GFX_OK);
    // Compared without a mask, so the alpha byte of the front buffer copy must be FF as well.
    EXPECT_EQ(ReadPixel(front, 16, 8), 0xFFFFFFFFu);
    EXPECT_EQ(ReadPixel(front, 0, 63), 0xFF102030u);
    front->Release();
}

TEST_F(GLDeviceTest, TheFrontBufferIsTheLastFramePresentedAndTheBackBufferKeepsItsFrame) {
    Surface* front = nullptr;
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(c_uSize, c_uSize, FMT_A8R8G8B8, POOL_SCRATCH, &front), GFX_OK);
    // Fetches the front buffer again on each call, so checks before and after a present do not see
    // an old copy.
    auto frontPixel = [&](uint32_t x, uint32_t y) {
        EXPECT_EQ(m_pDevice->GetFrontBufferData(0, front), GFX_OK);
        return ReadPixel(front, x, y) & 0xFFFFFF;
    };
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFFFF0000, 1.0f, 0);
    ASSERT_EQ(m_pDevice->Present(), GFX_OK);
    EXPECT_EQ(frontPixel(5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(5, 5), 0xFF0000u) << "the back buffer keeps the frame after a present";

    // Drawn on without a clear: the last frame is under the new drawing.
    m_pDevice->BeginScene();
    Rectangle(0, 0, 8, 8, 0xFF00FF00);
    m_pDevice->EndScene();
    EXPECT_EQ(frontPixel(5, 5), 0xFF0000u) << "not presented yet";
    ASSERT_EQ(m_pDevice->Present(), GFX_OK);
    EXPECT_EQ(frontPixel(5, 5), 0x00FF00u);
    EXPECT_EQ(frontPixel(20, 20), 0xFF0000u);

    // A full clear, then two presents with nothing drawn between them.
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    ASSERT_EQ(m_pDevice->Present(), GFX_OK);
    // If presenting exchanged two buffers, the second present would bring back an older frame;
    // both buffers must stay blue.
    ASSERT_EQ(m_pDevice->Present(), GFX_OK);
    EXPECT_EQ(frontPixel(5, 5), 0x0000FFu);
    EXPECT_EQ(Pixel(5, 5), 0x0000FFu);
    // A partial clear keeps the rest of the frame.
    Viewport corner{0, 0, 4, 4, 0, 1};
    m_pDevice->SetViewport(&corner);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    ASSERT_EQ(m_pDevice->Present(), GFX_OK);
    EXPECT_EQ(frontPixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(frontPixel(20, 20), 0x0000FFu);
    front->Release();
}

TEST(GLMultiSampleTest, AFourSampleBackBufferBlendsTheEdgeAndAnImpossibleCountIsRefused) {
    Driver* driver = CreateGLDriver();
    ASSERT_NE(driver, nullptr);
    uint32_t levels = 0;
    // The driver is released before the skip because GTEST_SKIP returns from the test at once.
    if (Failed(driver->CheckDeviceMultiSampleType(0, DEVTYPE_HAL, FMT_X8R8G8B8, true, (MultiSampleType)4, &levels))) {
        driver->Release();
        GTEST_SKIP() << "no 4 samples here";
    }
    PresentParameters p = TestSupport::WindowedPresentParameters(c_uSize, c_uSize);
    p.MultiSampleType = (MultiSampleType)4;
    // Multisampled back buffers go with the discard swap effect in this style of device interface.
    p.SwapEffect = SWAPEFFECT_DISCARD;
    Device* device = nullptr;
    ASSERT_EQ(driver->CreateDevice(0, DEVTYPE_HAL, nullptr, 0, &p, &device), GFX_OK);
    EXPECT_EQ(device->GetPresentParameters().MultiSampleType, (MultiSampleType)4);

    // A white triangle on black whose long edge runs diagonally.
    device->SetRenderState(RS_LIGHTING, 0);
    device->SetRenderState(RS_CULLMODE, CULL_NONE);
    device->SetTextureStageState(0, TSS_COLORARG2, TA_DIFFUSE);
    device->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    // Has no texture coordinates, so the vertex format set below leaves out FVF_TEX1 and the
    // stride comes from this struct instead of Vertex.
    struct {
        float x, y, z, rhw;
        Colour colour;
    } v[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF}, {60.3f, 0, 0.5f, 1, 0xFFFFFFFF}, {0, 47.7f, 0.5f, 1, 0xFFFFFFFF}};
    device->SetFVF(FVF_XYZRHW | FVF_DIFFUSE);
    device->BeginScene();
    ASSERT_EQ(device->DrawPrimitiveUP(PT_TRIANGLELIST, 1, v, sizeof v[0]), GFX_OK);
    device->EndScene();
    ASSERT_EQ(device->Present(), GFX_OK);

    Surface* front = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(c_uSize, c_uSize, FMT_A8R8G8B8, POOL_SCRATCH, &front), GFX_OK);
    ASSERT_EQ(device->GetFrontBufferData(0, front), GFX_OK);
    // (2, 2) is deep inside the triangle; (60, 45) is well beyond the edge that runs from (60.3,
    // 0) to (0, 47.7). Neither can be a blended pixel.
    EXPECT_EQ(ReadPixel(front, 2, 2) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(ReadPixel(front, 60, 45) & 0xFFFFFF, 0x000000u);
    // Along the edge some pixel lies between the two colours, grey.
    int between = 0;
    for (uint32_t y = 0; y < 40; ++y)
        for (uint32_t x = 0; x < c_uSize; ++x) {
            // Grey means the red value repeated in all three channels, strictly between black and
            // white. An edge pixel with some of its four samples covered gives such a value;
            // without multisampling this hard-edged triangle would yield none.
            const uint32_t c = ReadPixel(front, x, y) & 0xFFFFFF, r = c >> 16;
            if (r > 0 && r < 255 && c == (r << 16 | r << 8 | r)) ++between;
        }
    EXPECT_GT(between, 10);
    front->Release();
    device->Release();

    // More samples than the driver has: no device, and the driver says so.
    const MultiSampleType tooMany = MULTISAMPLE_16_SAMPLES;
    // A driver that does offer 16 samples skips this part. Otherwise creation has to fail with the
    // same verdict as the query, and there is no device to release.
    if (Failed(driver->CheckDeviceMultiSampleType(0, DEVTYPE_HAL, FMT_X8R8G8B8, true, tooMany, nullptr))) {
        p.MultiSampleType = tooMany;
        EXPECT_EQ(driver->CreateDevice(0, DEVTYPE_HAL, nullptr, 0, &p, &device), GFXERR_NOTAVAILABLE);
    }
    driver->Release();
}

TEST_F(GLDeviceTest, ARenderTargetTextureKeepsItsTopRowOnTop) {
    Texture* target = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(8, 8, 1, USAGE_RENDERTARGET, FMT_A8R8G8B8, POOL_DEFAULT, &target), GFX_OK);
    Surface* level = nullptr;
    target->GetSurfaceLevel(0, &level);
    Surface* back = nullptr;
    // Takes a reference to the back buffer so that it can be put back later; it is released at the
    // end with the others.
    m_pDevice->GetRenderTarget(0, &back);
    ASSERT_EQ(m_pDevice->SetRenderTarget(0, level), GFX_OK);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    // Covers rows 0 to 3, so the second clear leaves green over red. A target stored upside down
    // would swap the two colours.
    Viewport top{0, 0, 8, 4, 0, 1};
    m_pDevice->SetViewport(&top);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    Surface* copy = nullptr;
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(8, 8, FMT_A8R8G8B8, POOL_SYSTEMMEM, &copy), GFX_OK);
    ASSERT_EQ(m_pDevice->GetRenderTargetData(level, copy), GFX_OK);
    EXPECT_EQ(ReadPixel(copy, 3, 0), 0xFF00FF00u) << "row 0 is the top";
    EXPECT_EQ(ReadPixel(copy, 3, 7), 0xFFFF0000u);

    // Changing the target also resets the viewport to the whole surface. Were the 8 by 4 viewport
    // still in force, the rectangle below would be cut off and the read at (10, 30) would fail.
    m_pDevice->SetRenderTarget(0, back);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_pDevice->BeginScene();
    m_pDevice->SetTexture(0, target);
    // Point filtering keeps the texels pure, so the colours can be compared exactly.
    m_pDevice->SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
    m_pDevice->SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
    // Eight texels stretch over 32 pixels, four each: pixel row 2 shows texel row 0 and pixel row
    // 30 shows texel row 7.
    Rectangle(0, 0, 32, 32, 0xFFFFFFFF);
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->EndScene();
    EXPECT_EQ(Pixel(10, 2), 0x00FF00u);
    EXPECT_EQ(Pixel(10, 30), 0xFF0000u);
    EXPECT_EQ(Pixel(40, 2), 0x000000u);
    copy->Release();
    back->Release();
    level->Release();
    target->Release();
}

TEST_F(GLDeviceTest, OcclusionQueriesCountTheVisiblePixels) {
    Query* query = nullptr;
    ASSERT_EQ(m_pDevice->CreateQuery(QUERYTYPE_OCCLUSION, &query), GFX_OK);
    uint32_t pixels = 0;
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFXERR_INVALIDCALL) << "never issued";
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_pDevice->BeginScene();
    query->Issue(ISSUE_BEGIN);
    Rectangle(10, 10, 20, 20, 0xFFFFFFFF);
    query->Issue(ISSUE_END);
    m_pDevice->EndScene();
    Result r;
    // GFX_S_FALSE means that the count is not ready yet; the flush flag pushes the pending
    // commands on so that the wait can end.
    while ((r = query->GetData(&pixels, 4, GETDATA_FLUSH)) == GFX_S_FALSE) {
    }
    ASSERT_EQ(r, GFX_OK);
    // The rectangle covers 10 by 10 pixels, and the cleared depth of 1.0 hides none of them.
    EXPECT_EQ(pixels, 100u);

    // Clears depth alone, to 0.0, the nearest value, so the rectangle at 0.5 fails the depth test
    // everywhere.
    m_pDevice->Clear(0, nullptr, CLEAR_ZBUFFER, 0, 0.0f, 0);
    m_pDevice->BeginScene();
    query->Issue(ISSUE_BEGIN);
    Rectangle(10, 10, 20, 20, 0xFFFFFFFF, 0.5f);
    query->Issue(ISSUE_END);
    m_pDevice->EndScene();
    ASSERT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFX_OK);
    EXPECT_EQ(pixels, 0u) << "hidden behind the nearer depth";

    PresentParameters p = Parameters();
    ASSERT_EQ(m_pDevice->Reset(&p), GFX_OK);
    // A query made before a reset no longer gives counts: it reports the lost device, and the test
    // just releases it.
    EXPECT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFXERR_DEVICELOST);
    query->Release();
}

TEST_F(GLDeviceTest, ScissorAlphaTestAndBlending) {
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_pDevice->BeginScene();
    m_pDevice->SetRenderState(RS_SCISSORTESTENABLE, 1);
    // The right and bottom edges are exclusive, so pixels 4 to 7 are drawn: 5 is red while 3 and 8
    // stay black.
    Rect scissor{4, 4, 8, 8};
    m_pDevice->SetScissorRect(&scissor);
    Rectangle(0, 0, 16, 16, 0xFFFF0000);
    m_pDevice->SetRenderState(RS_SCISSORTESTENABLE, 0);

    m_pDevice->SetRenderState(RS_ALPHATESTENABLE, 1);
    // Strictly greater, so an alpha of exactly 128 would be discarded too.
    m_pDevice->SetRenderState(RS_ALPHAFUNC, CMP_GREATER);
    m_pDevice->SetRenderState(RS_ALPHAREF, 128);
    Rectangle(20, 0, 30, 10, 0x6400FF00); // alpha 100: discarded
    Rectangle(30, 0, 40, 10, 0xC800FF00); // alpha 200: kept
    m_pDevice->SetRenderState(RS_ALPHATESTENABLE, 0);

    m_pDevice->SetRenderState(RS_ALPHABLENDENABLE, 1);
    m_pDevice->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
    m_pDevice->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
    Rectangle(0, 40, 10, 50, 0xFF0000FF);
    // Alpha 0x80 is 128 / 255, about 0.502. White over the opaque blue gives red 0.502 * 255 =
    // 128, while blue gets 128 + 127 = 255. The checks allow a small rounding difference.
    Rectangle(0, 40, 10, 50, 0x80FFFFFF);
    m_pDevice->EndScene();

    EXPECT_EQ(Pixel(5, 5), 0xFF0000u);
    EXPECT_EQ(Pixel(3, 5), 0x000000u);
    EXPECT_EQ(Pixel(8, 5), 0x000000u);
    EXPECT_EQ(Pixel(25, 5), 0x000000u);
    uint32_t kept = Pixel(35, 5);
    EXPECT_EQ(kept & 0x00FF00, 0x00FF00u) << std::hex << kept;
    uint32_t mixed = Pixel(5, 45);
    EXPECT_NEAR((int)((mixed >> 16) & 0xFF), 128, 2) << std::hex << mixed;
    EXPECT_NEAR((int)(mixed & 0xFF), 255, 1);
}

TEST_F(GLDeviceTest, ManagedTexturesSurviveAResetAndTakePartialUpdates) {
    Texture* texture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(4, 4, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), GFX_OK);
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), GFX_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            Colour c = 0xFF0000FF;
            // Rows are Pitch bytes apart, which may be more than the 16 bytes of four texels, so
            // the offset must use it.
            std::memcpy((uint8_t*)locked.pBits + y * locked.Pitch + x * 4, &c, 4);
        }
    texture->UnlockRect(0);
    Rect corner{2, 2, 4, 4};
    // With a rectangle, pBits points at its first texel, here (2, 2), so the loops below count
    // from 0. The texels outside it must keep their blue.
    ASSERT_EQ(texture->LockRect(0, &locked, &corner, 0), GFX_OK);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) {
            Colour c = 0xFFFFFF00;
            std::memcpy((uint8_t*)locked.pBits + y * locked.Pitch + x * 4, &c, 4);
        }
    texture->UnlockRect(0);

    // Released before the reset because the copy must match the new 32 by 32 back buffer. It is
    // nulled so that TearDown does not release it twice if an ASSERT ends the test before the new
    // one exists.
    m_pCopy->Release();
    m_pCopy = nullptr;
    PresentParameters p = Parameters();
    p.BackBufferWidth = p.BackBufferHeight = 32;
    ASSERT_EQ(m_pDevice->Reset(&p), GFX_OK);
    ASSERT_EQ(m_pDevice->CreateOffscreenPlainSurface(32, 32, FMT_X8R8G8B8, POOL_SYSTEMMEM, &m_pCopy), GFX_OK);
    // A reset returns the render states to their defaults, so lighting, culling and the stage
    // setup have to be set again before drawing.
    Neutral();
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_pDevice->BeginScene();
    m_pDevice->SetTexture(0, texture);
    Rectangle(0, 0, 32, 32, 0xFFFFFFFF);
    m_pDevice->SetTexture(0, nullptr);
    m_pDevice->EndScene();
    // Each texel covers 8 by 8 pixels: (4, 4) falls in texel (0, 0), from the full write, and (28,
    // 28) in texel (3, 3), from the partial one.
    EXPECT_EQ(Pixel(4, 4), 0x0000FFu);
    EXPECT_EQ(Pixel(28, 28), 0xFFFF00u);
    texture->Release();
}

TEST_F(GLDeviceTest, PointsTakeTheirSizeAndFogHidesTheFarAway) {
    Query* query = nullptr;
    ASSERT_EQ(m_pDevice->CreateQuery(QUERYTYPE_OCCLUSION, &query), GFX_OK);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    m_pDevice->BeginScene();
    // Render states take 32-bit integers, so a float travels as its bit pattern, not as a
    // converted number.
    m_pDevice->SetRenderState(RS_POINTSIZE, FloatBits(4.0f));
    m_pDevice->SetRenderState(RS_POINTSPRITEENABLE, 1);
    Vertex point{32, 32, 0.5f, 1, 0xFFFFFFFF, 0, 0};
    m_pDevice->SetFVF(FVF_XYZRHW | FVF_DIFFUSE | FVF_TEX1);
    query->Issue(ISSUE_BEGIN);
    EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_POINTLIST, 1, &point, sizeof point), GFX_OK);
    query->Issue(ISSUE_END);
    uint32_t pixels = 0;
    ASSERT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFX_OK);
    // Four by four pixels; the point's own quad counts as drawn pixels just like a triangle does.
    EXPECT_EQ(pixels, 16u) << "a 4-pixel point";
    m_pDevice->SetRenderState(RS_POINTSPRITEENABLE, 0);

    // A transformed quad five units away, in fog that is complete at two.
    struct Plain {
        float x, y, z;
        Colour colour;
    } quad[4] = {{-1, 1, 5, 0xFFFFFFFF}, {1, 1, 5, 0xFFFFFFFF}, {-1, -1, 5, 0xFFFFFFFF}, {1, -1, 5, 0xFFFFFFFF}};
    Matrix projection = IdentityMatrix;
    // Maps z 5 to depth 0.5, inside the 0 to 1 range, and leaves x and y alone, so the quad from
    // -1 to 1 fills whichever viewport is set.
    projection.m[2][2] = 0.1f;
    m_pDevice->SetTransform(TS_PROJECTION, &projection);
    m_pDevice->SetRenderState(RS_FOGENABLE, 1);
    m_pDevice->SetRenderState(RS_FOGTABLEMODE, FOG_LINEAR);
    m_pDevice->SetRenderState(RS_FOGCOLOR, 0xFF00FF00);
    m_pDevice->SetRenderState(RS_FOGSTART, FloatBits(0.0f));
    // Linear fog keeps (end - distance) / (end - start) of the object's colour. At distance 5 with
    // the end at 2 that is negative and clamps to 0, leaving pure fog colour. With the end at 50
    // below it is 45 / 50 = 0.9, so red becomes about 230.
    m_pDevice->SetRenderState(RS_FOGEND, FloatBits(2.0f));
    m_pDevice->SetFVF(FVF_XYZ | FVF_DIFFUSE);
    // The same quad is drawn twice, into the left half and then the right half, so both fog
    // settings can be read from one frame.
    Viewport left{0, 0, 32, 64, 0, 1};
    m_pDevice->SetViewport(&left);
    EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, quad, sizeof(Plain)), GFX_OK);
    m_pDevice->SetRenderState(RS_FOGEND, FloatBits(50.0f));
    Viewport right{32, 0, 32, 64, 0, 1};
    m_pDevice->SetViewport(&right);
    EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_TRIANGLESTRIP, 2, quad, sizeof(Plain)), GFX_OK);
    m_pDevice->EndScene();
    EXPECT_EQ(Pixel(10, 10), 0x00FF00u) << "past the fog's end";
    uint32_t light = Pixel(50, 10);
    EXPECT_NEAR((int)(light >> 16), 230, 3) << std::hex << light << ": a tenth of the way into the fog";
    query->Release();
}

// Points through an effect: the device's size unless the shader sets its
// own, and the texture across the sprite where point sprites are on.
constexpr char c_szPointEffect[] = R"(ZentroEffect 1
parameter texture g_Texture0
vertexshader Point
in vec4 iPosition;
in vec2 iTexCoord0;
out vec2 vUV;
void main() {
  vUV = iTexCoord0;
  gl_Position = vec4(iPosition.xy, 0.5, 1.0);
}
end
vertexshader SizeTwo
in vec4 iPosition;
void main() {
  gl_PointSize = 2.0;
  gl_Position = vec4(iPosition.xy, 0.5, 1.0);
}
end
fragmentshader Point
in vec2 vUV;
out vec4 oColor;
void main() {
  oColor = texture(g_Texture0, zx_SpriteCoord(vUV));
}
end
technique DeviceSize
pass Base
vertexshader Point
fragmentshader Point
end
end
fragmentshader White
out vec4 oColor;
void main() { oColor = vec4(1.0); }
end
technique OwnSize
pass Base
vertexshader SizeTwo
fragmentshader White
end
end
)";

TEST_F(GLDeviceTest, AnEffectsPointsTakeTheDeviceSizeAndSpanTheTextureAsSprites) {
    Effect* effect = nullptr;
    std::string errors;
    // The length leaves out the string's terminating zero.
    ASSERT_EQ(m_pDevice->CreateEffect(c_szPointEffect, sizeof c_szPointEffect - 1, &effect, &errors), GFX_OK) << errors;
    // Red on the left half, green on the right.
    Texture* texture = nullptr;
    ASSERT_EQ(m_pDevice->CreateTexture(2, 1, 1, 0, FMT_A8R8G8B8, POOL_MANAGED, &texture), GFX_OK);
    LockedRect locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), GFX_OK);
    const Colour texels[2] = {0xFFFF0000, 0xFF00FF00};
    std::memcpy(locked.pBits, texels, sizeof texels);
    texture->UnlockRect(0);
    // Bound through the effect's parameter, not on the device, so it is the effect that puts the
    // texture in place when a pass begins.
    ASSERT_EQ(effect->SetTexture(effect->GetParameterByName(0, "g_Texture0"), texture), GFX_OK);
    m_pDevice->SetSamplerState(0, SAMP_MINFILTER, TEXF_POINT);
    m_pDevice->SetSamplerState(0, SAMP_MAGFILTER, TEXF_POINT);
    Query* query = nullptr;
    ASSERT_EQ(m_pDevice->CreateQuery(QUERYTYPE_OCCLUSION, &query), GFX_OK);
    m_pDevice->SetRenderState(RS_POINTSIZE, FloatBits(4.0f));
    m_pDevice->SetFVF(FVF_XYZ | FVF_TEX1);
    // Half a pixel up and left of the centre, which the backend's pixel
    // centres take back: the point's edges fall between pixels.
    struct {
        // One pixel is 2 / 64 in these coordinates, so 1 / 64 is half of one. The point is then
        // centred on (32, 32): size 4 covers 30 to 33 and size 2 covers 31 and 32. Its u of 0.75
        // lies in the green half, which tells a plain point from a sprite.
        float x, y, z, u, v;
    } point{-1.0f / c_uSize, 1.0f / c_uSize, 0.5f, 0.75f, 0.5f};
    struct Case {
        const char* szTechnique;
        bool bSprite;
        uint32_t uPixels, uLeft, uRight; // covered; the colours at x 30 and 33 of row 32
    };
    // The two-pixel point is white on pixels 31 and 32 only.
    const Case cases[] = {
        {"DeviceSize", true, 16, 0xFF0000, 0x00FF00},
        {"DeviceSize", false, 16, 0x00FF00, 0x00FF00},
        {"OwnSize", true, 4, 0x000000, 0x000000},
        {"OwnSize", false, 4, 0x000000, 0x000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.szTechnique) + (c.bSprite ? ", sprite" : ", plain point"));
        m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        m_pDevice->BeginScene();
        // Set before BeginPass so that the state is in place when the pass and its shaders are set
        // up.
        m_pDevice->SetRenderState(RS_POINTSPRITEENABLE, c.bSprite);
        ASSERT_EQ(effect->SetTechnique(c.szTechnique), GFX_OK);
        uint32_t passes = 0;
        ASSERT_EQ(effect->Begin(&passes, 0), GFX_OK);
        // The draw must lie between BeginPass and EndPass, or the effect's shaders would not
        // apply. Each technique here has one pass, so index 0 is enough.
        ASSERT_EQ(effect->BeginPass(0), GFX_OK);
        query->Issue(ISSUE_BEGIN);
        EXPECT_EQ(m_pDevice->DrawPrimitiveUP(PT_POINTLIST, 1, &point, sizeof point), GFX_OK);
        query->Issue(ISSUE_END);
        effect->EndPass();
        effect->End();
        m_pDevice->EndScene();
        uint32_t pixels = 0;
        ASSERT_EQ(query->GetData(&pixels, 4, GETDATA_FLUSH), GFX_OK);
        EXPECT_EQ(pixels, c.uPixels);
        EXPECT_EQ(Pixel(30, 32), c.uLeft);
        EXPECT_EQ(Pixel(33, 32), c.uRight);
        // The outer columns prove the small point's limits; this shows that it was drawn at all.
        if (c.uPixels == 4) EXPECT_EQ(Pixel(32, 32), 0xFFFFFFu);
    }
    m_pDevice->SetRenderState(RS_POINTSPRITEENABLE, 0);
    query->Release();
    texture->Release();
    effect->Release();
}

TEST_F(GLDeviceTest, ADeviceFontDrawsItsInkInsideTheText) {
    Platform::Fonts::DeviceFont* font = nullptr;
    ASSERT_EQ(Platform::Fonts::DeviceFont::Create(m_pDevice, 24, 0, 700, 1, false, 1, 0, 4, 0, "Arial", &font), GFX_OK);
    m_pDevice->Clear(0, nullptr, CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    Rect r{8, 8, 56, 40};
    Rect measured = r;
    // Measures without drawing and shrinks the copy of r to the text; -1 means the string ends at
    // its terminating zero. The drawing below uses the untouched r, so both start from the same
    // corner.
    font->DrawTextW(nullptr, u"H", -1, &measured, Platform::Fonts::DT_CALCRECT, 0);
    m_pDevice->BeginScene();
    EXPECT_GT(font->DrawTextW(nullptr, u"H", -1, &r, 0, 0xFFFFFFFF), 0);
    m_pDevice->EndScene();
    // One copy serves the whole scan; calling Pixel for each position would copy the back buffer
    // 4096 times.
    ASSERT_EQ(m_pDevice->GetRenderTargetData(m_pDevice->BackBuffer(), m_pCopy), GFX_OK);
    int inside = 0, outside = 0;
    for (uint32_t y = 0; y < c_uSize; ++y)
        for (uint32_t x = 0; x < c_uSize; ++x) {
            bool lit = (ReadPixel(m_pCopy, x, y) & 0xFF) > 128;
            // Left and top are inclusive, right and bottom exclusive, so a lit pixel at
            // measured.right already counts as outside the text.
            bool within = (int32_t)x >= measured.left && (int32_t)x < measured.right && (int32_t)y >= measured.top &&
                          (int32_t)y < measured.bottom;
            (within ? inside : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
    font->Release();
}

} // namespace
