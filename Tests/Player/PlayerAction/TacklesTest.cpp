// The three tackles and their resolution on the generated clips: the
// throttles of success with their draw, the foot-in and slide contacts, the
// fouls and falls, the record's snapshot, and the falls' one draw.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ActionScene.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction/FootInTackle.h"
#include "Player/PlayerAction/FromTackle.h"
#include "Player/PlayerAction/SlideTackle.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

using S = CPlayerAnim;
using R = CTackleResolver;

struct SCalls {
    int32_t iLastKickers = 0, iSounds = 0, iKeeperRule = 0;
    bool bKeeperOut = false;
};
SCalls g_Calls;

class TacklesTest : public ActionScene {
protected:
    void SetUp() override {
        ActionScene::SetUp();
        g_Calls = {};
        PlayerActionNeighbours.SetLastKicker = [](int32_t, int32_t) { ++g_Calls.iLastKickers; };
        PlayerActionNeighbours.PlaySlideTackleSound = [](int32_t, int32_t) { ++g_Calls.iSounds; };
        PlayerActionNeighbours.EnforceHumanKeeperPenaltyArea = [](int32_t) {
            ++g_Calls.iKeeperRule;
            return g_Calls.bKeeperOut;
        };
        RndSeed = 12345;
    }
    // The seed after n draws from the seed now, the seed left as it was.
    static uint32_t SeedAfterDraws(int n) {
        const uint32_t saved = RndSeed;
        for (int i = 0; i < n; ++i) QvRndFloat(1.0f);
        const uint32_t after = RndSeed;
        RndSeed = saved;
        return after;
    }
    // The carrier (1, 2) with the ball at his feet, d in front of the tackler
    // (0, 1), facing away from him.
    static void CarrierAhead(float d) {
        Stand(1, 2, {0.0f, -d, 0.0f}, 0.0f);
        GiveBall(1, 2);
        Ball.SetPos({0.0f, -d - 30.0f, 24.0f});
    }
};

// In the first 100 frames every clean contact wins; after that a tackler who
// won 50 frames ago cannot, 80 frames ago with chance 0.2 from one draw, and
// resolved either way, 101 frames ago for sure; a foul never wins but a
// keeper's always does.
TEST_F(TacklesTest, SuccessIsThrottledAfterAWonTackleWithOneDrawInBetween) {
    struct SCase {
        const char* szWhat;
        int32_t iFrame, iLastWon, iPlayer, iPlayerContact;
        int iResult; // 0 no, 1 yes, 2 the draw decides
        bool bResolved;
        int iDraws;
    };
    const SCase cases[] = {
        {"frame 99", 99, 50, 1, 0, 1, false, 0},
        {"50 frames after", 1000, 950, 1, 0, 0, true, 0},
        {"80 frames after", 1000, 920, 1, 0, 2, true, 1},
        {"51 frames after", 1000, 949, 1, 0, 2, true, 1},
        {"100 frames after", 1000, 900, 1, 0, 2, true, 1},
        {"101 frames after", 1000, 899, 1, 0, 1, false, 0},
        {"never won", 1000, -1, 1, 0, 1, false, 0},
        {"never won, at the last frame there is", INT32_MAX, -1, 1, 0, 1, false, 0},
        {"player touched first", 1000, -1, 1, 500, 0, false, 0},
        {"keeper touched the player first", 1000, 990, 0, 500, 1, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        TackleResolver.Reset();
        FrameNumber = c.iFrame;
        R::SRecord& r = TackleResolver.Record(0, c.iPlayer);
        r.m_iBallContactFrame = 500;
        r.m_iPlayerContactFrame = c.iPlayerContact;
        r.m_iLastSuccessfulTackleFrame = c.iLastWon;
        const uint32_t after = SeedAfterDraws(c.iDraws);
        const uint32_t seed = RndSeed;
        const float draw = QvRndFloat(1.0f);
        RndSeed = seed;
        const bool expected = c.iResult == 2 ? 0.2f > draw : c.iResult == 1;
        EXPECT_EQ(TackleResolver.IsTackleSuccessful(0, c.iPlayer), expected);
        EXPECT_EQ(r.m_bIsResolved, c.bResolved);
        EXPECT_EQ(RndSeed, after);
    }
    TackleResolver.Reset();
    EXPECT_FALSE(TackleResolver.IsTackleSuccessful(0, 1)); // no ball contact
}

TEST_F(TacklesTest, TheChancesFollowTheTackleSkill) {
    struct SCase {
        float fSkill, fFoul, fTacklerFall, fLoserFall, fLoseBall, fCone;
    };
    const SCase cases[] = {
        {0.0f, 0.8f, 0.95f, 0.08f, 0.2f, 250.0f},
        {1.0f, 0.7f, 0.6f, 0.02f, 0.05f, 270.0f},
        {0.5f, 0.75f, 0.775f, 0.05f, 0.125f, 260.0f},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fSkill);
        CPlayerAbilities::Values v = {};
        v[CPlayerAbilities::eAbility_TackleSkill] = c.fSkill;
        PlayerAbilities.SetInGamePlayerValues(1, 3, v);
        EXPECT_FLOAT_EQ(R::GetFoulChance(1, 3), c.fFoul);
        EXPECT_FLOAT_EQ(R::GetTacklerFallChance(1, 3), c.fTacklerFall);
        EXPECT_FLOAT_EQ(R::GetLoserFallChance(1, 3), c.fLoserFall);
        EXPECT_FLOAT_EQ(R::GetLoseBallOnFoulChance(1, 3), c.fLoseBall);
        EXPECT_FLOAT_EQ(R::GetCarrierConeAngle(1, 3), c.fCone);
    }
}

// The foot-in tackle touches the ball in a 125-degree cone within its reach:
// 204 for a keeper, 144 for a human, 84 for the computer.
TEST_F(TacklesTest, TheFootInTackleReachesTheBallByWhoTackles) {
    struct SCase {
        const char* szWhat;
        int32_t iPlayer;
        bool bHuman;
        float fDistance, fDegrees;
        bool bContact;
    };
    const SCase cases[] = {
        {"keeper at 204", 0, false, 204.0f, 0.0f, true},
        {"keeper at 204.1", 0, false, 204.1f, 0.0f, false},
        {"human at 144", 1, true, 144.0f, 0.0f, true},
        {"human at 144.1", 1, true, 144.1f, 0.0f, false},
        {"AI at 84", 1, false, 84.0f, 0.0f, true},
        {"AI at 84.1", 1, false, 84.1f, 0.0f, false},
        {"AI at 60, 62 degrees off", 1, false, 60.0f, 62.0f, true},
        {"AI at 60, 63 degrees off", 1, false, 60.0f, 63.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        Stand(0, c.iPlayer, {0.0f, 0.0f, 0.0f}, 0.0f);
        MultiHumanControl.SetIsControlled(0, c.iPlayer, c.bHuman);
        Stand(1, 2, {2000.0f, 0.0f, 0.0f}, 0.0f);
        GiveBall(1, 2);
        const float a = c.fDegrees * 3.14159265f / 180.0f;
        Ball.SetPos({c.fDistance * QvSin(a), -c.fDistance * QvCos(a), 90.0f});
        PlayClip(0, c.iPlayer, S::eAT_RunToFootInTackle);
        TackleResolver.DetectContacts(0, c.iPlayer);
        EXPECT_EQ(TackleResolver.Record(0, c.iPlayer).m_iBallContactFrame, c.bContact ? FrameNumber : 0);
        EXPECT_EQ(TackleResolver.Record(0, c.iPlayer).m_iPlayerContactFrame, 0);
    }
}

// A keeper's foot-in tackle from behind the carrier touches him first and
// still wins the ball; both get the frame, so neither wins the next one
// within 50 frames. An outfield player in the same place fouls instead.
TEST_F(TacklesTest, AKeepersFootInTackleWinsAfterTouchingThePlayerFirstAnOutfieldersFouls) {
    for (const int32_t tackler : {0, 1}) {
        SCOPED_TRACE(tackler);
        SetUp();
        Stand(0, tackler, {0.0f, 0.0f, 0.0f}, 0.0f);
        MultiHumanControl.SetIsControlled(0, tackler, true); // reach 144 for the outfielder
        CarrierAhead(110.0f);
        PlayClip(0, tackler, S::eAT_RunToFootInTackle);
        TackleResolver.UpdatePlayer(0, tackler);
        const R::SRecord& r = TackleResolver.Record(0, tackler);
        EXPECT_EQ(r.m_iPlayerContactFrame, FrameNumber);
        EXPECT_EQ(r.m_iBallContactFrame, FrameNumber);
        EXPECT_TRUE(R::HasFouled(r));
        EXPECT_TRUE(r.m_bIsResolved);
        if (tackler == 0) {
            EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 0));
            EXPECT_EQ(r.m_iLastSuccessfulTackleFrame, FrameNumber);
            EXPECT_EQ(TackleResolver.Record(1, 2).m_iLastSuccessfulTackleFrame, FrameNumber);
            EXPECT_FALSE(Foul.IsPlayerPenalised(0, 0));
        } else {
            EXPECT_EQ(r.m_iLastSuccessfulTackleFrame, -1);
            EXPECT_FALSE(PlayerAction.IsPlayerWithBall(0, 1));
        }
    }
}

// A carrier who won back the ball he lost is left alone for 100 frames; a
// carrier in an action, and a keeper with the ball unless he must let it go
// outside his area, are not tackled at all.
TEST_F(TacklesTest, SomeCarriersCannotBeTackled) {
    struct SCase {
        const char* szWhat;
        int32_t iCarrier;
        int32_t iNotInPossession;
        bool bInAction, bKeeperOut, bContact;
    };
    const SCase cases[] = {
        {"a carrier", 2, 0, false, false, true},
        {"back with the ball 99 frames after", 2, 99, false, false, false},
        {"back with the ball 100 frames after", 2, 100, false, false, true},
        {"in an action", 2, 0, true, false, false},
        {"keeper", 0, 0, false, false, false},
        {"keeper out of his area", 0, 0, false, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        Stand(0, 1, {0.0f, 0.0f, 0.0f}, 0.0f);
        Stand(1, c.iCarrier, {0.0f, -60.0f, 0.0f}, 3.14159265f);
        GiveBall(1, c.iCarrier);
        Ball.SetPos({0.0f, -40.0f, 24.0f});
        if (c.iNotInPossession > 0) {
            BallPossession.m_iPreviousPossessingTeam = 1;
            BallPossession.m_iPreviousPossessingPlayer = c.iCarrier;
            BallPossession.m_iNumFramesBallNotInPossessionOfPreviousPlayer = c.iNotInPossession;
        }
        if (c.bInAction) PlayerAnim.SetState_DoingAction(1, c.iCarrier);
        g_Calls.bKeeperOut = c.bKeeperOut;
        PlayClip(0, 1, S::eAT_RunToFootInTackle);
        TackleResolver.DetectContacts(0, 1);
        EXPECT_EQ(TackleResolver.Record(0, 1).m_iBallContactFrame > 0, c.bContact);
    }
}

TEST_F(TacklesTest, TheRayHitsACircleAheadWithinItsLength) {
    struct SCase {
        QvVec3 vCentre;
        float fRadius;
        bool bHit;
    };
    // From the origin along -y, 150 long.
    const SCase cases[] = {
        {{0.0f, -100.0f, 0.0f}, 24.0f, true},  {{0.0f, -0.001f, 0.0f}, 24.0f, true},
        {{23.9f, -100.0f, 0.0f}, 24.0f, true}, {{-24.0f, -100.0f, 0.0f}, 24.0f, false},
        {{0.0f, -149.9f, 9.0f}, 24.0f, true},  {{0.0f, -150.0f, 0.0f}, 24.0f, false},
        {{0.0f, 10.0f, 0.0f}, 24.0f, false},   {{0.0f, 0.0f, 0.0f}, 24.0f, false},
        {{3.0f, -7.0f, 0.0f}, 24.0f, true},    {{29.0f, -60.0f, 0.0f}, 30.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.vCentre.x) + ", " + std::to_string(c.vCentre.y));
        EXPECT_EQ(R::DoesRayHitCircle({0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 150.0f, c.vCentre, c.fRadius), c.bHit);
    }
}

// The slide meets the ball and the carrier on its ray, the nearer counting;
// a ball above 48 or at the feet of a carrier in an action is not met; an
// opponent within 90 of the point 100 ahead is fouled, the keeper only when
// he must leave his area.
TEST_F(TacklesTest, TheSlideContacts) {
    struct SCase {
        const char* szWhat;
        float fBallY, fBallZ, fCarrierY; // carrier 0: nobody has the ball
        bool bCarrierInAction;
        int32_t iBody; // another opponent at the point 100 ahead + (fBodyX, 0); -1 none
        float fBodyX;
        bool bKeeperOut;
        bool bBall;
        int32_t iTackled; // -1 none
    };
    const SCase cases[] = {
        {"ball nearer than the carrier", -60.0f, 24.0f, -90.0f, false, -1, 0.0f, false, true, -1},
        {"ball as near as the carrier", -90.0f, 24.0f, -90.0f, false, -1, 0.0f, false, true, -1},
        {"carrier nearer", -90.0f, 24.0f, -60.0f, false, -1, 0.0f, false, false, 2},
        {"loose ball 48 high", -60.0f, 48.0f, 0.0f, false, -1, 0.0f, false, true, -1},
        {"loose ball 48.1 high", -60.0f, 48.1f, 0.0f, false, -1, 0.0f, false, false, -1},
        {"carrier in an action", -60.0f, 24.0f, -90.0f, true, -1, 0.0f, false, false, 2},
        {"a body at 90", -1000.0f, 24.0f, 0.0f, false, 3, 90.0f, false, false, 3},
        {"a body at 90.1", -1000.0f, 24.0f, 0.0f, false, 3, 90.1f, false, false, -1},
        {"the keeper in his area", -1000.0f, 24.0f, 0.0f, false, 0, 10.0f, false, false, -1},
        {"the keeper out of his area", -1000.0f, 24.0f, 0.0f, false, 0, 10.0f, true, false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        Stand(0, 1, {0.0f, 0.0f, 0.0f}, 0.0f);
        if (c.fCarrierY != 0.0f) {
            Stand(1, 2, {0.0f, c.fCarrierY, 0.0f}, 0.0f);
            GiveBall(1, 2);
            if (c.bCarrierInAction) PlayerAnim.SetState_DoingAction(1, 2);
        }
        if (c.iBody >= 0) Stand(1, c.iBody, {c.fBodyX, -100.0f, 0.0f}, 0.0f);
        g_Calls.bKeeperOut = c.bKeeperOut;
        Ball.SetPos({0.0f, c.fBallY, c.fBallZ});
        PlayClip(0, 1, S::eAT_RunToSlideTackleLeft_Short);
        TackleResolver.DetectSlideContacts(0, 1);
        const R::SRecord& r = TackleResolver.Record(0, 1);
        EXPECT_EQ(r.m_iBallContactFrame, c.bBall ? FrameNumber : 0);
        EXPECT_EQ(r.m_iPlayerContactFrame, c.iTackled >= 0 ? FrameNumber : 0);
        EXPECT_EQ(r.m_iTackledOpponent, c.iTackled);
    }
}

// A clean slide pokes the ball away loose along the tackler's run and makes
// him the last kicker, drawing nothing; a foul is registered and the victim
// loses the ball and falls with chance 0.5 (one draw, and the fall's own).
// Either way it is resolved at once.
TEST_F(TacklesTest, ACleanSlidePokesTheBallAwayAFoulKnocksTheCarrierDown) {
    for (const bool clean : {true, false}) {
        SCOPED_TRACE(clean ? "clean" : "foul");
        SetUp();
        Stand(0, 1, {0.0f, 0.0f, 0.0f}, 0.0f);
        CarrierAhead(clean ? 90.0f : 40.0f);
        Ball.SetPos({0.0f, clean ? -60.0f : -70.0f, 24.0f});
        Ball.m_vVel = {1.0f, 2.0f, 3.0f};
        PlayClip(0, 1, S::eAT_RunToSlideTackleRight_Short);
        PlayerAction.SetActionStartVelocity(0, 1, {0.0f, -8.0f, 0.0f});
        PlayerAnim.Inst(0, 1).Vel() = {0.5f, -4.0f, 0.0f};
        const uint32_t seed = RndSeed;
        const bool falls = 0.5f > QvRndFloat(1.0f);
        if (falls) QvRndInt(0);
        const uint32_t oneDraw = RndSeed;
        RndSeed = seed;
        TackleResolver.UpdatePlayer(0, 1);
        const R::SRecord& r = TackleResolver.Record(0, 1);
        EXPECT_TRUE(r.m_bIsResolved);
        EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
        EXPECT_FALSE(Ball.IsAnimated());
        if (clean) {
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
            EXPECT_EQ(PlayerAction.m_iActionPlayer, 1);
            EXPECT_EQ(Ball.m_vVel, (QvVec3{1.5f, -10.0f, 0.0f}));
            EXPECT_EQ(g_Calls.iLastKickers, 1);
            EXPECT_EQ(r.m_iLastSuccessfulTackleFrame, FrameNumber);
            EXPECT_EQ(RndSeed, 12345u);
        } else {
            EXPECT_TRUE(Foul.IsPlayerPenalised(0, 1));
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
            EXPECT_EQ(g_Calls.iLastKickers, 0);
            EXPECT_EQ(RndSeed, oneDraw);
            EXPECT_EQ(PlayerAnim.State(1, 2) == S::eState_DoingAction, falls);
        }
        // Nothing more until the slide ends; then the record clears, the
        // won frame kept.
        TackleResolver.UpdatePlayer(0, 1);
        EXPECT_EQ(RndSeed, clean ? 12345u : oneDraw);
        PlayerAnim.Inst(0, 1).AnimInst->SetAnimType(PlayerAnim.GetAnimType(S::eAT_RunCycle));
        TackleResolver.UpdatePlayer(0, 1);
        EXPECT_FALSE(r.m_bIsResolved);
        EXPECT_EQ(r.m_iBallContactFrame, 0);
        EXPECT_EQ(r.m_iLastSuccessfulTackleFrame, clean ? FrameNumber : -1);
    }
}

// A foot-in foul draws in its order: the foul, when it is not given the
// tackler's fall (which his own tackle clip refuses), then the carrier's loss
// of the ball with the carrier's fall.
TEST_F(TacklesTest, AFootInFoulDrawsInOrder) {
    int32_t fouls = 0, losses = 0;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        Stand(0, 1, {0.0f, 0.0f, 0.0f}, 0.0f);
        MultiHumanControl.SetIsControlled(0, 1, true);
        CarrierAhead(110.0f);
        PlayClip(0, 1, S::eAT_RunToFootInTackle);
        RndSeed = seed;
        const bool foul = R::GetFoulChance(0, 1) > QvRndFloat(1.0f);
        if (!foul) QvRndFloat(1.0f);
        const bool loses = R::GetLoseBallOnFoulChance(1, 2) > QvRndFloat(1.0f);
        if (loses) QvRndInt(0);
        const uint32_t after = RndSeed;
        RndSeed = seed;
        TackleResolver.UpdatePlayer(0, 1);
        EXPECT_TRUE(TackleResolver.Record(0, 1).m_bIsResolved);
        EXPECT_EQ(RndSeed, after);
        EXPECT_EQ(Foul.IsPlayerPenalised(0, 1), foul);
        EXPECT_NE(PlayerAnim.Inst(0, 1).AnimInst->m_pNextType, PlayerAnim.GetAnimType(S::eAT_StumbleFromTackle));
        EXPECT_EQ(PlayerAction.IsPlayerWithBall(1, 2), !loses);
        EXPECT_EQ(Ball.IsAnimated(), !loses);
        EXPECT_EQ(PlayerAnim.State(1, 2) == S::eState_DoingAction, loses);
        fouls += foul;
        losses += loses;
    }
    // The seeds see both ways of both draws.
    EXPECT_GT(fouls, 0);
    EXPECT_LT(fouls, 39);
    EXPECT_GT(losses, 0);
}

// A clean foot-in contact soon after a won tackle is resolved without a
// draw and wins nothing; long after, it takes the ball, with the loser's
// fall drawn once.
TEST_F(TacklesTest, AThrottledCleanFootInContactIsResolvedWithoutADraw) {
    Stand(0, 1, {0.0f, 0.0f, 0.0f}, 0.0f);
    Stand(1, 2, {0.0f, -60.0f, 0.0f}, 3.14159265f); // facing the tackler: no player contact
    GiveBall(1, 2);
    Ball.SetPos({0.0f, -40.0f, 24.0f});
    PlayClip(0, 1, S::eAT_RunToFootInTackle);
    TackleResolver.Record(0, 1).m_iLastSuccessfulTackleFrame = FrameNumber - 30;
    TackleResolver.UpdatePlayer(0, 1);
    EXPECT_TRUE(TackleResolver.Record(0, 1).m_bIsResolved);
    EXPECT_EQ(RndSeed, 12345u);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 2));
    TackleResolver.ClearRecord(0, 1);
    EXPECT_EQ(TackleResolver.Record(0, 1).m_iLastSuccessfulTackleFrame, FrameNumber - 30);
    TackleResolver.Record(0, 1).m_iLastSuccessfulTackleFrame = FrameNumber - 200;
    CPlayerAbilities::Values v = {};
    v[CPlayerAbilities::eAbility_TackleSkill] = 1.0f; // the loser's fall at 0.02
    PlayerAbilities.SetInGamePlayerValues(1, 2, v);
    const uint32_t oneDraw = SeedAfterDraws(1);
    const bool falls = [] {
        const uint32_t s = RndSeed;
        const bool f = 0.02f > QvRndFloat(1.0f);
        RndSeed = s;
        return f;
    }();
    ASSERT_FALSE(falls);
    TackleResolver.UpdatePlayer(0, 1);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(0, 1));
    EXPECT_EQ(RndSeed, oneDraw);
    EXPECT_EQ(TackleResolver.Record(0, 1).m_iLastSuccessfulTackleFrame, FrameNumber);
    EXPECT_EQ(TackleResolver.Record(1, 2).m_iLastSuccessfulTackleFrame, FrameNumber);
}

// With nobody tackled the knock-down does nothing and draws nothing; with a
// victim it draws, frees the ball he had and, by the chance, fells him.
TEST_F(TacklesTest, KnockDownOfNobodyDrawsNothing) {
    TackleResolver.KnockDown(1, -1, 0.5f);
    EXPECT_EQ(RndSeed, 12345u);
    EXPECT_EQ(iAsserts, 0);
    // A slide foul whose player contact came from an earlier foot-in tackle.
    Stand(0, 1, {0.0f, 0.0f, 0.0f}, 0.0f);
    PlayClip(0, 1, S::eAT_RunToSlideTackleLeft_Short);
    TackleResolver.Record(0, 1).m_iPlayerContactFrame = 700;
    TackleResolver.ResolveSlideTackle(0, 1);
    EXPECT_TRUE(TackleResolver.Record(0, 1).m_bIsResolved);
    EXPECT_TRUE(Foul.IsPlayerPenalised(0, 1));
    EXPECT_EQ(RndSeed, 12345u);

    Stand(1, 3, {500.0f, 0.0f, 0.0f}, 0.0f);
    GiveBall(1, 3);
    const uint32_t seed = RndSeed;
    QvRndFloat(1.0f);
    QvRndInt(0); // the fall's own
    const uint32_t after = RndSeed;
    RndSeed = seed;
    TackleResolver.KnockDown(1, 3, 1.0f);
    EXPECT_EQ(RndSeed, after);
    EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    EXPECT_EQ(PlayerAnim.State(1, 3), S::eState_DoingAction);
}

// The fall draws once whatever the divisor: 0 is always the stumble; a trip
// when the draw is not 0.
TEST_F(TacklesTest, TheFallDrawsOnceEvenForDivisorZero) {
    struct SCase {
        int32_t iDivisor;
        uint32_t uSeed;
    };
    const SCase cases[] = {{0, 12345u}, {0, 7u}, {5, 12345u}, {5, 99u}, {2, 3u}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.iDivisor) + " from " + std::to_string(c.uSeed));
        SetUp();
        RndSeed = c.uSeed;
        const int32_t r = QvRndInt(c.iDivisor);
        const uint32_t after = RndSeed;
        EXPECT_NE(after, c.uSeed);
        RndSeed = c.uSeed;
        ASSERT_TRUE(CFromTackle::Start(0, 1, c.iDivisor));
        EXPECT_EQ(RndSeed, after);
        const int32_t row = r != 0 ? S::eAT_TripFromTackle_Medium : S::eAT_StumbleFromTackle;
        EXPECT_EQ(PlayerAnim.Inst(0, 1).AnimInst->m_pNextType, PlayerAnim.GetAnimType(row));
        EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_DoingAction);
        EXPECT_FALSE(CFromTackle::Start(0, 1, c.iDivisor)); // already falling
        EXPECT_EQ(RndSeed, after);
    }
}

// The slide goes to the side the ball lies on, with its sound; the foot-in
// tackle only at a ball someone controls outside an action.
TEST_F(TacklesTest, TheTacklesStartWhereTheyMay) {
    struct SCase {
        float fBallX;
        int32_t iRow;
    };
    // Facing -y: the ball at -x is on the left, straight ahead the right.
    const SCase cases[] = {{-50.0f, S::eAT_RunToSlideTackleLeft_Short},
                           {50.0f, S::eAT_RunToSlideTackleRight_Short},
                           {0.0f, S::eAT_RunToSlideTackleRight_Short}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fBallX);
        SetUp();
        Ball.SetPos({c.fBallX, -100.0f, 24.0f});
        ASSERT_TRUE(CSlideTackle::Start(0, 1));
        EXPECT_EQ(PlayerAnim.Inst(0, 1).AnimInst->m_pNextType, PlayerAnim.GetAnimType(c.iRow));
        EXPECT_EQ(g_Calls.iSounds, 1);
        EXPECT_FALSE(CSlideTackle::Start(0, 1));
    }
    SetUp();
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    EXPECT_FALSE(CSlideTackle::IsAbleToDo(0, 1));

    SetUp();
    EXPECT_FALSE(CFootInTackle::Start(0, 1)); // a loose ball
    CarrierAhead(100.0f);
    PlayerAnim.SetState_DoingAction(1, 2);
    EXPECT_FALSE(CFootInTackle::IsAbleToDo(0, 1));
    PlayerAnim.InitAllSInsts();
    Stand(0, 1, {0.0f, 0.0f, 0.0f}, 0.0f);
    ASSERT_TRUE(CFootInTackle::Start(0, 1));
    EXPECT_EQ(PlayerAnim.Inst(0, 1).AnimInst->m_pNextType, PlayerAnim.GetAnimType(S::eAT_RunToFootInTackle));
}

// While sliding, the body leaves a mark on frames 5 to 14 and the sliding
// foot one on frames 3 to 16, at height 5 along four times the velocity.
TEST_F(TacklesTest, TheSlideLeavesSkidMarksOnItsFrames) {
    struct SMark {
        float f, x, y, z, dx, dy, dz;
    };
    static std::vector<SMark> s_Marks;
    s_Marks.clear();
    PlayerActionNeighbours.AddSkidMark = [](float x, float y, float z, float dx, float dy, float dz) {
        s_Marks.push_back({PlayerAnim.Inst(0, 1).AnimInst->m_fFrame, x, y, z, dx, dy, dz});
    };
    Ball.SetPos({-50.0f, -100.0f, 24.0f});
    ASSERT_TRUE(CSlideTackle::Start(0, 1));
    int32_t expected = 0;
    for (int32_t frame = 0; frame < 80 && PlayerAnim.State(0, 1) == S::eState_DoingAction; ++frame) {
        Step();
        if (PlayerAnim.State(0, 1) != S::eState_DoingAction) break;
        const float f = PlayerAnim.Inst(0, 1).AnimInst->m_fFrame;
        if (PlayerAnim.CurrentAnimType(0, 1) != S::eAT_RunToSlideTackleLeft_Short) continue;
        expected += (f >= 5.0f && f <= 14.0f) + (f >= 3.0f && f <= 16.0f);
    }
    EXPECT_EQ((int32_t)s_Marks.size(), expected);
    EXPECT_GT(expected, 10);
    for (const SMark& m : s_Marks) {
        EXPECT_GE(m.f, 3.0f);
        EXPECT_LE(m.f, 16.0f);
        EXPECT_EQ(m.z, 5.0f);
        EXPECT_EQ(m.dz, 0.0f);
    }
}

// Fifty values out and back; the compare finds nothing, then one line per
// differing field with its label; a tackled opponent outside -1..4, or a
// last won tackle outside -1 and the frames a record may carry, refuses.
TEST_F(TacklesTest, TheRecordsRoundTripAndAnOpponentOutOfRangeIsRefused) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            R::SRecord& r = TackleResolver.Record(t, p);
            r = {100 + t * 5 + p, 200 + p, p - 1, (p & 1) != 0, 300 + t};
        }
    auto store = std::make_unique<CRobustSnapshot>();
    TackleResolver.Write(*store);
    const CTackleResolver saved = TackleResolver;
    TackleResolver.Reset();
    store->ResetReadPosition();
    TackleResolver.Read(*store);
    EXPECT_TRUE(store->IsFullyRead());
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const R::SRecord& a = TackleResolver.Record(t, p);
            const R::SRecord& b = saved.Record(t, p);
            EXPECT_EQ(a.m_iBallContactFrame, b.m_iBallContactFrame);
            EXPECT_EQ(a.m_iPlayerContactFrame, b.m_iPlayerContactFrame);
            EXPECT_EQ(a.m_iTackledOpponent, b.m_iTackledOpponent);
            EXPECT_EQ(a.m_bIsResolved, b.m_bIsResolved);
            EXPECT_EQ(a.m_iLastSuccessfulTackleFrame, b.m_iLastSuccessfulTackleFrame);
        }
    static std::vector<std::string> s_Lines;
    s_Lines.clear();
    SetSnapShotCompareSink([](const char* line, void*) { s_Lines.push_back(line); }, nullptr);
    store->ResetReadPosition();
    EXPECT_TRUE(TackleResolver.Compare(*store, "<T> "));
    EXPECT_TRUE(s_Lines.empty());
    TackleResolver.Record(1, 3).m_bIsResolved = false;
    TackleResolver.Record(0, 2).m_iTackledOpponent = 4;
    TackleResolver.Record(0, 0).m_iLastSuccessfulTackleFrame = 7;
    store->ResetReadPosition();
    EXPECT_FALSE(TackleResolver.Compare(*store, "<T> "));
    SetSnapShotCompareSink(nullptr, nullptr);
    const std::vector<std::string> expected = {
        "<T> m_iLastSuccessfulTackleFrame: 7 != 300",
        "<T> m_iTackledOpponent: 4 != 1",
        "<T> m_bIsResolved: false != true",
    };
    EXPECT_EQ(s_Lines, expected);

    const struct {
        int32_t R::SRecord::*pField;
        int32_t iBad;
    } spoils[] = {
        {&R::SRecord::m_iTackledOpponent, 5},
        {&R::SRecord::m_iTackledOpponent, -2},
        {&R::SRecord::m_iLastSuccessfulTackleFrame, INT32_MIN},
        {&R::SRecord::m_iLastSuccessfulTackleFrame, -2},
        {&R::SRecord::m_iLastSuccessfulTackleFrame, 1 << 30},
    };
    for (const auto& c : spoils) {
        SCOPED_TRACE(c.iBad);
        TackleResolver = saved;
        TackleResolver.Record(1, 1).*c.pField = c.iBad;
        auto spoiled = std::make_unique<CRobustSnapshot>();
        TackleResolver.Write(*spoiled);
        spoiled->ResetReadPosition();
        EXPECT_THROW(TackleResolver.Read(*spoiled), std::runtime_error);
    }
}

} // namespace
