// The display widgets on the OpenGL backend, on Mesa under an X server of
// the test's own: a static graph framed with a texture whose border bands
// each have a colour of their own, a progress bar at one half and a bordered
// static text, drawn, presented and taken as a screenshot. Named points find
// each band where the frame's slices put it, the centre colour, the bar left
// of the half and the groove right of it, and the text's colour in the stem
// of its letter with the border beside it, so a slice taken from the wrong
// texels, a bar of the wrong length or text drawn without its font fails.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "GuiGLFixture.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "TestSupport/KeptScreenshot.h"

using namespace Platform::Graphics;
using namespace GuiTest;

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

constexpr uint32_t c_uClear = 0xFF202020;
constexpr uint32_t c_uLeft = 0xFFFF0000, c_uTop = 0xFF00FF00, c_uRight = 0xFF0000FF, c_uBottom = 0xFFFFFF00;
constexpr uint32_t c_uCentre = 0xFF808080, c_uGroove = 0xFF303030, c_uBar = 0xFF20E020;
constexpr uint32_t c_uText = 0xFFE0C020, c_uBorder = 0xFF0000FF;

class GuiCoreGLTest : public GuiGLFixture {
protected:
    GuiCoreGLTest() : GuiGLFixture(256, 128) {}
    void TearDown() override {
        QvProgressBar.ReleaseAllInsts();
        QvProgressBar.ReleaseAllTypes();
        GuiGLFixture::TearDown();
    }
};

TEST_F(GuiCoreGLTest, AFramedGraphAndAHalfProgressBarShowTheirSlicesAndTheHalf) {
    // 32 x 16 texels: bands 4, 3, 6 and 2 texels wide round a grey centre.
    AssetGen::STextureRecipe frame;
    frame.strName = "UI/Bands";
    frame.strPattern = "frame";
    frame.iWidth = 32;
    frame.iHeight = 16;
    frame.aiEdges[0] = 4, frame.aiEdges[1] = 3, frame.aiEdges[2] = 6, frame.aiEdges[3] = 2;
    frame.auBands[0] = c_uLeft, frame.auBands[1] = c_uTop, frame.auBands[2] = c_uRight, frame.auBands[3] = c_uBottom;
    frame.uColour = c_uCentre;
    WriteTexture(frame);
    AssetGen::STextureRecipe groove, bar;
    groove.strName = "UI/Groove", groove.strPattern = "solid", groove.iWidth = 16, groove.iHeight = 8;
    groove.uColour = c_uGroove;
    bar.strName = "UI/Bar", bar.strPattern = "solid", bar.iWidth = 16, bar.iHeight = 8, bar.uColour = c_uBar;
    WriteTexture(groove);
    WriteTexture(bar);

    // The graph's frame values are the texture's bands: each band drawn at
    // its texel size, the centre stretched over the rest of 100 x 60.
    QvStaticGraphType* graphType = nullptr;
    ASSERT_TRUE(QvStaticGraph.CreateType(graphType, "Bands"));
    graphType->SetHorizFrame(0, 4, 6, 0);
    graphType->SetVertFrame(0, 3, 2, 0);
    ASSERT_TRUE(graphType->LoadTextureTypes("UI/Bands", nullptr)) << All();
    QvStaticGraphInst* graph = nullptr;
    ASSERT_TRUE(graphType->CreateInst(graph, "Bands"));
    graph->SetRect(10, 10, 100, 60);
    QvProgressBarType* barType = nullptr;
    ASSERT_TRUE(QvProgressBar.CreateType(barType, "Half"));
    barType->SetBarMargins(2, 2, 2, 2);
    ASSERT_TRUE(barType->LoadTextureTypes("UI/Groove", nullptr, "UI/Bar", nullptr)) << All();
    QvProgressBarInst* progress = nullptr;
    ASSERT_TRUE(barType->CreateInst(progress, "Half"));
    progress->SetRect(130, 20, 100, 20);
    progress->m_fProgress = 0.5f;

    // A tall bordered "l" whose stem is several pixels wide.
    ASSERT_TRUE(QvGUI.CreateFont(c_szQvDefaultGUIFontFace, 700, false, 32, 64, 32, 6144)) << All();
    QvStaticTextType* textType = nullptr;
    ASSERT_TRUE(QvStaticText.CreateType(textType, "Stem", 8));
    textType->SetFont(64, 48, 0, c_uText, c_uText, c_uText, c_uText);
    textType->SetShadow(1, 1, c_uBorder, c_uBorder, c_uBorder, c_uBorder);
    QvStaticTextInst* text = nullptr;
    ASSERT_TRUE(textType->CreateInst(text, "Stem"));
    text->SetRect(20, 76, 200, 50);
    text->m_iStyle = QvFontStyle_Bordered;
    text->SetText(u"l");

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, c_uClear);
    QvGraph9.SetZEnable(false);
    graph->Update();
    graph->Render();
    progress->Update();
    progress->Render();
    text->Update();
    text->Render();
    // The letter's own quad (after its four border copies), in pixels.
    const QvSpriteCorner* letter = QvGUI.m_pFontInst->m_pSprite->m_pQuads[4].m_aCorners;
    const float letterMiddleX = (letter[0].x + letter[2].x) * 0.5f, letterMiddleY = (letter[0].y + letter[2].y) * 0.5f;
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("GuiCoreGLTest", "GuiCore.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    // The graph spans 10..110 x 10..70: left band x 10..14, right 104..110,
    // top y 10..13, bottom 68..70. The bar: groove 130..230, bar from 132 to
    // 132 + 96.5 / 2 = 180.25, rows 22..38.5.
    struct Spot {
        const char* szWhat;
        uint32_t x, y, uColour;
    };
    const Spot spots[] = {
        {"left band", 12, 40, c_uLeft},
        {"left band, top corner", 11, 11, c_uLeft},
        {"top band", 60, 11, c_uTop},
        {"right band", 107, 40, c_uRight},
        {"right band, bottom corner", 108, 69, c_uRight},
        {"bottom band", 60, 69, c_uBottom},
        {"centre", 60, 40, c_uCentre},
        {"centre, left part", 20, 40, c_uCentre},
        {"centre, upper part", 60, 18, c_uCentre},
        {"centre, right part", 96, 40, c_uCentre},
        {"outside the graph", 5, 40, c_uClear},
        {"below the graph", 60, 75, c_uClear},
        {"bar start", 134, 30, c_uBar},
        {"bar before the half", 178, 30, c_uBar},
        {"groove past the half", 183, 30, c_uGroove},
        {"groove at the end", 226, 30, c_uGroove},
        {"groove margin above the bar", 150, 21, c_uGroove},
        {"outside the groove", 235, 30, c_uClear},
    };
    for (const Spot& s : spots) EXPECT_EQ(ScreenshotPixel(image, s.x, s.y), s.uColour) << s.szWhat;
    // The stem: on the row through the letter's middle, near its quad's
    // middle, solid text colour with the blue border on both sides (past
    // its smoothed edge, so within five pixels).
    const uint32_t y = (uint32_t)letterMiddleY, x0 = (uint32_t)letterMiddleX;
    int stem = -1;
    for (uint32_t x = x0 - 8; x <= x0 + 8 && stem < 0; ++x)
        if (ScreenshotPixel(image, x, y) == c_uText) stem = (int)x;
    ASSERT_GE(stem, 0) << "no text colour near (" << x0 << ", " << y << ")";
    uint32_t left = (uint32_t)stem, right = (uint32_t)stem;
    while (left > 0 && ScreenshotPixel(image, left - 1, y) == c_uText) --left;
    while (right < m_uWidth - 1 && ScreenshotPixel(image, right + 1, y) == c_uText) ++right;
    EXPECT_GE(right - left + 1, 3u) << "a stem, not a stray pixel";
    auto border = [&](uint32_t from, int step) {
        for (int k = 1; k <= 5; ++k) {
            const uint32_t c = ScreenshotPixel(image, (uint32_t)((int)from + step * k), y);
            if ((c & 0xFF) >= 0xA0 && ((c >> 8) & 0xFF) <= 0x60 && ((c >> 16) & 0xFF) <= 0x60) return true;
        }
        return false;
    };
    EXPECT_TRUE(border(left, -1)) << "border left of the stem";
    EXPECT_TRUE(border(right, 1)) << "border right of the stem";

    EXPECT_EQ(ScreenshotPixel(image, right + 12, y), c_uClear) << "nothing past the letter";
    EXPECT_TRUE(m_Messages.empty()) << All();
}

} // namespace
