// Receiving and dribbling on the generated clips: who may receive and from
// which side, what the contact frame takes, the sticky-ball radii, the
// dribble's start conditions and the carry.
#include <string>

#include "ActionScene.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAction/Receive.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "TestSupport/KeeperInHands.h"

namespace {

using S = CPlayerAnim;

class ReceiveDribbleTest : public ActionScene {
protected:
    // The ball lies where the variant's clip meets it along the whole path,
    // and now at the angle off the facing, 300 away.
    static void BallMeetsReceive(int32_t variant, float degrees) {
        const QvVec3 contact = CReceive::ContactWorldPos(0, 1, variant);
        for (QvVec3& e : Ball.m_FuturePath) e = contact;
        const float a = degrees * 3.14159265f / 180.0f;
        Ball.SetPos({300.0f * QvSin(a), -300.0f * QvCos(a), 0.0f});
    }
};

TEST_F(ReceiveDribbleTest, AHeadReceiveTakesTheBallUpTo75DegreesOffTheFacingAChestReceiveUpTo45) {
    struct SCase {
        int32_t iVariant;
        float fDegrees;
        bool bSuitable;
    };
    const SCase cases[] = {
        {CReceive::eVariant_Chest, 0.0f, true},   {CReceive::eVariant_Chest, 44.0f, true},
        {CReceive::eVariant_Chest, -44.0f, true}, {CReceive::eVariant_Chest, 46.0f, false},
        {CReceive::eVariant_Head, 46.0f, true},   {CReceive::eVariant_Head, 74.0f, true},
        {CReceive::eVariant_Head, -76.0f, false}, {CReceive::eVariant_Head, 180.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.iVariant) + " at " + std::to_string(c.fDegrees));
        BallMeetsReceive(c.iVariant, c.fDegrees);
        EXPECT_EQ(CReceive::IsSuitableToDo(0, 1, c.iVariant), c.bSuitable);
    }
    // Facing right, the path 64.9 or 65 from the contact point.
    BallMeetsReceive(CReceive::eVariant_Chest, 0.0f);
    const QvVec3 contact = CReceive::ContactWorldPos(0, 1, CReceive::eVariant_Chest);
    const int32_t t = CReceive::TimeToContact(0, 1, CReceive::eVariant_Chest);
    ASSERT_LT(t, 99);
    for (QvVec3& e : Ball.m_FuturePath) e = contact + QvVec3{0.0f, 0.0f, 500.0f};
    Ball.m_FuturePath[t] = contact + QvVec3{0.0f, 0.0f, 64.9f};
    EXPECT_TRUE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
    Ball.m_FuturePath[t] = contact + QvVec3{0.0f, 0.0f, 65.0f};
    EXPECT_FALSE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
}

// A human receives only while he holds Action2 fresh; nobody while his kick
// bar charges; an AI player whenever the geometry suits.
TEST_F(ReceiveDribbleTest, AHumanReceivesOnlyHoldingAction2AndNobodyWhileTheKickBarCharges) {
    BallMeetsReceive(CReceive::eVariant_Chest, 0.0f);
    EXPECT_TRUE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
    MultiHumanControl.SetIsControlled(0, 1, true);
    EXPECT_FALSE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
    MultiHumanControl.SetIsAction2Pressed(0, 1, true);
    EXPECT_TRUE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
    static bool s_bCharging;
    s_bCharging = true;
    PlayerActionNeighbours.IsKickBarCharging = [](int32_t t, int32_t p) { return s_bCharging && t == 0 && p == 1; };
    EXPECT_FALSE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
    MultiHumanControl.SetIsControlled(0, 1, false);
    EXPECT_FALSE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
    s_bCharging = false;
    EXPECT_TRUE(CReceive::IsSuitableToDo(0, 1, CReceive::eVariant_Chest));
    // Nobody receives the ball at his own feet or in the middle of an action.
    GiveBall(0, 1);
    EXPECT_FALSE(CReceive::Start(0, 1, CReceive::eVariant_Chest));
}

// At the contact frame the receive takes the ball from whoever had it at his
// feet when it lies nearer than 115 to the contact point; at 115 it leaves it
// alone. A ball in a keeper's hands is not received: he keeps it, holding.
TEST_F(ReceiveDribbleTest, AReceiveTakesTheBallAtItsContactFrameOnlyWithin115) {
    struct SCase {
        const char* szHolder;
        bool bKeeperHolds;
        float fMiss;
        bool bTaken;
    };
    const SCase cases[] = {
        {"at a player's feet", false, 114.9f, true},
        {"at a player's feet", false, 115.0f, false},
        {"in the keeper's hands", true, 0.0f, false},
    };
    for (const SCase& c : cases) {
        for (const int32_t variant : {CReceive::eVariant_Chest, CReceive::eVariant_Head}) {
            SCOPED_TRACE(std::string(c.szHolder) + ", variant " + std::to_string(variant) + " missing by " +
                         std::to_string(c.fMiss));
            SetUp();
            // Inactive and in an action: his body stands still and does not
            // carry the ball meanwhile.
            const int32_t holder = c.bKeeperHolds ? 0 : 3;
            ClipsScene::Place(1, holder, {0.0f, -2000.0f, 0.0f});
            if (c.bKeeperHolds) {
                KeeperInHands::PutBallInHands(1);
                BallMeetsReceive(variant, 0.0f);
                EXPECT_FALSE(CReceive::IsSuitableToDo(0, 1, variant)) << "not a ball to receive";
            } else {
                GiveBall(1, holder);
            }
            PlayerAnim.SetState_DoingAction(1, holder);
            ASSERT_TRUE(CReceive::Start(0, 1, variant));
            const int32_t row = CReceive::DetermineAnimType(variant);
            bool met = false;
            for (int32_t frame = 0; frame < 60 && !met; ++frame) {
                PlayerAnim.Update();
                met = PlayerAnim.IsAtBallContactFrame(0, 1);
                if (met) {
                    ASSERT_EQ(PlayerAnim.CurrentAnimType(0, 1), row);
                    QvVec3 h;
                    ASSERT_TRUE(PlayerAnim.Inst(0, 1).AnimInst->GetAuxiliaryWorldPos(h, 0));
                    Ball.SetPos(h + QvVec3{0.0f, 0.0f, c.fMiss});
                }
                PlayerAction.Update();
            }
            ASSERT_TRUE(met);
            EXPECT_EQ(PlayerAction.IsPlayerWithBall(0, 1), c.bTaken);
            EXPECT_EQ(PlayerAction.IsPlayerWithBall(1, holder), !c.bTaken);
            EXPECT_EQ(PlayerAction.IsPlayerHoldingBall(1, 0), c.bKeeperHolds);
            EXPECT_EQ(PlayerAction.m_iActionPlayer, c.bTaken ? 1 : holder);
            EXPECT_EQ(PlayerAction.m_iPlayerBeforeKeeper, c.bTaken ? 1 : -1);
            EXPECT_TRUE(Ball.IsAnimated());
        }
    }
}

// Radius 40 for a computer player while the ball rolls faster than 0.5, 50
// at 0.5 or slower and for a human always; the circle is centred half a
// radius ahead and its edge is outside.
TEST_F(ReceiveDribbleTest, TheStickyBallRadiusAndItsEdge) {
    struct SCase {
        bool bHuman;
        float fBallSpeed, fRadius, fBallY;
        bool bWithin;
    };
    const SCase cases[] = {
        {false, 0.6f, 40.0f, -59.9f, true}, {false, 0.6f, 40.0f, -60.0f, false}, {false, 0.6f, 40.0f, 19.9f, true},
        {false, 0.5f, 50.0f, -60.0f, true}, {false, 0.5f, 50.0f, -75.0f, false}, {false, 0.0f, 50.0f, 24.9f, true},
        {true, 0.6f, 50.0f, -74.9f, true},  {true, 0.6f, 50.0f, -75.0f, false},  {true, 30.0f, 50.0f, -70.0f, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.bHuman ? "human" : "AI") + " at speed " + std::to_string(c.fBallSpeed) +
                     ", ball y " + std::to_string(c.fBallY));
        MultiHumanControl.SetIsControlled(0, 1, c.bHuman);
        Ball.m_fSpeed = c.fBallSpeed;
        Ball.SetPos({0.0f, c.fBallY, 24.0f});
        EXPECT_EQ(CDribble::GetStickyBallRadius(0, 1), c.fRadius);
        EXPECT_EQ(CDribble::IsBallWithinStickyBallRadiusOfPlayer(0, 1), c.bWithin);
    }
    EXPECT_EQ(CDribble::GetMaxStickyBallRadius(), 60.0f);
    EXPECT_EQ(CDribble::GetHumanStickyBallRadius(), 50.0f);
}

// The dribble starts only on a ball loose for 6 frames, kicked 6 frames ago
// or more, nobody's, no faster than 60, lower than 70, within the radius, for
// a player who is neither in an action nor barred after a foul, and only in
// play.
TEST_F(ReceiveDribbleTest, TheDribbleStartsOnlyWhenAllItsConditionsHold) {
    static int32_t s_iSinceKick;
    PlayerActionNeighbours.FramesSinceBallWasLastKicked = [] { return s_iSinceKick; };
    struct SCase {
        const char* szWhat;
        int32_t iLoose, iSinceKick;
        float fSpeed, fHeight;
        bool bOwned, bInAction, bFouled, bInPlay, bStarts;
    };
    const SCase cases[] = {
        {"all hold", 6, 6, 0.0f, 24.0f, false, false, false, true, true},
        {"loose 5 frames", 5, 6, 0.0f, 24.0f, false, false, false, true, false},
        {"kicked 5 frames ago", 6, 5, 0.0f, 24.0f, false, false, false, true, false},
        {"no kick count yet", 6, 0, 0.0f, 24.0f, false, false, false, true, false},
        {"speed 60", 6, 6, 60.0f, 24.0f, false, false, false, true, true},
        {"speed 60.01", 6, 6, 60.01f, 24.0f, false, false, false, true, false},
        {"69.9 high", 6, 6, 0.0f, 69.9f, false, false, false, true, true},
        {"70 high", 6, 6, 0.0f, 70.0f, false, false, false, true, false},
        {"someone has it", 6, 6, 0.0f, 24.0f, true, false, false, true, false},
        {"in an action", 6, 6, 0.0f, 24.0f, false, true, false, true, false},
        {"barred after a foul", 6, 6, 0.0f, 24.0f, false, false, true, true, false},
        {"corner being given", 6, 6, 0.0f, 24.0f, false, false, false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        PlayerActionNeighbours.FramesSinceBallWasLastKicked = [] { return s_iSinceKick; };
        s_iSinceKick = c.iSinceKick;
        BallPossession.m_iNumFramesBallCurrentlyLoose = c.iLoose;
        Ball.m_fSpeed = c.fSpeed;
        Ball.SetPos({0.0f, -40.0f, c.fHeight});
        if (c.bOwned) {
            Stand(1, 2, {0.0f, -2000.0f, 0.0f}, 0.0f);
            GiveBall(1, 2);
        }
        if (c.bInAction) PlayerAnim.SetState_DoingAction(0, 1);
        if (c.bFouled) Foul.RegisterFoul(0, 1);
        if (!c.bInPlay) GamePlayState.SetState(eGamePlay_Corner);
        EXPECT_EQ(CDribble::IsAbleToDo(0, 1), c.bStarts || !c.bInPlay);
        EXPECT_EQ(CDribble::Start(0, 1), c.bStarts);
        EXPECT_EQ(PlayerAction.IsPlayerWithBall(0, 1), c.bStarts);
        EXPECT_EQ(Ball.IsAnimated(), c.bStarts || c.bOwned);
    }
}

// The carry puts the ball 75 in front of the player with the ball at height
// 24, turned to his facing, and leaves its velocity; not while he is in an
// action, while a keeper holds it, or out of play.
TEST_F(ReceiveDribbleTest, TheCarryKeepsTheBall75InFrontOnTheGround) {
    struct SCase {
        const char* szWhat;
        bool bInAction, bHolding, bInPlay, bCarried;
    };
    const SCase cases[] = {
        {"running", false, false, true, true},
        {"in an action", true, false, true, false},
        {"in a keeper's hands", false, true, true, false},
        {"out of play", false, false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        const float facing = 1.0f;
        Stand(0, 1, {300.0f, -200.0f, 0.0f}, facing);
        PlayerAnim.RunToTargetPos(0, 1, {3000.0f, -2000.0f, 0.0f});
        GiveBall(0, 1);
        PlayerAnim.Update(); // the body's world transform
        const QvVec3 away = {5000.0f, 5000.0f, 300.0f};
        Ball.SetPos(away);
        Ball.m_vVel = {1.0f, 2.0f, 3.0f};
        if (c.bInAction) PlayerAnim.SetState_DoingAction(0, 1);
        PlayerAction.m_bIsAnyPlayerHoldingBall = c.bHolding;
        if (!c.bInPlay) GamePlayState.SetState(eGamePlay_ThrowIn);
        CDribble::UpdateCarry();
        EXPECT_EQ(Ball.m_vVel, (QvVec3{1.0f, 2.0f, 3.0f}));
        if (!c.bCarried) {
            EXPECT_EQ(Ball.GetPos(), away);
            continue;
        }
        const QvVec3 me = PlayerAnim.Pos(0, 1);
        const float a = PlayerAnim.Inst(0, 1).CurrentFacingAngle;
        EXPECT_NEAR(Ball.GetPos().x, me.x + 75.0f * QvSin(a), 1e-3f);
        EXPECT_NEAR(Ball.GetPos().y, me.y - 75.0f * QvCos(a), 1e-3f);
        EXPECT_EQ(Ball.GetPos().z, 24.0f);
        QvQuat q;
        QvQuatRotationAxis(q, QvVec3{0.0f, 0.0f, 1.0f}, a);
        EXPECT_EQ(BallAnim.m_pAnimInst->m_qRot.z, q.z);
        EXPECT_EQ(BallAnim.m_pAnimInst->m_qRot.w, q.w);
    }
}

} // namespace
