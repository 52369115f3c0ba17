// The tick and cross marks on the GL backend: each square shows its own
// texture's colour, and nothing beyond it.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include "FrontEnd/UICommon/UICommon.h"
#include "GuiGLFixture.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvSound/QvSound.h"
#include "TestSupport/KeptScreenshot.h"
#include "UICommonTree.h"

using namespace GuiTest;

// LeakSanitizer's runtime looks this function up by its unmangled name, so it needs C linkage and
// must stay outside the anonymous namespace.
extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

class UICommonGLTest : public GuiGLFixture {
protected:
    UICommonGLTest() : GuiGLFixture(1024, 768) {}
    void SetUp() override {
        GuiGLFixture::SetUp();
        // Without a display of its own the fixture leaves sound untouched, and TearDown repeats
        // the check so that it releases only what was set up here.
        if (!OwnDisplayIsUp()) return;
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(QvSound.InitSystem());
    }
    void TearDown() override {
        if (OwnDisplayIsUp()) {
            // The marks' owner goes first, while the sound and effect types still exist, and the
            // sound types go before their system.
            UICommon.Destroy();
            QvSound.ReleaseAllTypes();
            QvSound.ReleaseSystem();
            QvEffect.ReleaseAllTypes();
        }
        GuiGLFixture::TearDown();
    }
    // Reads a pixel by top-down coordinates: FreeImage counts rows from the bottom, so in a
    // 768-row image y = 100 is row 667. Alpha is forced to FF to compare with opaque colours.
    static uint32_t At(FIBITMAP* image, int x, int y) {
        RGBQUAD c{};
        FreeImage_GetPixelColor(image, (unsigned)x, FreeImage_GetHeight(image) - 1 - (unsigned)y, &c);
        return 0xFF000000u | (uint32_t)c.rgbRed << 16 | (uint32_t)c.rgbGreen << 8 | c.rgbBlue;
    }
};

TEST_F(UICommonGLTest, TickAndCrossShowTheirOwnColours) {
    UICommonTest::WriteUICommonAssets();
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(ReadTreeSources(sources, err)) << err;
    const uint32_t tick = TreeTexture(sources, CUICommon::c_szGreenTick).uColour;
    const uint32_t cross = TreeTexture(sources, CUICommon::c_szRedCross).uColour;
    // With equal colours, swapped textures would pass unnoticed.
    ASSERT_NE(tick, cross);
    UICommon = CUICommon{};
    ASSERT_TRUE(UICommon.Create());

    QvGraph9.BeginScene();
    QvGraph9.Clear(0x1 /* target */, 0xFF000000u);
    QvGraph9.SetZEnable(false);
    UICommon.DrawTickOrCross(true, 100, 100, 32, 255);
    UICommon.DrawTickOrCross(false, 200, 100, 32, 255);
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot());
    const TestSupport::KeptScreenshot shot("UICommonGLTest", "TickAndCross.png");
    ASSERT_NE(shot.Image(), nullptr);
    // A square drawn at 100 with size 32 covers 100 to 131, so 102 and 129 lie just inside it and
    // 134 just outside. The point at 160 lies in the gap between the squares.
    struct SPoint {
        int x, y;
        uint32_t colour;
    } points[] = {
        {116, 116, tick},        {102, 102, tick},        {129, 129, tick}, // the tick's square
        {216, 116, cross},       {202, 129, cross}, // the cross's, drawn after the tick's
        {134, 116, 0xFF000000u}, {116, 134, 0xFF000000u}, // beyond the tick's edges
        {160, 116, 0xFF000000u},
    };
    for (const SPoint& p : points) EXPECT_EQ(At(shot.Image(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

} // namespace
