#include "Control/GameControl/KickBar/KickBar.h"

#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "GameControlFixture.h"
#include "MatchCore/Pitch/Pitch.h"

namespace {

class KickBarTest : public GameControlFixture {
protected:
    // One frame of the user's Action1 as the match applies it.
    static void Frame(bool pressed) {
        MultiHumanControl.SetIsAction1Pressed(0, 4, pressed);
        InputDevice.Update(0, 4);
        KickBar.UpdatePlayer(0, 4);
    }
};

TEST_F(KickBarTest, TheZonesByPosition) {
    struct SCase {
        int32_t iPosition;
        bool bLow, bChipToFeet, bChipToHead, bCharging, bOverCharged;
    };
    // 4 is in both the low-kick and the chip-to-feet zone.
    const SCase cases[] = {
        {0, false, false, false, false, false}, {4, true, true, false, true, false},
        {5, false, true, false, true, false},   {8, false, false, true, true, false},
        {11, false, false, true, true, false},  {12, false, false, true, false, false},
        {13, false, false, false, false, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iPosition);
        KickBar.SetBarPosition(1, 2, c.iPosition);
        EXPECT_EQ(KickBar.IsLowKick(1, 2), c.bLow);
        EXPECT_EQ(KickBar.IsChipToFeet(1, 2), c.bChipToFeet);
        EXPECT_EQ(KickBar.IsChipToHead(1, 2), c.bChipToHead);
        EXPECT_EQ(KickBar.IsCharging(1, 2), c.bCharging);
        EXPECT_EQ(KickBar.IsOverCharged(1, 2), c.bOverCharged);
        EXPECT_EQ(KickBar.IsKickReady(1, 2), c.bOverCharged);
        KickBar.SetSelected(1, 2, true);
        EXPECT_TRUE(KickBar.IsKickReady(1, 2));
        KickBar.SetSelected(1, 2, false);
    }
}

TEST_F(KickBarTest, HoldingChargesReleasingSelectsAndANewPressClears) {
    const int32_t expected[] = {0, 0, 1, 1, 1, 2, 3, 4};
    for (int32_t held : expected) {
        Frame(true);
        EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), held);
    }
    for (int32_t i = 0; i < 10; ++i) Frame(true);
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 14); // 18 frames held
    EXPECT_TRUE(KickBar.IsOverCharged(0, 4));
    EXPECT_FALSE(KickBar.IsSelected(0, 4));
    Frame(false);
    EXPECT_TRUE(KickBar.IsSelected(0, 4));
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 14);
    Frame(false);
    EXPECT_TRUE(KickBar.IsSelected(0, 4));

    // A new press during his kick keeps the bar; outside it, clears it.
    PlayerAnim.Inst(0, 4).State = CPlayerAnim::eState_DoingAction;
    Frame(true);
    EXPECT_TRUE(KickBar.IsSelected(0, 4));
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 14);
    PlayerAnim.Inst(0, 4).State = CPlayerAnim::eState_TargetPosReached;
    Frame(true);
    EXPECT_FALSE(KickBar.IsSelected(0, 4));
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 0);
    Frame(true); // the third frame held
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 4), 1);
}

TEST_F(KickBarTest, AShotNeedsShootModeAndAPositionUpToTwelve) {
    Place(0, 2, 3000.0f, 0.0f);
    AimWidget.SetTargetPos(0, 2, {Pitch.PlayAreaMaxPos().x + 50.0f, 0.0f, 100.0f});
    ASSERT_TRUE(AimWidget.IsInShootMode(0, 2));
    for (int32_t position : {0, 1, 12, 13}) {
        KickBar.SetBarPosition(0, 2, position);
        EXPECT_EQ(KickBar.IsShotReady(0, 2), position >= 1 && position <= 12) << position;
    }
    KickBar.SetBarPosition(0, 2, 6);
    AimWidget.SetTargetPos(0, 2, {1000.0f, 0.0f, 0.0f});
    EXPECT_FALSE(KickBar.IsShotReady(0, 2));

    struct SCase {
        int32_t iPosition;
        float fSpeed;
    };
    const SCase speeds[] = {{0, 30.0f}, {6, 35.0f}, {12, 40.0f}};
    for (const SCase& c : speeds) {
        KickBar.SetBarPosition(0, 2, c.iPosition);
        EXPECT_FLOAT_EQ(KickBar.ShotSpeed(0, 2, 40.0f), c.fSpeed) << c.iPosition;
    }
}

TEST_F(KickBarTest, TheBarsComeBackFromTheRecordAndAResetClearsOnePlayer) {
    KickBar.SetBarPosition(0, 1, 7);
    KickBar.SetSelected(1, 3, true);
    KickBar.SetBarPosition(1, 4, 15);
    CRobustSnapshot store;
    store.Reset();
    KickBar.Write(store);
    KickBar.Reset();
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 1), 0);
    store.ResetReadPosition();
    KickBar.Read(store);
    EXPECT_EQ(KickBar.CurrentBarPosition(0, 1), 7);
    EXPECT_TRUE(KickBar.IsSelected(1, 3));
    EXPECT_EQ(KickBar.CurrentBarPosition(1, 4), 15);
    store.ResetReadPosition();
    EXPECT_TRUE(KickBar.Compare(store, "   <KickBar> "));
    EXPECT_TRUE(lines.empty());

    KickBar.ResetPlayer(1, 4);
    EXPECT_EQ(KickBar.CurrentBarPosition(1, 4), 0);
    EXPECT_TRUE(KickBar.IsSelected(1, 3));
    store.ResetReadPosition();
    EXPECT_FALSE(KickBar.Compare(store, "   <KickBar> "));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "   <KickBar> m_iCurrentBarPosition [0 != 15]");
}

} // namespace
