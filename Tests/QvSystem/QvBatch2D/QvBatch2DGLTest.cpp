// The four 2D batch kinds on the OpenGL backend, on Mesa under an X server of
// the test's own: a sprite quad in the top-left quarter, a line, particles
// of size 4 on a design screen of half the back buffer (8 pixels), and a
// mesh triangle, presented and taken as a screenshot. Each shows its colour
// at its centre and the clear colour is everywhere else, so a picture turned
// upside down, a point size left unscaled or vertices half a pixel off fail.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvGraph9/GLOnOwnDisplay.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvParticle2D/QvParticle2D.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "TestSupport/KeptScreenshot.h"

using namespace Platform::Graphics;

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\nleak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:dri\nleak:libLLVM\n";
}

namespace {

constexpr uint32_t c_uClear = 0xFF202020;
constexpr uint32_t c_uRed = 0xFFFF0000, c_uGreen = 0xFF00FF00, c_uBlue = 0xFF0000FF, c_uYellow = 0xFFFFFF00;

class QvBatch2DGLTest : public GLFixture {
protected:
    void SetUp() override {
        if (!OwnDisplayIsUp()) GTEST_SKIP() << "no Xvfb";
        GLFixture::SetUp();
    }
    void TearDown() override {
        if (!OwnDisplayIsUp()) return;
        QvSprite.ReleaseAllTypes();
        QvLine2D.ReleaseAllTypes();
        QvParticle2D.ReleaseAllTypes();
        QvDynMesh2D.ReleaseAllTypes();
        GLFixture::TearDown();
    }
};

TEST_F(QvBatch2DGLTest, EachKindShowsItsColourWhereItWasPlacedAndTheClearColourElsewhere) {
    // Design pixels are two back-buffer pixels each way.
    QvConfig.VirtualScreenWidth = QvConfig.VirtualScreenHeight = (int32_t)c_uSize / 2;
    QvConfig.CalcVirtualScreenConstants();
    for (int i = 0; i < 128; ++i) QvConfig.ScreenShotDir[i] = 0;

    QvSpriteType* quad = nullptr;
    ASSERT_TRUE(QvSprite.CreateType(quad, "Quad", 1));
    // A quarter pixel off the grid, so that the pixels at its edges are not
    // left to the rasteriser's tie rule.
    const float corners[4][2] = {{0.125f, 0.125f}, {32.125f, 0.125f}, {32.125f, 32.125f}, {0.125f, 32.125f}};
    for (int k = 0; k < 4; ++k) quad->m_pQuads[0].m_aCorners[k] = {corners[k][0], corners[k][1], c_uRed, 0, 0};
    quad->m_iCount = 1;
    QvLine2DType* line = nullptr;
    ASSERT_TRUE(QvLine2D.CreateType(line, "Line", 1));
    line->m_pLines[0] = {{{36, 50, c_uGreen, 0, 0}, {60, 50, c_uGreen, 0, 0}}};
    line->m_iCount = 1;
    QvParticle2DType* points = nullptr;
    ASSERT_TRUE(QvParticle2D.CreateType(points, "Points", 2));
    points->m_pParticles[0] = {48, 12, c_uBlue};
    points->m_pParticles[1] = {58, 12, c_uBlue};
    points->m_iCount = 2;
    points->m_fPointSize = 4.0f;
    QvDynMesh2DType* mesh = nullptr;
    ASSERT_TRUE(QvDynMesh2D.CreateType(mesh, "Mesh", 3, 1));
    mesh->m_pVerts[0] = {4, 36, c_uYellow, 0, 0};
    mesh->m_pVerts[1] = {28, 36, c_uYellow, 0, 0};
    mesh->m_pVerts[2] = {4, 60, c_uYellow, 0, 0};
    mesh->m_pFaces[0] = {{0, 1, 2}};
    mesh->m_iNumVerts = 3;
    mesh->m_iNumFaces = 1;
    ASSERT_TRUE(quad->UpdateVertBuf() && line->UpdateVertBuf() && points->UpdateVertBuf() && mesh->UpdateVertBuf() &&
                mesh->FillIndBuf());

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvGraph9.SetZEnable(false);
    quad->Render(c_QvBatch2DIdentity);
    line->Render(c_QvBatch2DIdentity);
    points->Render(c_QvBatch2DIdentity);
    mesh->Render(c_QvBatch2DIdentity);
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("QvBatch2DGLTest", "Batch2D.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(FreeImage_GetWidth(image), c_uSize);

    // Back-buffer pixels, centres on whole numbers: the quad, from 0.25 to
    // 64.25, covers 1 .. 64 both ways (0 .. 63 half a pixel off); the line lies on
    // row 100 from 72 to 119; the points cover 92 .. 99 and 112 .. 119 of rows
    // 20 .. 27; the triangle's corners are (8, 72), (56, 72) and (8, 120).
    struct Spot {
        const char* szWhat;
        uint32_t x, y, uColour;
    };
    const Spot spots[] = {
        {"quad centre", 32, 32, c_uRed},           {"quad, top left", 1, 1, c_uRed},
        {"quad, last column", 64, 32, c_uRed},     {"quad, last row", 32, 64, c_uRed},
        {"left of the quad", 0, 32, c_uClear},     {"above the quad", 32, 0, c_uClear},
        {"below the quad", 32, 66, c_uClear},      {"right of the quad", 66, 32, c_uClear},
        {"line centre", 96, 100, c_uGreen},        {"line start", 74, 100, c_uGreen},
        {"above the line", 96, 99, c_uClear},      {"below the line", 96, 101, c_uClear},
        {"point centre", 96, 24, c_uBlue},         {"point, 3 left", 93, 24, c_uBlue},
        {"beyond 8 pixels", 101, 24, c_uClear},    {"second point", 116, 24, c_uBlue},
        {"between the points", 106, 24, c_uClear}, {"triangle centre", 24, 88, c_uYellow},
        {"past its long side", 40, 110, c_uClear}, {"bottom left", 2, 125, c_uClear},
        {"bottom right", 125, 125, c_uClear},      {"top right", 125, 2, c_uClear},
    };
    for (const Spot& s : spots) EXPECT_EQ(ScreenshotPixel(image, s.x, s.y), s.uColour) << s.szWhat;
    // Every pixel two or more away from the shapes is the clear colour.
    int wrong = 0;
    for (uint32_t y = 0; y < c_uSize; ++y)
        for (uint32_t x = 0; x < c_uSize; ++x) {
            const bool nearQuad = x < 66 && y < 66;
            const bool nearLine = x >= 70 && x < 122 && y >= 98 && y <= 102;
            const bool nearPoints = x >= 90 && x < 122 && y >= 18 && y < 30;
            const bool nearMesh = x >= 6 && x < 58 && y >= 70 && y < 122;
            if (nearQuad || nearLine || nearPoints || nearMesh) continue;
            if (ScreenshotPixel(image, x, y) != c_uClear && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
