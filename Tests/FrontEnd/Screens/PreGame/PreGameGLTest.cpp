// The pre-game panel on the OpenGL backend, on Mesa under an X server of the
// test's own, with the game tree's textures: the panel shows its window's
// colour, and each shirt button, at its formation place, shows its side's
// kit.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/Screens/PreGame/PreGameScreen.h"
#include "FrontEnd/UIComponentFactory/FactoryRelease.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "GuiGLFixture.h"
#include "Platform/Audio/Audio.h"
#include "Player/PlayerKit.h"
#include "Player/PlayerShirtIcon.h"
#include "QvSystem/QvDynMesh2D/QvDynMesh2D.h"
#include "QvSystem/QvGUI/QvGraphButton.h"
#include "QvSystem/QvSound/QvSound.h"
#include "Team/Team.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace Platform::Graphics;
using namespace GuiTest;

extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

// The two kits differ in their first item only, so the colour that tells the sides apart comes
// from that item.
constexpr uint16_t c_auRedKit[5] = {8002, 8101, 1903, 8300, 1905}; // dark red, 0xB61446
constexpr uint16_t c_auWhiteKit[5] = {8000, 8101, 1903, 8300, 1905}; // 0xF8F8F8
constexpr uint32_t c_uRed = 0xB61446, c_uWhite = 0xF8F8F8;

// Compares red, green and blue one by one and ignores the bits above them. A difference of 3
// passes: against 0xB61446, 0xB91446 is near and 0xBA1446 is not. The channels are made signed
// before subtracting, as an unsigned difference would wrap below zero.
bool Near(uint32_t pixel, uint32_t rgb) {
    for (int32_t shift : {16, 8, 0})
        if (std::abs(int32_t(pixel >> shift & 0xFF) - int32_t(rgb >> shift & 0xFF)) > 3) return false;
    return true;
}

class PreGameGLTest : public GuiGLFixture {
protected:
    // The test uses the widgets' screen positions as pixel coordinates without scaling, so the
    // window has to keep the GUI's 1024 by 768.
    PreGameGLTest() : GuiGLFixture(1024, 768) {}
    void SetUp() override {
        GuiGLFixture::SetUp();
        // A skip in the base SetUp returns from that function only, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        // The null backend is chosen before the sound system starts, so the test needs no audio
        // device.
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(QvSound.InitSystem());
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp as well. Without a display nothing below
        // was created.
        if (!OwnDisplayIsUp()) return;
        // The screen goes first because it holds pointers to button instances, then the instances
        // before their types. The base class comes last, after everything that was made on its
        // graphics device.
        PreGameScreen.Destroy();
        QvGraphButton.ReleaseAllInsts();
        QvGraphButton.ReleaseAllTypes();
        PlayerShirtIcon.Release();
        PlayerKit.ReleaseAll();
        QvDynMesh2D.ReleaseAllTypes();
        GuiTest::ReleaseFactoryKinds();
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        GuiGLFixture::TearDown();
    }
};

TEST_F(PreGameGLTest, ThePanelShowsItsWindowAndEachShirtItsSidesKit) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(ReadTreeSources(sources, err)) << err;
    ASSERT_TRUE(IconManager.Create()) << All();
    ASSERT_TRUE(UIComponentFactory.Create()) << All();
    // The catalogue's colours without its masks: every shirt is plain.
    QvTexture.m_bLoadEnable = false;
    ASSERT_TRUE(PlayerKit.LoadAllItems());
    QvTexture.m_bLoadEnable = true;
    // Both kit kinds get the same items, so the keeper's shirt and the outfield shirts of a side
    // can be checked against one colour.
    for (int32_t kind : {CTeam::eKitType_Keeper, CTeam::eKitType_Outfield}) {
        Team.SetPlayerKitUniqueItemIDData(0, kind, c_auRedKit);
        Team.SetPlayerKitUniqueItemIDData(1, kind, c_auWhiteKit);
    }
    ASSERT_TRUE(PlayerShirtIcon.Load()) << All();
    ASSERT_TRUE(PreGameScreen.Create()) << All();
    PreGameScreen.Enter();
    // No front end runs here to step the screen each frame, so its entering animation is stepped
    // by hand before the only frame is drawn.
    for (int32_t i = 0; i < CPreGameScreen::c_iSteps + 1; ++i) PreGameScreen.Animate();

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202020);
    QvGraph9.SetZEnable(false);
    PreGameScreen.UpdateWidgets();
    PreGameScreen.Render();
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("PreGameGLTest", "PreGame.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    // The expected colour is read from the sources of the texture tree, so the test follows a
    // change of the window's colour there.
    const uint32_t window = TreeTexture(sources, "UI/PreGameOverlay/Window").uColour;
    EXPECT_TRUE(Near(ScreenshotPixel(image, 512, 170), window)) << std::hex << ScreenshotPixel(image, 512, 170);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const QvGraphButtonInst* b = PreGameScreen.m_apShirts[t][p];
            ASSERT_NE(b, nullptr);
            const QvVec2 at = b->m_ScreenPos;
            // Its place comes from the home formation, both sides alike.
            EXPECT_FLOAT_EQ(at.x - CPreGameScreen::c_afShirtX[t],
                            PreGameScreen.m_apShirts[0][p]->m_ScreenPos.x - CPreGameScreen::c_afShirtX[0]);
            // The shirt's body, beside the chest's badge at the centre.
            const uint32_t x = uint32_t(at.x + b->m_Size.x * 35.0f / 128.0f);
            // The sample point scales with the button: on one 64 pixels high it lies 64 * 100 /
            // 128 = 50 pixels below the button's position.
            const uint32_t y = uint32_t(at.y + b->m_Size.y * 100.0f / 128.0f);
            const uint32_t pixel = ScreenshotPixel(image, x, y);
            EXPECT_TRUE(Near(pixel, t == 0 ? c_uRed : c_uWhite))
                << "team " << t << " slot " << p << " at " << x << "," << y << ": " << std::hex << pixel;
        }
}

} // namespace
