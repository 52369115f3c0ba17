// The foul cards: a card beside each penalised player in front of the
// camera in the colour the rules gave him, the local user's large card with
// his seconds left, and the resets that clear them.
#include "Overlay/MatchNotices/FoulCardOverlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Control/BootCamp/BootCamp.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/Message/Replay.h"
#include "GuiFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Overlay/HudOverlays/HudOverlays.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"

using namespace GuiTest;

namespace {

// Focal length 768 and a player 1536 deep: k = 0.5, screen point (612, 434).
constexpr QvVec3 c_vFront = {200.0f, -100.0f, 1536.0f};
// The front position mirrored in depth: same x and y, but behind a camera that looks along +z.
constexpr QvVec3 c_vBehind = {200.0f, -100.0f, -1536.0f};
// From the screen's centre (512, 384): 200 * 0.5 to the right gives 612, and 100 * 0.5 downwards
// gives 434, as the world's y points up.
constexpr float c_fSx = 612.0f, c_fSy = 434.0f;

// Puts all ten players behind the camera and then one, player 3 of team 0, in front of it, so a
// test knows whose card can be drawn. The positions are global and are put back at the end.
class FoulCardOverlayTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        ASSERT_TRUE(QvCamera.CreateInst(m_pCamera, "Main"));
        m_pCamera->m_fFOV = 2.0f * std::atan(0.5f);
        QvCamera.SetCurrentInst(m_pCamera);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                m_avSaved[t][p] = PlayerAnim.Inst(t, p).Pos();
                PlayerAnim.Inst(t, p).Pos() = c_vBehind;
            }
        PlayerAnim.Inst(0, 3).Pos() = c_vFront;
        Foul.Reset();
        GamePlayState.m_eState = eGamePlay_InPlay;
        ASSERT_TRUE(FoulCardOverlay.Init());
    }
    void TearDown() override {
        FoulCardOverlay.Release();
        Foul.Reset();
        GamePlayState.m_eState = eGamePlay_NotInPlay;
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) PlayerAnim.Inst(t, p).Pos() = m_avSaved[t][p];
        LocalHumanControl.SetLocalPlayer(-1, -1);
        // Drops the reset hooks that InstallFoulCardOverlay puts into the replay and boot camp
        // services.
        ReplayServices = SReplayServices();
        BootCampNeighbours = SBootCampNeighbours();
        QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseAllInsts();
        GuiFixture::TearDown();
    }
    // A foul, then frames of play.
    static void FoulAndPlay(int32_t team, int32_t player, int32_t frames) {
        // With 0 frames the foul is registered but not yet stepped; a later call's update then
        // steps it together with that call's own foul.
        Foul.RegisterFoul(team, player);
        for (int32_t i = 0; i < frames; ++i) Foul.Update();
    }
    QvCameraInst* m_pCamera = nullptr;
    QvVec3 m_avSaved[2][5] = {};
};

TEST_F(FoulCardOverlayTest, TheSecondsLeftAreWholeSecondsPlusOne) {
    // Fifty frames make a second: 49 / 50 + 1 = 1, 50 / 50 + 1 = 2 and 499 / 50 + 1 = 10, with
    // whole-number division.
    const struct { int32_t frames, seconds; } cases[] = {{1, 1}, {49, 1}, {50, 2}, {51, 2}, {249, 5}, {499, 10}};
    for (const auto& c : cases) EXPECT_EQ(CFoulCardOverlay::SecondsLeft(c.frames), c.seconds) << c.frames;
    // The rules' own count: 250 frames less one on the foul's first step.
    LocalHumanControl.SetLocalPlayer(0, 3);
    FoulAndPlay(0, 3, 1);
    CFoulCardOverlay::SCard card;
    SOverlayLine seconds;
    ASSERT_TRUE(CFoulCardOverlay::LocalCard(card, seconds));
    EXPECT_EQ(seconds.sText, u"5");
    // The helper registers another foul here, yet the count runs on down to 1 instead of starting
    // afresh at 250.
    FoulAndPlay(0, 3, 247);
    ASSERT_TRUE(CFoulCardOverlay::LocalCard(card, seconds));
    EXPECT_EQ(Foul.PublishedPenaltyFrames(0, 3), 1);
    EXPECT_EQ(seconds.sText, u"1");
    FoulAndPlay(0, 3, 1);
    // At 0 there is no card at all, so the extra second never shows as a 1 after the penalty.
    EXPECT_FALSE(CFoulCardOverlay::LocalCard(card, seconds)) << "served";
}

TEST_F(FoulCardOverlayTest, TheThirdFoulTurnsTheCardRedForTheRestOfTheMatch) {
    const uint32_t colours[] = {CFoul::c_uYellowColour, CFoul::c_uYellowColour, CFoul::c_uRedColour,
                                CFoul::c_uRedColour};
    for (uint32_t colour : colours) {
        FoulAndPlay(0, 3, 1);
        const std::vector<CFoulCardOverlay::SCard> cards = CFoulCardOverlay::PlayerCards();
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].uColour, colour);
        // 600 frames outlast the penalty of 250. The foul registered by this call falls within the
        // running penalty and does not add to the tally; otherwise the second round would already
        // be red.
        FoulAndPlay(0, 3, 600); // served
    }
}

TEST_F(FoulCardOverlayTest, ACardBehindTheCameraIsSkippedButTheLocalCardStays) {
    FoulAndPlay(0, 3, 0);
    FoulAndPlay(1, 2, 1);
    LocalHumanControl.SetLocalPlayer(1, 2);
    Null()->ClearDraws();
    FoulCardOverlay.Render();
    const std::vector<Quad> quads = Quads();
    // The front player's card, 32k by 48k to his left, then the local card.
    ASSERT_GE(quads.size(), 2u);
    const float k = 0.5f;
    // The card spans 612 - 60 = 552 to 612 - 44 = 568, 16 wide, and 434 - 12 to 434 + 12, 24 high,
    // centred on the player's height.
    EXPECT_NEAR(quads[0].left, c_fSx - 120.0f * k, 0.01f);
    EXPECT_NEAR(quads[0].right, c_fSx - 88.0f * k, 0.01f);
    EXPECT_NEAR(quads[0].top, c_fSy - 24.0f * k, 0.01f);
    EXPECT_NEAR(quads[0].bottom, c_fSy + 24.0f * k, 0.01f);
    EXPECT_EQ(quads[0].colour, CFoul::c_uYellowColour);
    // The local card is 64 by 96 at a fixed place on the screen. It does not depend on the
    // player's depth, so it shows even with him behind the camera.
    EXPECT_EQ(quads[1].left, 928.0f);
    EXPECT_EQ(quads[1].top, 160.0f);
    EXPECT_EQ(quads[1].right, 992.0f);
    EXPECT_EQ(quads[1].bottom, 256.0f);
    EXPECT_EQ(CFoulCardOverlay::PlayerCards().size(), 1u) << "the local player is behind the camera";
}

TEST_F(FoulCardOverlayTest, ASeekALessonAndTheMatchResetClearTheCards) {
    InstallFoulCardOverlay();
    // The unary plus turns each lambda into a plain function pointer; without it the three would
    // have different types and could not share one list.
    for (auto reset :
         {+[] { ReplayServices.ResetFoulCardOverlay(); }, +[] { BootCampNeighbours.ResetFoulCardOverlay(); },
          +[] { HudOverlayRow(eHud_FoulCards).Reset(); }}) {
        // Each foul is served before the next is registered, so three count and the status is red;
        // the fourth then gives a running penalty to clear.
        for (int32_t i = 0; i < 3; ++i) FoulAndPlay(0, 3, 600);
        FoulAndPlay(0, 3, 1);
        ASSERT_EQ(Foul.StatusColour(0, 3), CFoul::c_uRedColour);
        reset();
        EXPECT_TRUE(CFoulCardOverlay::PlayerCards().empty());
        EXPECT_EQ(Foul.PublishedPenaltyFrames(0, 3), 0);
        // The reset reaches the rules' own state as well: the count and the red status go, not
        // just the drawn card.
        EXPECT_EQ(Foul.StatusColour(0, 3), CFoulCardOverlay::c_uInitialColour);
        // Starts the tally from nothing for the next kind of reset.
        Foul.Reset();
    }
}

} // namespace
