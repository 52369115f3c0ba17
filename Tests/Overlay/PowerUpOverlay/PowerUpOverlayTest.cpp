// The local user's held power-ups on the null device: the icons of the kinds
// held, their time bars in kind order and length, the speed boots' burst.
#include "Overlay/PowerUpOverlay/PowerUpOverlay.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Control/HumanControl/HumanControl.h"
#include "GuiFixture.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace GuiTest;

namespace {

// Fills the global power-up instances by hand, runs one update and render, and compares the quads
// with the icons and bars expected for the local user, player 2 of team 1. The instances, the
// local player and that player's animation state are shared with other code, so the fixture
// empties or restores them around each test. Each test calls Init itself, because one of them
// checks the loading and its failure.
class PowerUpOverlayTest : public GuiFixture {
protected:
    void SetUp() override {
        GuiFixture::SetUp();
        std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/GameTree/",
                      ZENTRO_BINARY_DIR);
        for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) PowerUps.RemoveInst(i);
        LocalHumanControl.SetLocalPlayer(1, 2);
        m_iSavedState = PlayerAnim.Inst(1, 2).State;
    }
    void TearDown() override {
        PowerUpOverlay.Release();
        for (int32_t i = 0; i < CPowerUps::c_iNumInsts; ++i) PowerUps.RemoveInst(i);
        PlayerAnim.Inst(1, 2).State = m_iSavedState;
        LocalHumanControl.SetLocalPlayer(-1, -1);
        GuiFixture::TearDown();
    }
    // Writes the instance's fields directly, so a held power-up needs no pick-up in play. A second
    // call with the same index overwrites the first.
    static void Hold(int32_t index, int32_t team, int32_t player, int32_t kind, int32_t life, int32_t budget) {
        SPowerUpInst& inst = PowerUps.Inst(index);
        inst.iKind = kind;
        inst.iState = ePowerUpState_Held;
        inst.iTeam = team;
        inst.iPlayer = player;
        inst.iLifeTimer = life;
        inst.iUseBudget = budget;
    }
    // The draws are cleared between Update and Render, so the quads returned are those of Render
    // alone.
    std::vector<Quad> Frame() {
        PowerUpOverlay.Update();
        Null()->ClearDraws();
        PowerUpOverlay.Render();
        return Quads();
    }
    int32_t m_iSavedState = 0;
};

TEST_F(PowerUpOverlayTest, InitLoadsTheFourKindsIconsAndReleaseLeavesNone) {
    const int32_t sprites = QvSprite.m_iTypeCount, textures = QvTexture.m_iTypeCount;
    ASSERT_TRUE(PowerUpOverlay.Init()) << AllMessages();
    // The four kinds bring a texture each, while the fifth sprite adds none.
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites + 5);
    EXPECT_EQ(QvTexture.m_iTypeCount, textures + 4);
    EXPECT_STREQ(PowerUpOverlay.Icon(3)->m_pTexture->m_szName, "Game/Overlay/PowerUp/SpeedBoots");
    PowerUpOverlay.Release();
    // The second call must change nothing: the counts below would fall under their starting values
    // if anything were released twice. The tear-down relies on this too, as it releases again
    // after every test.
    PowerUpOverlay.Release();
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites);
    EXPECT_EQ(QvTexture.m_iTypeCount, textures);

    // The fixture's own directory holds no icons, so Init fails. Release must then still bring the
    // counts back to where they began.
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/", m_Dir.Path().c_str());
    EXPECT_FALSE(PowerUpOverlay.Init());
    PowerUpOverlay.Release();
    EXPECT_EQ(QvSprite.m_iTypeCount, sprites);
    EXPECT_EQ(QvTexture.m_iTypeCount, textures);
}

// Icons first (kind order), then the bars; a bar is 64 high for a full life.
TEST_F(PowerUpOverlayTest, HeldKindsShowTheirIconsAndBarsInKindOrder) {
    ASSERT_TRUE(PowerUpOverlay.Init()) << AllMessages();
    const struct {
        const char* szWhat;
        int32_t iAnimState;
        float fBootsTop;
        uint32_t uBootsColour;
    } cases[] = {
        {"jogging: the boots' life", CPlayerAnim::eState_JogToTargetPos, 736.0f - 16.0f,
         CPowerUpOverlay::c_uTimeColour},
        {"sprinting: the boots' burst", CPlayerAnim::eState_SprintToTargetPos, 736.0f - 32.0f,
         CPowerUpOverlay::c_uBurstColour},
    };
    // Speed boots in instance 0, the cannon ball after it: the order is the kinds'.
    Hold(0, 1, 2, ePowerUpKind_SpeedBoots, 375, 125);
    Hold(1, 1, 2, ePowerUpKind_CannonBall, 1500, 0);
    // This one matches the local user's player number but not the team, and the next one the team
    // but not the number, so both have to be compared.
    Hold(2, 0, 2, ePowerUpKind_GoalShield, 1500, 0); // another footballer's
    Hold(3, 1, 3, ePowerUpKind_ShockWave, 1500, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szWhat);
        PlayerAnim.Inst(1, 2).State = c.iAnimState;
        const std::vector<Quad> quads = Frame();
        ASSERT_EQ(quads.size(), 4u);
        EXPECT_EQ(quads[0].left, 32.0f);
        EXPECT_EQ(quads[0].top, 672.0f);
        EXPECT_EQ(quads[0].right, 96.0f);
        EXPECT_EQ(quads[0].bottom, 736.0f);
        EXPECT_EQ(quads[0].texture, PowerUpOverlay.Icon(ePowerUpKind_CannonBall)->m_pTexture->m_pTex);
        // The boots' icon lies 240 to the right of the cannon ball's with nothing drawn between
        // them: kinds that are not held leave their places empty.
        EXPECT_EQ(quads[1].left, 272.0f);
        EXPECT_EQ(quads[1].right, 336.0f);
        EXPECT_EQ(quads[1].texture, PowerUpOverlay.Icon(ePowerUpKind_SpeedBoots)->m_pTexture->m_pTex);
        // The cannon ball's bar, full.
        EXPECT_EQ(quads[2].left, 96.0f);
        EXPECT_EQ(quads[2].right, 104.0f);
        EXPECT_EQ(quads[2].top, 672.0f);
        EXPECT_EQ(quads[2].bottom, 736.0f);
        EXPECT_EQ(quads[2].colour, CPowerUpOverlay::c_uTimeColour);
        EXPECT_EQ(quads[3].left, 336.0f);
        EXPECT_EQ(quads[3].right, 344.0f);
        // Bars stand on the icon's bottom edge at 736 and y grows downwards, so a shorter bar has
        // a larger top: 720 for the life, 704 for the burst.
        EXPECT_EQ(quads[3].top, c.fBootsTop);
        EXPECT_EQ(quads[3].colour, c.uBootsColour);
    }
    // Half the life left draws half the bar.
    Hold(1, 1, 2, ePowerUpKind_CannonBall, 750, 0);
    PowerUps.RemoveInst(0);
    const std::vector<Quad> quads = Frame();
    ASSERT_EQ(quads.size(), 2u);
    // 750 / 1500 * 64 = 32.
    EXPECT_EQ(quads[1].top, 736.0f - 32.0f);
}

TEST_F(PowerUpOverlayTest, NothingHeldOrNoLocalPlayerDrawsNothing) {
    ASSERT_TRUE(PowerUpOverlay.Init()) << AllMessages();
    EXPECT_TRUE(Frame().empty());
    Hold(0, 1, 2, ePowerUpKind_ShockWave, 1500, 0);
    // One held kind makes two quads, its icon and its bar.
    EXPECT_EQ(Frame().size(), 2u);
    // The shock wave is still held by player 2 of team 1. With no local player, nothing may match
    // it.
    LocalHumanControl.SetLocalPlayer(-1, -1);
    EXPECT_TRUE(Frame().empty());
}

} // namespace
