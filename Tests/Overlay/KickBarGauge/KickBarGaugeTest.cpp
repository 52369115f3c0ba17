// The local user's kick bar drawn on the null device for a player at a known
// depth in front of a camera of known focal length: the gauge's, pointer's
// and icon's corners, the texture of each bar mode, and the cases that draw
// nothing.
#include "Overlay/KickBarGauge/KickBarGauge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "GuiFixture.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace GuiTest;

namespace {

// Focal length 768 (a vertical field of view of 2 atan 0.5 on a 768-high
// screen) and the player 1536 deep: k = 0.5. Screen point (612, 434).
constexpr float c_fDepth = 1536.0f;
constexpr QvVec3 c_vPlayer = {200.0f, -100.0f, c_fDepth};
constexpr float c_fSx = 612.0f, c_fSy = 434.0f, c_fK = 0.5f;

class KickBarGaugeTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        ASSERT_TRUE(QvCamera.CreateInst(m_pCamera, "Main")); // view: the identity, looking along +z
        m_pCamera->m_fFOV = 2.0f * std::atan(0.5f);
        QvCamera.SetCurrentInst(m_pCamera);
        LocalHumanControl.SetLocalPlayer(0, 4);
        KickBar.Reset();
        EnableAllTrainingFeatures();
        m_vSavedPos = PlayerAnim.Inst(0, 4).Pos();
        PlayerAnim.Inst(0, 4).Pos() = c_vPlayer;
    }
    void TearDown() override {
        KickBarGauge.Release();
        PlayerAnim.Inst(0, 4).Pos() = m_vSavedPos;
        EnableAllTrainingFeatures();
        KickBar.Reset();
        LocalHumanControl.SetLocalPlayer(-1, -1);
        QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseAllInsts();
        GuiFixture::TearDown();
    }
    std::vector<Quad> Render() {
        Null()->ClearDraws();
        KickBarGauge.Render();
        EXPECT_FALSE(KickBar.IsShownThisFrame()) << "the frame's mark ends with the drawing";
        return Quads();
    }

    QvCameraInst* m_pCamera = nullptr;
    QvVec3 m_vSavedPos = {};
};

void ExpectCorners(const Quad& q, float left, float top, float right, float bottom) {
    EXPECT_NEAR(q.left, left, 1e-3f);
    EXPECT_NEAR(q.top, top, 1e-3f);
    EXPECT_NEAR(q.right, right, 1e-3f);
    EXPECT_NEAR(q.bottom, bottom, 1e-3f);
    EXPECT_EQ(q.colour, CKickBarGauge::c_uColour);
    EXPECT_EQ(q.u0, 0.0f);
    EXPECT_EQ(q.v1, 1.0f);
}

TEST_F(KickBarGaugeTest, InitMakesThreeSpritesAndLoadsEveryTextureAndReleaseLeavesNone) {
    const int32_t sprites = QvSprite.m_iTypeCount, textures = QvTexture.m_iTypeCount, effects = QvEffect.m_iTypeCount;
    ASSERT_TRUE(KickBarGauge.Init()) << AllMessages();
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites + 3);
    EXPECT_EQ(QvTexture.m_iTypeCount, textures + 10) << "three bars, six icons and the pointer";
    EXPECT_STREQ(KickBarGauge.BarTexture(2)->m_szName, "Game/Overlay/KickBar/FluffBar");
    EXPECT_STREQ(KickBarGauge.IconTexture(5)->m_szName, "Game/Overlay/KickBar/HeaderToHeadIcon");
    KickBarGauge.Release();
    KickBarGauge.Release();
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites);
    EXPECT_EQ(QvTexture.m_iTypeCount, textures);
    EXPECT_EQ(QvEffect.m_iTypeCount, effects);

    // A tree without the textures fails the init; what it made is released.
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/", m_Dir.Path().c_str());
    EXPECT_FALSE(KickBarGauge.Init());
    KickBarGauge.Release();
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites);
    EXPECT_EQ(QvTexture.m_iTypeCount, textures);
    EXPECT_EQ(QvEffect.m_iTypeCount, effects);
}

// The gauge 16k x 128k at 90k right of the player, the pointer 64k x 32k at
// the published fraction, the icon 42.6k square in the third of its kind.
TEST_F(KickBarGaugeTest, TheGaugePointerAndIconCornersForAPlayerAtAKnownDepth) {
    ASSERT_TRUE(KickBarGauge.Init()) << AllMessages();
    const float x0 = c_fSx + 90.0f * c_fK; // 657
    const struct {
        const char* szWhat;
        int32_t iLevel, iKickType; // of a kick started at that level; -1 charging
        float fFraction;
        int32_t iMode;
    } cases[] = {
        {"charging", 6, -1, 0.5f, 0},
        {"overrun", 14, -1, 1.0f, 2},
        {"a low kick at 3", 3, 0, 0.25f, 0},
        {"a header to the chest at 7", 7, 11, 7.0f / 12.0f, 0},
        {"a chip to head at 9", 9, 2, 0.75f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        KickBar.Reset();
        KickBar.SetBarPosition(0, 4, c.iLevel);
        if (c.iKickType >= 0) {
            KickBar.SetKickIcon(0, 4, c.iKickType);
            KickBar.HoldLocalBar(0, 4);
            KickBar.SetBarPosition(0, 4, 0); // the kick resets the bar; the display holds
        } else {
            KickBar.SetShownThisFrame(true); // his control updated the bar this frame
        }
        KickBar.Update();
        ASSERT_EQ(KickBar.BarMode(), c.iMode);
        const std::vector<Quad> quads = Render();
        ASSERT_EQ(quads.size(), c.iKickType >= 0 ? 3u : 2u);
        ExpectCorners(quads[0], x0, c_fSy - 32.0f, x0 + 8.0f, c_fSy + 32.0f);
        EXPECT_EQ(quads[0].texture, KickBarGauge.BarTexture(c.iMode)->m_pTex);
        const float y = c_fSy + 32.0f - 64.0f * c.fFraction + 0.64f;
        ExpectCorners(quads[1], x0 - 12.0f, y - 8.0f, x0 + 20.0f, y + 8.0f);
        if (c.iKickType < 0) continue;
        const int32_t icon = KickBar.KickIcon();
        EXPECT_EQ(quads[2].texture, KickBarGauge.IconTexture(icon)->m_pTex);
        const float left = c_fSx + 55.0f, top = c_fSy + 10.65f - (float)(icon % 3) * 21.3f;
        ExpectCorners(quads[2], left, top, left + 21.3f, top + 21.3f);
    }
}

TEST_F(KickBarGaugeTest, NothingIsDrawnBehindTheCameraWithTheFeatureOffWithoutAPlayerOrWhenNotShown) {
    ASSERT_TRUE(KickBarGauge.Init()) << AllMessages();
    const struct {
        const char* szWhat;
        float fDepth;
        bool bFeature, bLocal, bShown;
        size_t quads;
    } cases[] = {
        {"shown", c_fDepth, true, true, true, 2},
        {"behind the camera", -c_fDepth, true, true, true, 0},
        {"at the camera", 0.0f, true, true, true, 0},
        {"the lesson's feature off", c_fDepth, false, true, true, 0},
        {"no local player", c_fDepth, true, false, true, 0},
        {"not shown", c_fDepth, true, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlayerAnim.Inst(0, 4).Pos() = {c_vPlayer.x, c_vPlayer.y, c.fDepth};
        TrainingFeatureFlags[eTrainingFeature_ActionsWithBall] = c.bFeature;
        LocalHumanControl.SetLocalPlayer(c.bLocal ? 0 : -1, c.bLocal ? 4 : -1);
        KickBar.SetBarPosition(0, 4, 5);
        KickBar.SetShownThisFrame(c.bShown);
        EXPECT_EQ(Render().size(), c.quads);
    }
}

} // namespace
