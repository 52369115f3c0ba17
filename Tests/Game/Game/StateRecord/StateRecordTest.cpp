// The state record: take, restore and take again give the same bytes all
// through a match; the checksum sees only the active players' positions; a
// record from outside is checked whole before anything is restored.
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Banners/BannerStates.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "Game/Game/PowerUpEffects/WoodenKeeper.h"
#include "Game/Game/StateRecord/RecordHolders.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/TackleResolver.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvRigid/QvRigid.h"
#include "QvSystem/QvSkel/QvSkel.h"

namespace {

// The bytes two records differ in, for a readable failure.
std::string FirstDifference(const SSnapShot& a, const SSnapShot& b) {
    for (size_t i = 0; i < sizeof(SSnapShot); ++i)
        if (a.Bytes()[i] != b.Bytes()[i]) return "first difference at byte " + std::to_string(i);
    return "";
}

class StateRecordTest : public MatchFixture {
protected:
    void SetUp() override { MatchFixture::SetUp(); }
    void StartPlaying(uint32_t seed) {
        StartMatch(seed);
        PlayToFirstHalfInPlay();
    }
    // Take, restore, take again: the same bytes, and the live match no
    // different after the restore.
    void ExpectRoundTrip() {
        static SSnapShot a, b;
        TakeSnapShot(a);
        ASSERT_TRUE(RestoreSnapShot(a));
        TakeSnapShot(b);
        ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "frame " << FrameNumber << ": " << FirstDifference(a, b);
    }
};

TEST_F(StateRecordTest, TakeRestoreTakeGivesTheSameBytesEveryFiftyFramesOfAWholeMatch) {
    for (bool powerUps : {false, true}) {
        SCOPED_TRACE(powerUps ? "power-ups" : "plain");
        GameRules = CGameRules();
        GameRules.GDM = 0.5f;
        GameRules.IPU = powerUps ? 1 : 0;
        StartMatch(5);
        int32_t checks = 0;
        for (int32_t i = 0; i < 200000 && GameState.State != eGameState_PostGame; ++i) {
            // The simulated user presses Enter in the phases that wait for it.
            Step(FrameNumber % 200 == 150 ? 13 : 0);
            if (FrameNumber % 50 == 0) {
                ExpectRoundTrip();
                if (HasFatalFailure()) return;
                ++checks;
            }
        }
        EXPECT_EQ(GameState.State, eGameState_PostGame);
        EXPECT_GT(checks, 20);
    }
}

TEST_F(StateRecordTest, TheRecordHoldsTheMatchWhereTheLiveModulesKeepIt) {
    StartPlaying(3);
    StepFrames(77);
    SSnapShot r;
    TakeSnapShot(r);
    EXPECT_EQ(r.m_iFrameNumber, FrameNumber);
    EXPECT_EQ(r.m_uRandomNumber, RndSeed);
    EXPECT_EQ(r.m_iGameState, GameState.State);
    EXPECT_EQ(r.m_aPlayerAnims[7].m_vPos.x, PlayerAnim.Pos(1, 2).x);
    EXPECT_EQ(r.m_aPlayerAnims[7].m_bIsActive, Players[1][2].IsActive ? 1 : 0);
    EXPECT_EQ(r.m_iPlayerWithBall, PlayerAction.m_iPlayerWithBall);
    int32_t goals = 0;
    std::memcpy(&goals, r.m_aTeamStats[1], 4);
    EXPECT_EQ(goals, MatchScore.m_Teams[1].m_iGoals);
    // The reserved bytes are never written.
    for (uint8_t b : r.m_aReserved) EXPECT_EQ(b, 0);
}

// The banners travel in the record: a rolled-back match shows the banner of
// the record's frame, not the one the rolled-back frames started.
TEST_F(StateRecordTest, TheBannersComeBackWithTheRecord) {
    StartPlaying(3);
    StepFrames(5);
    BannerStates.m_iLastGamePlayState = eGamePlay_Corner;
    BannerStates.m_iGamePlayStateFramesLeft = 60;
    BannerStates.ShowStats(eGamePlay_Corner);
    BannerStates.m_iGameStateFramesLeft = 7;
    static SSnapShot r;
    TakeSnapShot(r);
    EXPECT_EQ(r.m_iPrevGamePlayState, eGamePlay_Corner);
    EXPECT_EQ(r.m_iEventPanelFrameCount, SBannerStates::c_iStatsFrames);
    const SBannerStates taken = BannerStates;
    BannerStates.Reset();
    ASSERT_TRUE(RestoreSnapShotFromOutside(r));
    EXPECT_EQ(std::memcmp(&BannerStates, &taken, sizeof taken), 0);
    ExpectRoundTrip();
}

// The shoot-out's tally travels in its ten fields, team by team, so that a
// rollback or a late joiner shows the same slots.
TEST_F(StateRecordTest, TheShootOutsSlotsComeBackWithTheRecord) {
    StartPlaying(3);
    PenaltiesOverlayState.Reset(false);
    PenaltiesOverlayState.SetSlot(0, 1, ePenaltySlot_Scored);
    PenaltiesOverlayState.SetSlot(1, 4, ePenaltySlot_Taking);
    static SSnapShot r;
    TakeSnapShot(r);
    EXPECT_EQ(r.m_aiPenaltiesOverlayState[1], ePenaltySlot_Scored);
    EXPECT_EQ(r.m_aiPenaltiesOverlayState[9], ePenaltySlot_Taking);
    EXPECT_EQ(r.m_aiPenaltiesOverlayState[5], ePenaltySlot_ToTake);
    PenaltiesOverlayState.Reset(true);
    ASSERT_TRUE(RestoreSnapShotFromOutside(r));
    EXPECT_EQ(PenaltiesOverlayState.Slot(0, 1), ePenaltySlot_Scored);
    EXPECT_EQ(PenaltiesOverlayState.Slot(1, 4), ePenaltySlot_Taking);
    EXPECT_EQ(PenaltiesOverlayState.Slot(1, 0), ePenaltySlot_ToTake);
    ExpectRoundTrip();
    PenaltiesOverlayState.Reset(false);
}

// The bodies' blocks hold all a body's animation keeps: from a restored
// record the next frames replay bit for bit, poses and all.
TEST_F(StateRecordTest, FromARestoredRecordTheBodiesReplayBitForBit) {
    StartPlaying(3);
    StepFrames(150);
    static SSnapShot start, after, again;
    TakeSnapShot(start);
    const QvSkelInst* skel = PlayerAnim.Inst(1, 2).AnimInst->m_pSkelInst;
    ASSERT_NE(skel, nullptr);
    EXPECT_EQ(start.m_aPlayerAnims[7].m_aqBoneRot[6].x, skel->m_pBones[6].m_qRot.x);
    EXPECT_EQ(start.m_aPlayerAnims[7].m_avBoneTrans[4].z, skel->m_pBones[4].m_vPos.z);
    EXPECT_EQ(start.m_aPlayerAnims[7].m_WorldTransfMat.m[3][0], skel->m_WorldMatrix.m[3][0]);
    EXPECT_EQ(start.m_aPlayerAnims[7].m_iAnimType, PlayerAnim.CurrentAnimType(1, 2));
    StepFrames(60);
    TakeSnapShot(after);
    ASSERT_TRUE(RestoreSnapShot(start));
    StepFrames(60);
    TakeSnapShot(again);
    EXPECT_EQ(std::memcmp(&after, &again, sizeof after), 0) << FirstDifference(after, again);
}

TEST_F(StateRecordTest, OutsideAnEnteredMatchNothingIsTakenOrRestored) {
    StartPlaying(3);
    Game.SetGameEntered(false);
    SSnapShot r;
    TakeSnapShot(r);
    EXPECT_EQ(r.m_iFrameNumber, -1);
    const int32_t frame = FrameNumber;
    r.m_iFrameNumber = frame + 100;
    EXPECT_FALSE(RestoreSnapShot(r));
    EXPECT_EQ(FrameNumber, frame);
    Game.SetGameEntered(true);
}

// A body's clips travel as table rows: a row outside the table refuses the
// record, and so does a blend counter beyond the blend's frames; -1 comes
// back as the stand cycle. The ball's unknown rows come back as none.
TEST_F(StateRecordTest, ABodyClipOutsideItsTableRefusesTheRecord) {
    StartPlaying(3);
    SSnapShot r;
    TakeSnapShot(r);
    EXPECT_GE(r.m_aPlayerAnims[2].m_iAnimType, 0);
    struct SCase {
        int32_t SRecordPlayerAnim::*pField;
        int32_t iValue;
        bool bRefused;
    };
    const SCase cases[] = {
        {&SRecordPlayerAnim::m_iAnimType, 142, true},        {&SRecordPlayerAnim::m_iAnimType, -2, true},
        {&SRecordPlayerAnim::m_iAnimType, INT32_MIN, true},  {&SRecordPlayerAnim::m_iAnimNextType, 142, true},
        {&SRecordPlayerAnim::m_iAnimNextType, -5, true},     {&SRecordPlayerAnim::m_iAnimBlendCounter, 6, true},
        {&SRecordPlayerAnim::m_iAnimBlendCounter, -1, true}, {&SRecordPlayerAnim::m_iAnimType, 141, false},
        {&SRecordPlayerAnim::m_iAnimType, -1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iValue);
        SSnapShot bad = r;
        bad.m_aPlayerAnims[3].*c.pField = c.iValue;
        EXPECT_EQ(RestoreSnapShotFromOutside(bad), !c.bRefused);
        // Without a clip the body stands.
        if (!c.bRefused && c.pField == &SRecordPlayerAnim::m_iAnimType) {
            EXPECT_EQ(PlayerAnim.CurrentAnimType(0, 3), c.iValue >= 0 ? c.iValue : CPlayerAnim::eAT_StandCycle);
        }
    }
    r.m_iBallAnimType = 64;
    r.m_iBallAnimNextType = -7;
    ASSERT_TRUE(RestoreSnapShotFromOutside(r));
    SSnapShot again;
    TakeSnapShot(again);
    EXPECT_EQ(again.m_iBallAnimType, -1);
    EXPECT_EQ(again.m_iBallAnimNextType, -1);
}

// A tackled opponent indexes the other team and the last won tackle's frame
// is subtracted from the frame: one outside -1..4, or a frame outside
// -1..2^30 - 1, refuses the record and leaves the live match as it was; the
// frames around them are taken as they stand.
TEST_F(StateRecordTest, ATackleRecordOutsideItsRangesRefusesTheRecord) {
    StartPlaying(3);
    StepFrames(20);
    using R = CTackleResolver::SRecord;
    static SSnapShot a, b;
    TackleResolver.Record(1, 2).m_iTackledOpponent = 3;
    TackleResolver.Record(1, 2).m_iPlayerContactFrame = 123456;
    TackleResolver.Record(1, 2).m_iLastSuccessfulTackleFrame = 700;
    TakeSnapShot(a);
    // Where a field of (1, 2) lies in the store: the int that differs.
    auto storeOffsetOf = [](int32_t R::*field) {
        R& r = TackleResolver.Record(1, 2);
        const int32_t kept = r.*field;
        r.*field = kept + 1;
        TakeSnapShot(b);
        r.*field = kept;
        size_t at = 0;
        const uint8_t* pa = reinterpret_cast<const uint8_t*>(&a.m_Store);
        const uint8_t* pb = reinterpret_cast<const uint8_t*>(&b.m_Store);
        while (at < sizeof a.m_Store && pa[at] == pb[at]) ++at;
        return at & ~(size_t)3;
    };
    const size_t opponentAt = storeOffsetOf(&R::m_iTackledOpponent);
    const size_t lastWonAt = storeOffsetOf(&R::m_iLastSuccessfulTackleFrame);
    ASSERT_LT(opponentAt, sizeof a.m_Store);
    ASSERT_LT(lastWonAt, sizeof a.m_Store);
    ASSERT_NE(opponentAt, lastWonAt);
    StepFrames(5);
    struct SCase {
        int32_t R::*pField;
        size_t uAt;
        int32_t iValue;
        bool bTaken;
    };
    const SCase cases[] = {
        {&R::m_iTackledOpponent, opponentAt, 5, false},
        {&R::m_iTackledOpponent, opponentAt, -2, false},
        {&R::m_iTackledOpponent, opponentAt, INT32_MAX, false},
        {&R::m_iTackledOpponent, opponentAt, -1, true},
        {&R::m_iTackledOpponent, opponentAt, 0, true},
        {&R::m_iLastSuccessfulTackleFrame, lastWonAt, INT32_MIN, false},
        {&R::m_iLastSuccessfulTackleFrame, lastWonAt, -2, false},
        {&R::m_iLastSuccessfulTackleFrame, lastWonAt, 1 << 30, false},
        {&R::m_iLastSuccessfulTackleFrame, lastWonAt, -1, true},
        {&R::m_iLastSuccessfulTackleFrame, lastWonAt, (1 << 30) - 1, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.iValue);
        static SSnapShot bad;
        bad = a;
        std::memcpy(reinterpret_cast<uint8_t*>(&bad.m_Store) + c.uAt, &c.iValue, 4);
        const uint32_t live = StateCrc();
        EXPECT_EQ(RestoreSnapShotFromOutside(bad), c.bTaken);
        if (c.bTaken) {
            EXPECT_EQ(TackleResolver.Record(1, 2).*c.pField, c.iValue);
            EXPECT_EQ(TackleResolver.Record(1, 2).m_iPlayerContactFrame, 123456);
        } else {
            EXPECT_EQ(StateCrc(), live);
        }
    }
}

// The checksum peers exchange adds the raw words of the active players'
// positions and nothing else.
TEST(StateRecordCheckSumTest, OnlyTheActivePlayersPositionsCount) {
    static SSnapShot r;
    r = SSnapShot();
    EXPECT_EQ(GetSnapShotCheckSum(r), 0u);
    r.m_aPlayerAnims[4].m_vPos = {1.0f, 2.0f, 3.0f}; // inactive
    EXPECT_EQ(GetSnapShotCheckSum(r), 0u);
    r.m_aPlayerAnims[4].m_bIsActive = 1;
    const uint32_t expected = 0x3F800000u + 0x40000000u + 0x40400000u;
    EXPECT_EQ(GetSnapShotCheckSum(r), expected);
    // -0 is another bit pattern than 0.
    r.m_aPlayerAnims[9].m_bIsActive = 1;
    r.m_aPlayerAnims[9].m_vPos = {-0.0f, 0.0f, 0.0f};
    EXPECT_EQ(GetSnapShotCheckSum(r), expected + 0x80000000u);
    // Everything else leaves it alone; the wrap-around is modulo 2^32.
    static SSnapShot other;
    other = r;
    other.m_aPlayerAnims[4].m_vVel = {9.0f, 9.0f, 9.0f};
    other.m_uRandomNumber = 12345;
    other.m_aPlayerAnims[9].m_vPos = {-0.0f, -0.0f, 0.0f};
    EXPECT_EQ(GetSnapShotCheckSum(other), expected + 0x80000000u + 0x80000000u);
    EXPECT_EQ(GetSnapShotCheckSum(other), expected);
    EXPECT_NE(GetSnapShotDigest(other), GetSnapShotDigest(r));
}

// The digest leaves out what only the local presentation decides.
TEST(StateRecordCheckSumTest, TheDigestIgnoresCamerasAndOverlaysOnly) {
    static SSnapShot a, b;
    b = a;
    b.m_iCameraCurrentInst = 3;
    b.m_vFarRailCameraPos = {1.0f, 1.0f, 1.0f};
    b.m_iEventPanelFrameCount = 9;
    b.m_aiPenaltiesOverlayState[9] = 2;
    EXPECT_EQ(GetSnapShotDigest(a), GetSnapShotDigest(b));
    b.m_iNumFramesLeftTilAnimHitsTheGround = 1;
    EXPECT_NE(GetSnapShotDigest(a), GetSnapShotDigest(b));
}

// A history slot's store keeps the values of an older, longer record past
// its own: the digest of equal states is equal whatever the slot held,
// while the values written still count.
TEST_F(StateRecordTest, TheDigestOfAReusedRecordIgnoresTheOlderRecordsLeftovers) {
    StartPlaying(3);
    static SSnapShot fresh, reused;
    fresh = SSnapShot();
    reused = SSnapShot();
    for (int32_t i = 0; i < CRobustSnapshot::eMaxIntElements; ++i) reused.m_Store.WriteInt(7000 + i);
    for (int32_t i = 0; i < CRobustSnapshot::eMaxFloatElements; ++i) reused.m_Store.WriteFloat(0.5f);
    for (int32_t i = 0; i < CRobustSnapshot::eMaxBoolElements; ++i) reused.m_Store.WriteBool(true);
    TakeSnapShot(fresh);
    TakeSnapShot(reused);
    ASSERT_NE(std::memcmp(&fresh, &reused, sizeof fresh), 0) << "no leftovers to ignore";
    EXPECT_EQ(GetSnapShotDigest(fresh), GetSnapShotDigest(reused));
    reused.m_Store.ResetReadPosition();
    int32_t first = 0;
    reused.m_Store.ReadInt(first);
    reused.m_Store.Reset();
    reused.m_Store.WriteInt(first + 1);
    EXPECT_NE(GetSnapShotDigest(fresh), GetSnapShotDigest(reused));
}

// The kick bar's display and its published fraction follow which player this
// machine controls: two peers' records of one state differ there, so the
// digest and the comparison leave them out, while a player's bar counts.
TEST_F(StateRecordTest, TheKickBarsLocalDisplayIsLeftOutOfTheDigestAndTheComparison) {
    StartPlaying(3);
    static SSnapShot here, there;
    LocalHumanControl.SetLocalPlayer(-1, -1);
    TakeSnapShot(here);
    LocalHumanControl.SetLocalPlayer(0, 2);
    KickBar.SetKickIcon(0, 2, 2);
    KickBar.SetBarPosition(0, 2, 6);
    KickBar.HoldLocalBar(0, 2);
    KickBar.Update();
    PlayerStats.Player(1, 3).PowerLevel = 0.5f;
    KickBar.SetBarPosition(0, 2, 0);
    TakeSnapShot(there);
    ASSERT_NE(std::memcmp(&here, &there, sizeof here), 0) << "the display is in the record";
    EXPECT_EQ(GetSnapShotDigest(here), GetSnapShotDigest(there));
    ASSERT_TRUE(RestoreSnapShot(there));
    EXPECT_EQ(KickBar.KickIcon(), 2);
    EXPECT_EQ(KickBar.HeldBarPosition(), 6);

    there.m_Store.ResetReadPosition();
    KickBar.SetBarPosition(1, 1, 4);
    TakeSnapShot(there);
    EXPECT_NE(GetSnapShotDigest(here), GetSnapShotDigest(there));
    LocalHumanControl.SetLocalPlayer(-1, -1);
}

TEST_F(StateRecordTest, WithoutPowerUpsTheirStretchOfAReusedRecordKeepsWhatItHeld) {
    StartPlaying(3);
    SSnapShot r;
    r.m_iPowerUpFrameCounter = 4242;
    r.m_aWoodenKeepers[1].m_fSpeed = 3.5f;
    TakeSnapShot(r);
    EXPECT_EQ(r.m_iPowerUpFrameCounter, 4242);
    EXPECT_EQ(r.m_aWoodenKeepers[1].m_fSpeed, 3.5f);
    GameRules.IPU = 1;
    TakeSnapShot(r);
    EXPECT_NE(r.m_iPowerUpFrameCounter, 4242);
}

// The bowled keeper's block holds the whole of its rigid body: the record
// shows the live body, and a record taken while the figure tumbles (or is
// still in the air) brings the same tumble and the same draws back.
TEST_F(StateRecordTest, ABowledKeepersBodyComesBackWithTheRecord) {
    struct Case {
        const char* what;
        QvVec3 velocity; // the ball's x 100
        float hitHeight;
    };
    const Case cases[] = {
        {"knocked along the ground, spinning", {-8000.0f, 4000.0f, -300.0f}, 26.0f},
        {"thrown straight up, landing after the record", {0.0f, 0.0f, 20000.0f}, 26.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameRules = CGameRules();
        GameRules.IPU = 1;
        StartPlaying(3);
        const QvVec3 feet = PlayerAnim.Pos(1, 0);
        WoodenKeeper.Bowl(1, {feet.x, feet.y, c.hitHeight}, c.velocity);
        StepFrames(5);
        ASSERT_TRUE(WoodenKeeper.IsActive(1));
        static SSnapShot at, later, again;
        TakeSnapShot(at);
        const CWoodenKeeper::SKeeper& live = WoodenKeeper.Keeper(1);
        const QvRigidInst& body = *live.pRigidInst;
        const SRecordWoodenKeeper& k = at.m_aWoodenKeepers[1];
        EXPECT_EQ(k.m_iActiveFrameCounter, live.iActiveFrameCounter);
        EXPECT_EQ(k.m_iActiveIterations, body.m_iAwake);
        EXPECT_EQ(k.m_iActiveIterations, QvRigid.AwakeSteps); // it moves
        EXPECT_EQ(std::memcmp(&k.m_WorldTransfMat, &live.WorldTransform, sizeof(QvMat4)), 0);
        EXPECT_EQ(k.m_vPos, body.m_vPos);
        EXPECT_EQ(k.m_vVel, body.m_vVel);
        EXPECT_EQ(k.m_vAngVel, body.m_vAngVel);
        EXPECT_EQ(k.m_vRotAxis, body.m_vRotAxis);
        EXPECT_EQ(k.m_fRotAngle, body.m_fRotAngle);
        EXPECT_EQ(k.m_fRotSpeed, body.m_fRotSpeed);
        EXPECT_EQ(k.m_fSpeed, body.m_fSpeed);
        EXPECT_EQ(std::memcmp(&k.m_qBaseRot, &body.m_qBaseRot, sizeof(QvQuat)), 0);
        EXPECT_EQ(std::memcmp(&k.m_qRot, &body.m_qRot, sizeof(QvQuat)), 0);

        StepFrames(80);
        TakeSnapShot(later);
        ASSERT_TRUE(RestoreSnapShot(at));
        StepFrames(80);
        TakeSnapShot(again);
        EXPECT_EQ(std::memcmp(later.m_aWoodenKeepers, again.m_aWoodenKeepers, sizeof later.m_aWoodenKeepers), 0);
        EXPECT_EQ(later.m_uRandomNumber, again.m_uRandomNumber);
        EXPECT_EQ(std::memcmp(&later, &again, sizeof later), 0) << FirstDifference(later, again);
    }
}

int s_iAvatarBuilds = 0;

TEST_F(StateRecordTest, OnlyAChangedAvatarRebuildsAModel) {
    StartPlaying(3);
    PlayerAttribsNeighbours.ConstructAvatar = [](int32_t, int32_t) { ++s_iAvatarBuilds; };
    s_iAvatarBuilds = 0;
    SSnapShot r;
    TakeSnapShot(r);
    ASSERT_TRUE(RestoreSnapShot(r));
    EXPECT_EQ(s_iAvatarBuilds, 0);
    r.m_aAttribs[6].m_auAvatarItemIDs[30] = 77;
    ASSERT_TRUE(RestoreSnapShot(r));
    EXPECT_EQ(s_iAvatarBuilds, 1);
    EXPECT_EQ(PlayerAttribs.PlayerAvatarUniqueItemID(1, 1, 30), 77);
    PlayerAttribsNeighbours.ConstructAvatar = nullptr;
}

// A peer's attributes are the slot's record as they stand: a name of all 16
// units, flags as the peer set them, and the same bytes when taken again.
TEST_F(StateRecordTest, AttributesFromARecordAreTheSlotsRecordByteForByte) {
    StartPlaying(3);
    static SSnapShot r, again;
    TakeSnapShot(r);
    SRecordAttribs& a = r.m_aAttribs[7];
    for (char16_t& c : a.m_szName) c = u'N';
    a.m_iPlayerID = 4242;
    a.m_abUnlocked[0] = 0;
    a.m_abUnlocked[4] = 1;
    ASSERT_TRUE(RestoreSnapShot(r));
    EXPECT_EQ(PlayerAttribs.PlayerName(1, 2), std::u16string(16, u'N'));
    EXPECT_EQ(PlayerAttribs.PlayerId(1, 2), 4242);
    EXPECT_FALSE(PlayerAttribs.IsPowerUpUnlocked(1, 2, 0));
    EXPECT_TRUE(PlayerAttribs.IsPowerUpUnlocked(1, 2, CPlayerAttribs::c_iGoldenBoots));
    TakeSnapShot(again);
    EXPECT_EQ(std::memcmp(r.m_aAttribs, again.m_aAttribs, sizeof r.m_aAttribs), 0);
}

// A record from outside is checked before anything is restored: each bound
// just past its limit refuses it whole and leaves the live match as it was.
TEST_F(StateRecordTest, AHostileRecordIsRefusedWholeAndTheLiveMatchIsUntouched) {
    GameRules.IPU = 1;
    StartPlaying(3);
    StepFrames(40);
    static SSnapShot good;
    TakeSnapShot(good);
    StepFrames(13); // the live match moves on from the record
    struct SCase {
        const char* szName;
        std::function<void(SSnapShot&)> fnSpoil;
    };
    const auto storeWord = [](SSnapShot& r, size_t offset, int32_t v) {
        std::memcpy(reinterpret_cast<uint8_t*>(&r.m_Store) + offset, &v, 4);
    };
    const SCase cases[] = {
        {"int count 501", [&](SSnapShot& r) { storeWord(r, 2004, 501); }},
        {"int position past count", [&](SSnapShot& r) { storeWord(r, 2000, r.m_Store.NumInts() + 1); }},
        {"int position -1", [&](SSnapShot& r) { storeWord(r, 2000, -1); }},
        {"float count 501", [&](SSnapShot& r) { storeWord(r, 4012, 501); }},
        {"bool count 301", [&](SSnapShot& r) { storeWord(r, 4320, 301); }},
        {"bool count -1", [&](SSnapShot& r) { storeWord(r, 4320, -1); }},
        {"slot kind 5", [](SSnapShot& r) { r.m_aiIncarnation[3] = 5; }},
        {"slot kind -1", [](SSnapShot& r) { r.m_aiIncarnation[9] = -1; }},
        {"team with the ball 2", [](SSnapShot& r) { r.m_iActionTeam = 2; }},
        {"player with the ball 5", [](SSnapShot& r) { r.m_iPlayerWithBall = 5; }},
        {"action player -2", [](SSnapShot& r) { r.m_iActionPlayer = -2; }},
        {"player before keeper 5", [](SSnapShot& r) { r.m_iPlayerBeforeTouchingKeeper = 5; }},
        {"kick-off receiver 5", [](SSnapShot& r) { r.m_iKickOffReceivingPlayer = 5; }},
        {"phase 13", [](SSnapShot& r) { r.m_iGameState = eGameState_NumberOf; }},
        {"game-play state 24", [](SSnapShot& r) { r.m_iGamePlayState = eGamePlay_NumberOf; }},
        {"animation state 25", [](SSnapShot& r) { r.m_aPlayerAnims[1].m_iDeferredState = 25; }},
        {"tracking count 33", [](SSnapShot& r) { r.m_aTrackingData[776] = 33; }},
        {"shock wave team 2", [](SSnapShot& r) { r.m_iShockWaveOpponentTeam = 2; }},
        // The banners draw a quad from their frames left.
        {"game state banner frames 151", [](SSnapShot& r) { r.m_iGameStateFrameCount = 151; }},
        {"game state banner frames -1", [](SSnapShot& r) { r.m_iGameStateFrameCount = -1; }},
        {"game play state banner frames 101", [](SSnapShot& r) { r.m_iGamePlayStateFrameCount = 101; }},
        {"statistics banner frames 401", [](SSnapShot& r) { r.m_iEventPanelFrameCount = 401; }},
        {"statistics banner frames INT32_MIN", [](SSnapShot& r) { r.m_iEventPanelFrameCount = INT32_MIN; }},
        {"frame number -1", [](SSnapShot& r) { r.m_iFrameNumber = -1; }},
        {"animation frame -1", [](SSnapShot& r) { r.m_aPlayerAnims[6].m_fAnimFrame = -1.0f; }},
        {"animation frame NaN",
         [](SSnapShot& r) { r.m_aPlayerAnims[6].m_fAnimFrame = std::numeric_limits<float>::quiet_NaN(); }},
        {"frame number 2^30", [](SSnapShot& r) { r.m_iFrameNumber = 1 << 30; }},
        {"frame number INT32_MIN", [](SSnapShot& r) { r.m_iFrameNumber = INT32_MIN; }},
        // The gaits divide by the build.
        {"build of no width", [](SSnapShot& r) { r.m_aPlayerAnims[4].m_vScale.x = 0.0f; }},
        {"build width NaN",
         [](SSnapShot& r) { r.m_aPlayerAnims[5].m_vScale.x = std::numeric_limits<float>::quiet_NaN(); }},
        {"build width -1", [](SSnapShot& r) { r.m_aPlayerAnims[0].m_vScale.y = -1.0f; }},
        {"build height 2.5", [](SSnapShot& r) { r.m_aPlayerAnims[9].m_vScale.z = 2.5f; }},
        // Sound cursors, but the modules want one int more than there is.
        {"store read short",
         [&](SSnapShot& r) {
             storeWord(r, 2000, r.m_Store.NumInts() - 1);
             storeWord(r, 2004, r.m_Store.NumInts() - 1);
         }},
    };
    const uint32_t live = StateCrc();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        static SSnapShot bad;
        bad = good;
        c.fnSpoil(bad);
        EXPECT_FALSE(RestoreSnapShotFromOutside(bad));
        EXPECT_EQ(StateCrc(), live);
    }
    // The sound record itself is taken.
    EXPECT_TRUE(RestoreSnapShotFromOutside(good));
    EXPECT_EQ(StateCrc(), GetSnapShotDigest(good));
}

// Ability values of a record from elsewhere are held within 0..1 as every
// slot's values are: above 1 as 1, below 0 and not-a-number as 0.
TEST_F(StateRecordTest, AbilityValuesOfARecordAreHeldWithinZeroToOne) {
    StartPlaying(3);
    SSnapShot r;
    TakeSnapShot(r);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float* values = r.m_aAbilities[2].m_afValues; // team 0 player 2, Speed first
    values[0] = nan;
    values[1] = -1.7e38f;
    values[2] = 3.0e9f;
    values[CPlayerAbilities::eAbility_PassAccuracy - 1] = 2.5f;
    values[CPlayerAbilities::eAbility_KickPower - 1] = 0.25f;
    EXPECT_TRUE(RestoreSnapShotFromOutside(r));
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, CPlayerAbilities::eAbility_Speed), 0.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, CPlayerAbilities::eAbility_SprintSpeed), 0.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, CPlayerAbilities::eAbility_DribbleSpeed), 1.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, CPlayerAbilities::eAbility_PassAccuracy), 1.0f);
    EXPECT_EQ(PlayerAbilities.InGameValue(0, 2, CPlayerAbilities::eAbility_KickPower), 0.25f);
}

// The abilities and statistics travel in the record field by field: what
// was live when the record was taken is live again after it is restored,
// and the record taken again is the same bytes.
TEST_F(StateRecordTest, AbilitiesAndStatisticsComeBackWithTheRecord) {
    StartPlaying(3);
    CPlayerAbilities::Values values = {};
    values[CPlayerAbilities::eAbility_StaminaAmount] = 0.5f;
    values[CPlayerAbilities::eAbility_KickPower] = 0.75f;
    PlayerAbilities.SetInGamePlayerValues(1, 3, values);
    SPlayerStats& s = PlayerStats.Player(1, 3);
    s.StaminaLevel = 87.5f;
    s.PowerLevel = 0.5f;
    s.InterceptLevel = 0.25f;
    s.GoalsScored = 2;
    s.FoulsCommitted = 3;
    s.YellowCardsShown = 1;
    s.IsSentOff = true;
    s.ShotsTaken = 7;
    s.ShotsOnTarget = 4;
    s.ShotsSaved = 1;
    const SPlayerStats taken = s;
    static SSnapShot r, again;
    TakeSnapShot(r);
    EXPECT_EQ(r.m_aStats[8].m_bIsSentOff, 1);
    EXPECT_EQ(r.m_aStats[8].m_iShotsTaken, 7);
    EXPECT_EQ(r.m_aAbilities[8].m_afValues[CPlayerAbilities::eAbility_KickPower - 1], 0.75f);

    PlayerAbilities.SetAllInGamePlayerValuesToBase();
    PlayerStats.Reset(true);
    ASSERT_TRUE(RestoreSnapShot(r));
    const SPlayerStats& back = PlayerStats.Player(1, 3);
    EXPECT_EQ(back.StaminaLevel, taken.StaminaLevel);
    EXPECT_EQ(back.PowerLevel, taken.PowerLevel);
    EXPECT_EQ(back.InterceptLevel, taken.InterceptLevel);
    EXPECT_EQ(back.GoalsScored, 2);
    EXPECT_EQ(back.FoulsCommitted, 3);
    EXPECT_EQ(back.YellowCardsShown, 1);
    EXPECT_TRUE(back.IsSentOff);
    EXPECT_EQ(back.ShotsTaken, 7);
    EXPECT_EQ(back.ShotsOnTarget, 4);
    EXPECT_EQ(back.ShotsSaved, 1);
    EXPECT_EQ(PlayerAbilities.InGameValue(1, 3, CPlayerAbilities::eAbility_StaminaAmount), 0.5f);
    EXPECT_EQ(PlayerStats.MaxStaminaLevel(1, 3), 110.0f);
    TakeSnapShot(again);
    EXPECT_EQ(std::memcmp(r.m_aAbilities, again.m_aAbilities, sizeof r.m_aAbilities), 0);
    EXPECT_EQ(std::memcmp(r.m_aStats, again.m_aStats, sizeof r.m_aStats), 0);
}

// Where an odd value has an answer, the record is taken: a camera value other
// than 0 to 3 (the shoulder camera once the camera exists).
TEST_F(StateRecordTest, ACameraValueOfSevenIsTaken) {
    StartPlaying(3);
    SSnapShot r;
    TakeSnapShot(r);
    r.m_iCameraCurrentInst = 7;
    EXPECT_TRUE(RestoreSnapShotFromOutside(r));
}

} // namespace

namespace {

// Records spoiled at random places, as a damaged file or packet would be:
// each is refused or restored, and a restored one plays two frames without
// a fault (the sanitizer build watches the memory).
TEST_F(StateRecordTest, SpoiledRecordsAreRefusedOrPlayOnSafely) {
    GameRules.IPU = 1;
    StartPlaying(4);
    StepFrames(60);
    static SSnapShot good, bad;
    TakeSnapShot(good);
    uint32_t state = 12345;
    auto next = [&state] { return state = state * 1103515245u + 12345u; };
    int32_t accepted = 0;
    for (int32_t i = 0; i < 400; ++i) {
        bad = good;
        const int32_t spoils = 1 + (int32_t)(next() % 8);
        for (int32_t k = 0; k < spoils; ++k) {
            // Half of them in the store, whose words the modules read.
            const uint32_t at = (next() >> 4) % 2 ? 13160 + (next() >> 4) % 4324 : (next() >> 4) % 13160;
            bad.Bytes()[at] = (uint8_t)(next() >> 16);
        }
        if (RestoreSnapShotFromOutside(bad)) {
            ++accepted;
            StepFrames(2);
        }
        ASSERT_TRUE(RestoreSnapShot(good));
    }
    EXPECT_GT(accepted, 0);
}

} // namespace
