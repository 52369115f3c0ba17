// The shoot-out's tally on the OpenGL backend, on Mesa under an X server of
// the test's own, with the game tree's textures: each slot still to be taken
// shows the football's colour at its centre, a scored one the tick's green.
#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "FrontEnd/IconManager/IconManager.h"
#include "FrontEnd/UIComponentFactory/FactoryRelease.h"
#include "FrontEnd/UIComponentFactory/UIComponentFactory.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "GuiGLFixture.h"
#include "MatchCore/MatchState/GameState.h"
#include "Overlay/MatchNotices/PenaltiesOverlay.h"
#include "Platform/Audio/Audio.h"
#include "QvSystem/QvGUI/QvDialogBox.h"
#include "QvSystem/QvGUI/QvHorizSlider.h"
#include "QvSystem/QvGUI/QvProgressBar.h"
#include "QvSystem/QvGUI/QvVertDivider.h"
#include "QvSystem/QvSound/QvSound.h"
#include "TestSupport/KeptScreenshot.h"
#include "TreeTextures.h"

using namespace Platform::Graphics;
using namespace GuiTest;

// Draws the tally through the real OpenGL path, takes a screenshot and compares the pixel at the
// centre of each of the ten cells with the colour of the texture expected there. The fixture sets
// the read path and silent audio; the test then creates the icons, the factory and the overlay, in
// that order, before it sets any slot. LeakSanitizer looks this function up by its exact name, so
// it needs C linkage and a place outside the unnamed namespace.
extern "C" const char* __lsan_default_suppressions() { return GuiTest::c_szGLLeakSuppressions; }

namespace {

class PenaltiesOverlayGLTest : public GuiGLFixture {
protected:
    // The test reads the overlay's cell coordinates as screenshot pixels without scaling, so the
    // size of the display is part of what it relies on.
    PenaltiesOverlayGLTest() : GuiGLFixture(1024, 768) {}
    void SetUp() override {
        GuiGLFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested here
        // before going on.
        if (IsSkipped()) return;
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        ASSERT_TRUE(QvSound.InitSystem());
    }
    // GoogleTest calls TearDown after a skipped SetUp too, hence the check for the display. The
    // overlay goes before the factory kinds, and the base fixture comes last.
    void TearDown() override {
        if (!OwnDisplayIsUp()) return;
        PenaltiesOverlay.Release();
        PenaltiesOverlayState.Reset(false);
        GameState.State = eGameState_PreGame;
        GuiTest::ReleaseFactoryKinds();
        QvSound.ReleaseAllTypes();
        QvSound.ReleaseSystem();
        GuiGLFixture::TearDown();
    }
};

TEST_F(PenaltiesOverlayGLTest, SlotsToTakeShowTheFootballAndAScoredOneTheTick) {
    AssetGen::SSources sources;
    std::string err;
    ASSERT_TRUE(ReadTreeSources(sources, err)) << err;
    ASSERT_TRUE(IconManager.Create()) << All();
    ASSERT_TRUE(UIComponentFactory.Create()) << All();
    ASSERT_TRUE(PenaltiesOverlay.Init()) << All();
    PenaltiesOverlay.Reset();
    // Reset has set every slot to be taken, so these calls must follow it. They leave eight
    // footballs and one tick for each team, in different columns.
    PenaltiesOverlayState.SetSlot(0, 1, ePenaltySlot_Scored);
    PenaltiesOverlayState.SetSlot(1, 0, ePenaltySlot_Scored);
    GameState.State = eGameState_Penalties;

    QvGraph9.BeginScene();
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, 0xFF202020);
    // With the depth test off, later quads cover earlier ones. A scored cell holds both a football
    // and a tick, and the tick shows at the centre only if it is drawn second.
    QvGraph9.SetZEnable(false);
    PenaltiesOverlay.Render();
    QvGraph9.SetZEnable(true);
    QvGraph9.EndScene();
    QvGraph9.Present();
    ASSERT_TRUE(QvGraph9.TakeScreenShot()) << All();
    const TestSupport::KeptScreenshot screenshot("PenaltiesOverlayGLTest", "PenaltiesOverlay.png");
    FIBITMAP* image = screenshot.Image();
    ASSERT_NE(image, nullptr);

    // The alpha is forced to opaque so that the texture's colour can be compared with a whole
    // screenshot pixel.
    const uint32_t football = TreeTexture(sources, "Game/Overlay/Penalties/Football").uColour | 0xFF000000u;
    const uint32_t tick = TreeTexture(sources, "Game/Overlay/Penalties/GreenTick").uColour | 0xFF000000u;
    // If the two colours were equal, the checks below would pass whichever sprite was drawn.
    ASSERT_NE(football, tick);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t s = 0; s < 5; ++s) {
            const CPenaltiesOverlay::SCell c = CPenaltiesOverlay::Cell(t, s);
            const bool scored = (t == 0 && s == 1) || (t == 1 && s == 0);
            const uint32_t x = uint32_t((c.fX0 + c.fX1) / 2.0f), y = uint32_t((c.fY0 + c.fY1) / 2.0f);
            EXPECT_EQ(ScreenshotPixel(image, x, y), scored ? tick : football) << "team " << t << " slot " << s;
        }
}

} // namespace
