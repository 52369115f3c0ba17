// The front end's own drawing on the GL backend: the loading bar.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include "FrontEnd/UserInterface/UserInterface.h"
#include "GuiGLFixture.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace GuiTest;

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libX11.so\nleak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libgallium\nleak:dri\nleak:libLLVM\n"
           "leak:libfontconfig.so\n";
}

namespace {

class UserInterfaceGLTest : public GuiGLFixture {
protected:
    UserInterfaceGLTest() : GuiGLFixture(1024, 768) {}
    void TearDown() override {
        if (OwnDisplayIsUp()) UserInterface.Unload();
        GuiGLFixture::TearDown();
    }
    static uint32_t At(FIBITMAP* image, int x, int y) {
        RGBQUAD c{};
        FreeImage_GetPixelColor(image, (unsigned)x, FreeImage_GetHeight(image) - 1 - (unsigned)y, &c);
        return 0xFF000000u | (uint32_t)c.rgbRed << 16 | (uint32_t)c.rgbGreen << 8 | c.rgbBlue;
    }
};

// Half way, the bar inside the groove's margins ends at the groove's middle.
TEST_F(UserInterfaceGLTest, HalfWayTheLoadingBarFillsTheGrooveToItsMiddle) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(GuiTest::ReadTreeSources(sources, err)) << err;
    const AssetGen::STextureRecipe groove = TreeTexture(sources, "UI/ProgressGroove_Normal");
    WriteTexture(groove);
    UserInterface = CUserInterface{};
    ASSERT_TRUE(UserInterface.Load()) << UserInterface.m_strFailedLoad;
    // As the front-end frames leave the states: depth test off.
    QvGraph9.SetZEnable(false);
    UserInterface.ShowLoadingProgress(50.0f);
    QvGraph9.SetZEnable(true);
    ASSERT_TRUE(QvGraph9.TakeScreenShot());
    const TestSupport::KeptScreenshot shot("UserInterfaceGLTest", "LoadingBar.png");
    ASSERT_NE(shot.Image(), nullptr);
    struct SPoint {
        int x, y;
        uint32_t colour;
    };
    const SPoint points[] = {
        {390, 506, CUserInterface::c_uProgressBarColour}, // the bar's left end, inside the margin
        {509, 506, CUserInterface::c_uProgressBarColour}, // its right end, 3 short of the middle
        {515, 506, groove.uColour}, // the groove beyond it
        {385, 506, groove.uColour}, // the left margin
        {450, 491, groove.uColour}, // the top margin
    };
    for (const SPoint& p : points) EXPECT_EQ(At(shot.Image(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

} // namespace
