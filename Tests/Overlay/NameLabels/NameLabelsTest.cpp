// Texts over the players on the null device with the UI glyph font: the
// names' fade with distance, the ball holder's countdown and warning, and the
// ball-hog marks.
#include "Overlay/NameLabels/NameLabels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/HumanControl/HumanControl.h"
#include "FrontEnd/UICommon/UIGlyphFont.h"
#include "GuiFixture.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "QvSystem/QvCamera/QvCamera.h"

using namespace GuiTest;

namespace {

// Draws the player names and the ball-hog texts before a fixed camera and judges them by counting
// quads of a given colour. The tests set the global player, ball-hog and local-control state
// directly, then pass one Render call to Draw, which returns the quads of that call. Counting by
// colour keeps the countdown, the warning and the marks apart even though the players all stand on
// the same spot.
class NameLabelsTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        ASSERT_TRUE(CreateUIGlyphFont()) << AllMessages();
        ASSERT_TRUE(QvCamera.CreateInst(m_pCamera, "Main")); // at the origin, looking along +z
        // Half the angle has a tangent of 0.5, so the view spans as many units as the distance:
        // 2000 units at a distance of 2000.
        m_pCamera->m_fFOV = 2.0f * std::atan(0.5f);
        QvCamera.SetCurrentInst(m_pCamera);
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                // Everyone starts inactive, and the names test switches on the one player it
                // needs. The ball-hog test leaves them inactive and still expects its texts.
                Players[t][p].IsActive = false;
                PlayerAnim.Inst(t, p).Pos() = {0.0f, 0.0f, 2000.0f};
            }
        BallHog.Reset();
        BallHog.m_bIsEnabled = true;
        BallHogOverlay.SetTexts(u"PASS", u"HOG");
        PlayerNameLabels.Reset();
    }
    void TearDown() override {
        BallHog.Reset();
        BallHog.m_bIsEnabled = false;
        BallHogOverlay.SetTexts(nullptr, nullptr);
        LocalHumanControl.SetLocalPlayer(-1, -1);
        UserInterfaceSettings.m_bPlayerNamesIsEnabled = true;
        // Cleared before the instances are released, so that no released camera stays current.
        QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseAllInsts();
        ReleaseUIGlyphFont();
        GuiFixture::TearDown();
    }
    template <class F>
    std::vector<Quad> Draw(F&& render) {
        Null()->ClearDraws();
        render();
        return Quads();
    }
    static size_t CountColour(const std::vector<Quad>& quads, uint32_t colour) {
        size_t n = 0;
        for (const Quad& q : quads) n += q.colour == colour;
        return n;
    }
    QvCameraInst* m_pCamera = nullptr;
};

TEST_F(NameLabelsTest, NamesFadeInFrom320UnitsAndAreOpaqueFrom830) {
    const struct {
        float fDistance;
        uint32_t uAlpha;
    } cases[] = {{0.0f, 0}, {320.0f, 0}, {321.0f, 0}, {500.0f, 90}, {830.0f, 255}, {5000.0f, 255}};
    // The fade is linear over the 510 units from 320 to 830: at 500 it gives 180 / 510 * 255 = 90.
    // At 321 the result is 0.5, which is cut to 0, and past 830 it stays at 255.
    for (const auto& c : cases) EXPECT_EQ(CPlayerNameLabels::AlphaAt(c.fDistance), c.uAlpha) << c.fDistance;

    // A bot's name 2000 away, opaque in cyan; the highlighted one too, at 32.
    Players[1][3].IsActive = true;
    PlayerAttribs.SetPlayerName(1, 3, u"Ab");
    const size_t bot = CountColour(Draw([] { PlayerNameLabels.Render(); }), 0xFF00FFFFu);
    EXPECT_GT(bot, 0u);
    PlayerNameLabels.SetHighlight(1, 3);
    // An equal count shows that the highlight neither adds nor drops glyphs and leaves their
    // colour alone.
    EXPECT_EQ(CountColour(Draw([] { PlayerNameLabels.Render(); }), 0xFF00FFFFu), bot);
    // Switched off, or behind the camera: nothing.
    PlayerAnim.Inst(1, 3).Pos() = {0.0f, 0.0f, -2000.0f};
    EXPECT_TRUE(Draw([] { PlayerNameLabels.Render(); }).empty());
    PlayerAnim.Inst(1, 3).Pos() = {0.0f, 0.0f, 2000.0f};
    PlayerNameLabels.SetEnabled(false);
    EXPECT_TRUE(Draw([] { PlayerNameLabels.Render(); }).empty());
    PlayerNameLabels.Enable();
    EXPECT_TRUE(UserInterfaceSettings.m_bPlayerNamesIsEnabled);
}

// The local holder's seconds left ("10" at the start), the red warning after
// 350 frames, both gone at 500; flagged outfield players marked, keepers never.
TEST_F(NameLabelsTest, TheBallHoldersCountdownAndWarningAndTheHogMarks) {
    LocalHumanControl.SetLocalPlayer(0, 2);
    BallHog.m_iTeamWithBall = 0;
    BallHog.m_iPlayerWithBall = 2;
    const std::vector<Quad> start = Draw([] { BallHogOverlay.Render(); });
    const size_t twoDigits = CountColour(start, CBallHogOverlay::c_uCountdownColour);
    ASSERT_GT(twoDigits, 0u);
    const struct {
        int32_t iFrames;
        bool bCountdown, bWarning;
    } cases[] = {{0, true, false}, {350, true, false}, {351, true, true}, {499, true, true}, {500, false, false}};
    // The warning needs more than 350 frames and the countdown fewer than 500, so both limits are
    // tried on each side. At 499 the whole-number division (500 - 499) / 50 gives 0, and the digit
    // is still drawn.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iFrames);
        BallHog.m_iNumFramesWithBall = c.iFrames;
        const std::vector<Quad> quads = Draw([] { BallHogOverlay.Render(); });
        EXPECT_EQ(CountColour(quads, CBallHogOverlay::c_uCountdownColour) > 0, c.bCountdown);
        EXPECT_EQ(CountColour(quads, CBallHogOverlay::c_uWarningColour) > 0, c.bWarning);
    }
    // "10" has twice the glyphs of "2" ((500 - 351) / 50).
    BallHog.m_iNumFramesWithBall = 351;
    EXPECT_EQ(CountColour(Draw([] { BallHogOverlay.Render(); }), CBallHogOverlay::c_uCountdownColour) * 2, twoDigits);
    // Another holder: no countdown.
    LocalHumanControl.SetLocalPlayer(1, 2);
    // The ball is still held by player 2 of team 0 at frame 351. Only the local player has
    // changed, which removes the warning along with the countdown.
    EXPECT_TRUE(Draw([] { BallHogOverlay.Render(); }).empty());

    BallHog.m_aiTimeAsHog[1][0] = 100; // a keeper
    EXPECT_TRUE(Draw([] { BallHogOverlay.Render(); }).empty());
    BallHog.m_aiTimeAsHog[1][4] = 100;
    BallHog.m_aiTimeAsHog[0][2] = 100; // the holder
    // Two outfield players are flagged here, but the holder gets no mark. If he did, the third
    // flag below would raise the count by half instead of doubling it.
    const size_t one = CountColour(Draw([] { BallHogOverlay.Render(); }), CBallHogOverlay::c_uHogColour);
    EXPECT_GT(one, 0u);
    // A time of 1 is enough for a mark of the same size as a time of 100.
    BallHog.m_aiTimeAsHog[0][3] = 1;
    EXPECT_EQ(CountColour(Draw([] { BallHogOverlay.Render(); }), CBallHogOverlay::c_uHogColour), 2 * one);
    // The hog times stay set, so the empty result comes from the switch alone.
    BallHog.m_bIsEnabled = false;
    EXPECT_TRUE(Draw([] { BallHogOverlay.Render(); }).empty());
}

} // namespace
