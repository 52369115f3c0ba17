// The keeper actions on the generated clips: the reach of the catch, the
// dives' landing and the reaching dive, the parry, the save choices' gates,
// orders and draws, the get-ups, the pick-up and the four distributions, and
// the dive's state in the record.
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "KeeperScene.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "PlayerRecords/PlayerStats.h"
#include "KeeperAction/Catch.h"
#include "KeeperAction/Distribution.h"
#include "KeeperAction/GetUp.h"
#include "KeeperAction/KeeperSaves.h"
#include "KeeperAction/Parry.h"
#include "KeeperAction/PickUp.h"
#include "Game/Game/Game.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"

namespace {

using KeeperActionTest = KeeperScene;

struct SDiveVariant {
    int32_t isLong, height, side;
};
// The AI's dive order.
const SDiveVariant c_aDives[] = {
    {0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {0, 0, 2}, {0, 1, 2}, {0, 2, 2},
    {1, 0, 2}, {1, 1, 2}, {1, 2, 2}, {0, 0, 3}, {0, 2, 3}, {1, 0, 3}, {1, 1, 3}, {1, 2, 3}, {1, 3, 3},
    {0, 0, 4}, {0, 2, 4}, {1, 0, 4}, {1, 1, 4}, {1, 2, 4}, {1, 3, 4}, {0, 3, 0},
};

int CountDivesLandingInside(const SDiveVariant* first, const SDiveVariant* last) {
    int n = 0;
    for (const SDiveVariant* v = first; v != last; ++v)
        n += Pitch.IsInPenaltyArea(0, CDive::LandingPos(0, v->isLong, v->height, v->side)) ? 1 : 0;
    return n;
}

float Length(const QvVec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// The human keeper's height categories, at their upper bounds and just
// above them.
TEST(KeeperHeightCategoryTest, EachCategoryIncludesItsUpperHeight) {
    struct SCase {
        float fZ;
        int32_t iCatch, iDive, iParry;
    };
    const SCase cases[] = {
        {0.0f, 0, 0, 0},      {25.0f, 0, 0, 0},     {25.01f, 1, 1, 1},   {100.0f, 1, 1, 1},
        {100.01f, 1, 1, 2},   {120.0f, 1, 1, 2},    {120.01f, 2, 1, 2},  {150.0f, 2, 1, 2},
        {150.01f, 2, 1, 3},   {200.0f, 2, 1, 3},    {200.01f, 3, 2, 3},  {900.0f, 3, 2, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fZ);
        EXPECT_EQ(CCatch::GetHeightCategory(c.fZ), c.iCatch);
        EXPECT_EQ(CDive::GetHeightCategory(c.fZ), c.iDive);
        EXPECT_EQ(CParry::GetHeightCategory(c.fZ), c.iParry);
    }
    EXPECT_FALSE(CDive::IsLongDive(149.99f));
    EXPECT_TRUE(CDive::IsLongDive(150.0f));
}

// The variant tables' rows, with their irregular corners: the side dives
// high at any other height, the short 45-degree dives high at any height but
// 0, the long ones forward at another height, every other side forward.
TEST(KeeperVariantTest, VariantsMapToTheirRows) {
    struct SDive {
        int32_t isLong, height, side, row;
    };
    const SDive dives[] = {
        {0, 0, 1, 109}, {0, 1, 1, 112}, {0, 2, 1, 115}, {0, 3, 1, 115}, {1, 0, 1, 110}, {1, 2, 1, 116},
        {1, 3, 1, 116}, {0, 0, 2, 118}, {0, 5, 2, 124}, {1, 1, 2, 122}, {1, 3, 2, 125}, {0, 0, 3, 105},
        {0, 1, 3, 107}, {0, 2, 3, 107}, {1, 0, 3, 111}, {1, 1, 3, 114}, {1, 2, 3, 117}, {1, 3, 3, 103},
        {0, 0, 4, 106}, {0, 3, 4, 108}, {1, 0, 4, 120}, {1, 2, 4, 126}, {1, 3, 4, 104}, {0, 0, 0, 102},
        {1, 2, 0, 102}, {0, 3, 0, 102}, {1, 1, 7, 102},
    };
    for (const SDive& d : dives) {
        SCOPED_TRACE(std::to_string(d.isLong) + "," + std::to_string(d.height) + "," + std::to_string(d.side));
        EXPECT_EQ(CDive::DetermineAnimType(d.isLong, d.height, d.side), d.row);
    }
    const int32_t catches[4][3] = {{96, 96, 96}, {97, 97, 97}, {98, 100, 101}, {99, 99, 99}};
    const int32_t parries[5][4] = {{94, 94, 94, 95}, {86, 88, 90, 90}, {87, 89, 91, 91}, {92, 92, 92, 92}, {93, 93, 93, 93}};
    for (int32_t h = 0; h < 4; ++h)
        for (int32_t side = 0; side < 3; ++side) EXPECT_EQ(CCatch::DetermineAnimType(h, side), catches[h][side]);
    for (int32_t side = 0; side < 5; ++side)
        for (int32_t kind = 0; kind < 4; ++kind) EXPECT_EQ(CParry::DetermineAnimType(kind, side), parries[side][kind]);
    // Outside the tables: no row, and the assertion.
    int asserts = 0;
    SetGameAssertSink([](const char*, void* n) { ++*static_cast<int*>(n); }, &asserts);
    EXPECT_EQ(CCatch::DetermineAnimType(4, 0), -1);
    EXPECT_EQ(CParry::DetermineAnimType(0, 5), -1);
    SetGameAssertSink(nullptr, nullptr);
    EXPECT_EQ(asserts, 2);
}

// The catch meets a ball within 80 beyond the reach margin: 40 for a
// straight ball, 100 for a curving one; in the flight test and at the
// contact frame alike.
TEST_F(KeeperActionTest, TheCatchReaches120StraightAnd180Curving) {
    struct SCase {
        bool bCurving;
        float fDistance;
        bool bReaches;
    };
    const SCase cases[] = {{false, 119.5f, true}, {false, 120.5f, false}, {true, 179.5f, true}, {true, 180.5f, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.fDistance));
        SetUp();
        QvVec3 contact;
        CCatch::ContactWorldPos(contact, 0, CCatch::eHeight_Medium, CCatch::eSide_Forward);
        BallWillBeAt(contact + QvVec3{0.0f, c.fDistance, 0.0f});
        Ball.m_fCurve = c.bCurving ? 0.01f : 0.0f;
        EXPECT_EQ(CCatch::IsSuitableToDo(0, CCatch::eHeight_Medium, CCatch::eSide_Forward), c.bReaches);

        AtContactOf(97);
        BallWillBeAt(HandsNow() + QvVec3{0.0f, 0.0f, c.fDistance});
        Ball.m_fCurve = c.bCurving ? 0.01f : 0.0f;
        CCatch::Update(0);
        EXPECT_EQ(PlayerAction.IsPlayerHoldingBall(0, 0), c.bReaches);
        EXPECT_EQ(Ball.IsAnimated(), c.bReaches);
        if (c.bReaches) {
            EXPECT_EQ(PlayerAction.m_iActionPlayer, 0);
            EXPECT_EQ(PlayerAction.m_iPlayerBeforeKeeperTeam, 0);
            EXPECT_EQ(PlayerAction.m_iPlayerBeforeKeeper, 0);
        }
    }
}

// A dive whose landing lies outside the keeper's penalty area is never
// suitable, however well it meets the ball; one landing inside is. Only the
// reaching dive may land outside, whatever the flag of diving for
// out-of-reach balls says (a match keeps it clear), and it shifts the drawn
// ball by (ball - hands) / T for T + 10 frames.
TEST_F(KeeperActionTest, NoDiveLandsOutsideThePenaltyAreaButTheReachingDive) {
    // Near the area's side edge, facing along it: the dives to one side land
    // outside, those to the other inside.
    const CPitch::SEnd& end = Pitch.End(0);
    const float edgeY = end.PenaltyAreaMaxPos.y - 60.0f;
    const QvVec3 spot = {KeeperSpot().x, edgeY, 0.0f};
    int outside = 0, inside = 0;
    for (const SDiveVariant& v : c_aDives) {
        SCOPED_TRACE(std::to_string(v.isLong) + "," + std::to_string(v.height) + "," + std::to_string(v.side));
        SetUp();
        KeeperAt(spot, 0.0f);
        QvVec3 contact, high;
        CDive::ContactWorldPos(contact, 0, v.isLong, v.height, v.side);
        CDive::ContactWorldPosOfPoint(high, 0, {0.0f, 0.0f, 200.0f}, v.isLong, v.height, v.side);
        BallWillBeAt(contact);
        const bool in = Pitch.IsInPenaltyArea(0, CDive::LandingPos(0, v.isLong, v.height, v.side));
        const bool reaching = v.isLong == 1 && v.height == 2 && (v.side == 1 || v.side == 2) &&
                              Length(high - contact) < CDive::c_fReachingReach;
        (in ? inside : outside) += 1;
        EXPECT_EQ(Dive.IsSuitableToDo(0, v.isLong, v.height, v.side), in || reaching);
    }
    EXPECT_GT(outside, 0);
    EXPECT_GT(inside, 0);

    for (const int32_t side : {CDive::eSide_Left, CDive::eSide_Right})
        for (const bool flag : {false, true}) {
            SCOPED_TRACE(std::to_string(side) + (flag ? " diving for out-of-reach balls" : ""));
            SetUp();
            KeeperAt(spot, 0.0f);
            Dive.m_bDiveForOutOfReachBalls = flag;
            QvVec3 high, hands;
            CDive::ContactWorldPosOfPoint(high, 0, {0.0f, 0.0f, 200.0f}, 1, 2, side);
            CDive::ContactWorldPos(hands, 0, 1, 2, side);
            BallWillBeAt(high + QvVec3{0.0f, 0.0f, 100.0f});
            ASSERT_GE(Length(Ball.GetFuturePos(0) - hands), CDive::c_fReach) << "no plain dive meets it";
            const uint32_t seed = RndSeed;
            EXPECT_TRUE(Dive.IsSuitableToDo(0, 1, 2, side));
            EXPECT_EQ(Draws(seed), 0) << "the reaching dive draws no jitter";
            const int32_t t = CDive::TimeToContact(0, 1, 2, side);
            ASSERT_GT(t, 0);
            const QvVec3 ball = Ball.GetFuturePos(t);
            EXPECT_NEAR(BallAnim.m_vOffsetDelta.x, (ball.x - hands.x) / (float)t, 1e-3f);
            EXPECT_NEAR(BallAnim.m_vOffsetDelta.z, (ball.z - hands.z) / (float)t, 1e-3f);
            EXPECT_EQ(Dive.m_iBallOffsetFramesLeft, t + 10);
            // Beyond 112.5 from the point 200 above the clip's root: no reach.
            BallAnim.ClearOffsets();
            BallWillBeAt(high + QvVec3{0.0f, 0.0f, 113.0f});
            Dive.m_iBallOffsetFramesLeft = 0;
            EXPECT_FALSE(Dive.TryReachingDive(0, 1, 2, side));
            EXPECT_EQ(Dive.m_iBallOffsetFramesLeft, 0);
            // Only the long high side dives reach.
            BallWillBeAt(high);
            EXPECT_FALSE(Dive.TryReachingDive(0, 1, 1, side));
            EXPECT_FALSE(Dive.TryReachingDive(0, 0, 2, side));
        }
}

// A clip that meets the ball at once (T = 0) spreads the reaching dive's
// shift over one frame instead of dividing by zero.
TEST_F(KeeperActionTest, AReachingDiveWithContactTimeZeroShiftsTheBallInOneFrame) {
    GameRules.GS = 1.0e6f;
    ASSERT_EQ(CDive::TimeToContact(0, 1, 2, 1), 0);
    QvVec3 high, hands;
    CDive::ContactWorldPosOfPoint(high, 0, {0.0f, 0.0f, 200.0f}, 1, 2, 1);
    CDive::ContactWorldPos(hands, 0, 1, 2, 1);
    BallWillBeAt(high);
    ASSERT_TRUE(Dive.TryReachingDive(0, 1, 2, 1));
    EXPECT_TRUE(std::isfinite(BallAnim.m_vOffsetDelta.x) && std::isfinite(BallAnim.m_vOffsetDelta.y) &&
                std::isfinite(BallAnim.m_vOffsetDelta.z));
    EXPECT_FLOAT_EQ(BallAnim.m_vOffsetDelta.x, high.x - hands.x);
    EXPECT_FLOAT_EQ(BallAnim.m_vOffsetDelta.z, high.z - hands.z);
    EXPECT_EQ(Dive.m_iBallOffsetFramesLeft, 10);
}

// At its contact frame the parry sends a ball within reach back along the
// pitch at half speed, credits the outfield player who played it last, tells
// the blackboard, and leaves the ball free; a ball beyond reach flies on.
TEST_F(KeeperActionTest, TheParryReversesTheBallAlongThePitchAtHalfSpeed) {
    for (const bool reaches : {true, false}) {
        SCOPED_TRACE(reaches);
        SetUp();
        AtContactOf(88);
        BallWillBeAt(HandsNow() + QvVec3{0.0f, 0.0f, reaches ? 90.0f : 96.0f}); // 40 + 55
        Ball.m_vVel = {20.0f, 5.0f, 3.0f};
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.SetActionPlayer(3);
        CParry::Update(0);
        if (reaches) {
            EXPECT_EQ(Ball.m_vVel, (QvVec3{-10.0f, 2.5f, 1.5f}));
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
            EXPECT_EQ(PlayerAction.m_iActionPlayer, 0);
            EXPECT_EQ(PlayerAction.m_iPlayerBeforeKeeperTeam, 1);
            EXPECT_EQ(PlayerAction.m_iPlayerBeforeKeeper, 3);
        } else {
            EXPECT_EQ(Ball.m_vVel, (QvVec3{20.0f, 5.0f, 3.0f}));
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
        }
        EXPECT_EQ(g_KeeperCalls.iTouches, reaches ? 1 : 0);
        EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
        EXPECT_FALSE(Ball.IsAnimated());
    }
}

// A shot (or a header at goal) of the other team that the keeper catches,
// dives onto or parries counts as a shot he saved; a pass, his own team's
// shot or a loose ball does not. The blackboard's own touch counts the parry.
TEST_F(KeeperActionTest, AShotOfTheOtherTeamStoppedCountsAsSaved) {
    struct SCase {
        const char* szWhat;
        int32_t iKickTeam, iKickType, iRow, iSaved;
    };
    const SCase cases[] = {
        {"a shot caught", 1, CKickBall::eKick_Shot, 97, 1},
        {"a header at goal dived onto", 1, CKickBall::eKick_HeaderAtGoal, 102, 1},
        {"a shot parried", 1, CKickBall::eKick_Shot, 88, 1},
        {"a pass caught", 1, CKickBall::eKick_Ground, 97, 0},
        {"his team's shot parried", 0, CKickBall::eKick_Shot, 88, 0},
        {"a loose ball caught", -1, -1, 97, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        FillKeeperActionSeams(); // the blackboard's touch, as the match has it
        PlayerStats.Reset(true);
        CBlackboard& board = CBlackboard::GetInstance();
        board.Reset();
        if (c.iKickTeam >= 0)
            board.SetKickStarted(c.iKickTeam, 3, -1, Pitch.GetGoalCentre(0), c.iKickType, 40);
        AtContactOf(c.iRow);
        BallWillBeAt(HandsNow());
        CCatch::Update(0);
        Dive.Update(0);
        CParry::Update(0);
        EXPECT_EQ(PlayerAction.m_iActionPlayer, 0) << "the keeper met it";
        EXPECT_EQ(PlayerStats.GetShotsSaved(0, 0), c.iSaved);
        EXPECT_EQ(PlayerStats.GetShotsSaved(1, 0), 0);
        EXPECT_EQ(PlayerStats.GetShotsSaved(c.iKickTeam < 0 ? 1 : c.iKickTeam, 3), 0);
    }
    CBlackboard::GetInstance().Reset();
    PlayerStats.Reset(true);
}

// A save is tried only in play, by a keeper free and not in an action, at a
// loose ball on the pitch faster than his walk and no faster than 77; a
// refused choice starts nothing and draws nothing. The ball slower than his
// walk is his to pick up.
TEST_F(KeeperActionTest, SavesAreTriedOnlyAtALooseBallBetweenWalkingSpeedAnd77) {
    const float walk = PlayerAnim.AverageWalkSpeed(0, 0, false);
    ASSERT_GT(walk, 0.0f);
    struct SCase {
        const char* szWhat;
        std::function<void()> Arrange;
        bool bSaves;
    };
    const SCase cases[] = {
        {"a shot", [] {}, true},
        {"at 77", [] { Ball.m_fSpeed = 77.0f; }, true},
        {"a cannon ball", [] { Ball.m_fSpeed = 77.01f; }, false},
        {"just faster than his walk", [walk] { Ball.m_fSpeed = walk + 0.01f; }, true},
        {"at his walking speed", [walk] { Ball.m_fSpeed = walk; }, false},
        {"a restart", [] { GamePlayState.SetState(eGamePlay_TakingGoalKick); }, false},
        {"an animated ball", [] { Ball.SetAnimated(true); }, false},
        {"the keeper in an action", [] { PlayClip(0, 0, 97); }, false},
        {"the keeper with the ball", [] { KeeperHolds(); }, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        QvVec3 contact;
        CCatch::ContactWorldPos(contact, 0, CCatch::eHeight_VeryHigh, CCatch::eSide_Forward);
        BallWillBeAt(contact);
        c.Arrange();
        const bool wasInAction = InAction();
        EXPECT_EQ(CanAttemptSave(0), c.bSaves && !PlayerAction.IsPlayerWithBall(0, 0));
        const uint32_t seed = RndSeed;
        const bool saved = ChooseKeeperSave(0);
        if (PlayerAction.IsPlayerWithBall(0, 0)) {
            // CanAttemptSave lets him try; the catch itself refuses.
            EXPECT_FALSE(saved);
            continue;
        }
        EXPECT_EQ(saved, c.bSaves);
        EXPECT_EQ(InAction(), c.bSaves || wasInAction);
        if (!c.bSaves) {
            EXPECT_EQ(Draws(seed), 0);
        }
        // The first catch of the order suits: one jitter draw.
        if (c.bSaves) {
            EXPECT_EQ(Draws(seed), 1);
            EXPECT_EQ(QueuedRow(), 99);
        }
    }
    // The slow ball rolls to his feet: the pick-up takes it into his hands.
    SetUp();
    BallWillBeAt(PlayerAnim.Pos(0, 0), walk * 0.5f);
    EXPECT_FALSE(ChooseKeeperSave(0));
    PlayerAction.SetPlayerControllingBall(0, 0);
    EXPECT_TRUE(CPickUp::Start(0));
    EXPECT_TRUE(PlayerAction.IsPlayerHoldingBall(0, 0));
}

// The AI choices test every catch, then every dive landing inside the area,
// each with one jitter draw; the save then draws the parry chance once, even
// at chance 0, and tries the six parries only when the chance allows.
TEST_F(KeeperActionTest, ChoicesDrawOneJitterPerTestAndTheParryChanceOnce) {
    const int insideDives = CountDivesLandingInside(std::begin(c_aDives), std::end(c_aDives));
    struct SCase {
        const char* szWhat;
        bool bSave;
        float fParryChance;
        int iDraws;
    };
    const SCase cases[] = {
        {"catch or dive", false, 0.0f, 6 + insideDives},
        {"save, parry chance 0", true, 0.0f, 6 + insideDives + 1},
        {"save, parry chance 1", true, 1.0f, 6 + insideDives + 1 + 6},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        SetParryChance(c.fParryChance);
        // Far up the pitch: nothing meets it.
        BallWillBeAt({0.0f, 0.0f, 24.0f});
        Dive.m_bDiveForOutOfReachBalls = true;
        const uint32_t seed = RndSeed;
        EXPECT_FALSE(c.bSave ? ChooseKeeperSave(0) : ChooseKeeperCatchOrDive(0));
        EXPECT_EQ(Draws(seed), c.iDraws);
        EXPECT_FALSE(InAction());
        EXPECT_FALSE(Dive.m_bDiveForOutOfReachBalls) << "every choice clears it";
    }
}

// A ball high to his side that no catch, short dive or low long dive meets:
// the AI save choices, as a match calls them, reach for it with the long high
// dive to that side.
TEST_F(KeeperActionTest, TheSaveChoicesReachForAHighBallWithTheLongHighDive) {
    for (const bool save : {true, false})
        for (const int32_t side : {CDive::eSide_Left, CDive::eSide_Right}) {
            SCOPED_TRACE(std::to_string(side) + (save ? " save" : " catch or dive"));
            SetUp();
            QvVec3 high;
            CDive::ContactWorldPosOfPoint(high, 0, {0.0f, 0.0f, 200.0f}, 1, 2, side);
            BallWillBeAt(high + QvVec3{0.0f, 0.0f, 100.0f});
            EXPECT_TRUE(save ? ChooseKeeperSave(0) : ChooseKeeperCatchOrDive(0));
            EXPECT_EQ(QueuedRow(), CDive::DetermineAnimType(1, 2, side));
            EXPECT_EQ(Dive.m_iBallOffsetFramesLeft, CDive::TimeToContact(0, 1, 2, side) + 10);
            EXPECT_FALSE(Dive.m_bDiveForOutOfReachBalls);
        }
}

// The human choices: five catches, the thirteen dives of his side, then the
// two chance-gated parry lists and the last 45-degree parry, each chance
// drawn once; the right one mirrors the sides.
TEST_F(KeeperActionTest, HumanChoicesSearchTheirSideAndDrawThreeChances) {
    // Top level: save chance B 0 (no draw is exactly 0 here), parry and save
    // chance A 1.
    const SDiveVariant left[] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {0, 0, 3},
                                 {0, 2, 3}, {1, 0, 3}, {1, 1, 3}, {1, 2, 3}, {1, 3, 3}, {0, 3, 0}};
    SDiveVariant right[13];
    for (int i = 0; i < 13; ++i) {
        right[i] = left[i];
        right[i].side = left[i].side == 1 ? 2 : left[i].side == 3 ? 4 : left[i].side;
    }
    for (const bool toRight : {false, true}) {
        SCOPED_TRACE(toRight);
        SetUp();
        BallWillBeAt({0.0f, 0.0f, 24.0f});
        const int dives = toRight ? CountDivesLandingInside(right, right + 13) : CountDivesLandingInside(left, left + 13);
        const uint32_t seed = RndSeed;
        EXPECT_FALSE(toRight ? ChooseHumanKeeperSaveRight(0) : ChooseHumanKeeperSaveLeft(0));
        EXPECT_EQ(Draws(seed), 5 + dives + 1 + 1 + 3 + 1 + 1);
    }
}

// The emergency dive goes long to the side of a ball due within 16 frames
// between R - 75 and 2R away (R the long low left dive's reach), low below
// 100 and high above; nearer, farther, later or in the past it does nothing.
TEST_F(KeeperActionTest, TheEmergencyLongDiveGoesToTheBallsSide) {
    QvVec3 contact;
    CDive::ContactWorldPos(contact, 0, 1, CDive::eHeight_Low, CDive::eSide_Left);
    const QvVec3 keeper = PlayerAnim.Pos(0, 0);
    QvVec3 toLeft = contact - keeper;
    toLeft.z = 0.0f;
    const float reach = Length(toLeft);
    ASSERT_GT(reach, 75.0f);
    toLeft = toLeft * (1.0f / reach);
    struct SCase {
        const char* szWhat;
        float fDistance, fSide, fHeight;
        int32_t iFrames, iRow; // -1: no dive
    };
    const SCase cases[] = {
        {"left, low", 1.0f, 1.0f, 24.0f, 10, 110},      {"right, low", 1.0f, -1.0f, 24.0f, 10, 119},
        {"left, high", 1.5f, 1.0f, 150.0f, 15, 116},    {"right, high", 1.9f, -1.0f, 120.0f, 0, 125},
        {"too near", 0.0f, 1.0f, 24.0f, 10, -1},        {"too far", 2.1f, 1.0f, 24.0f, 10, -1},
        {"too late", 1.0f, 1.0f, 24.0f, 16, -1},        {"in the past", 1.0f, 1.0f, 24.0f, -1, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        // "too near" lies R - 80 out.
        const float d = c.fDistance > 0.0f ? c.fDistance * reach : reach - 80.0f;
        QvVec3 at = keeper + toLeft * (d * c.fSide);
        at.z = c.fHeight;
        BallWillBeAt(at);
        const uint32_t seed = RndSeed;
        EXPECT_EQ(TryEmergencyLongDive(0, c.iFrames), c.iRow >= 0);
        EXPECT_EQ(Draws(seed), 0);
        if (c.iRow >= 0) {
            EXPECT_EQ(QueuedRow(), c.iRow);
        } else {
            EXPECT_FALSE(InAction());
        }
    }
    // A keeper already in an action has not dived.
    SetUp();
    PlayClip(0, 0, 97);
    BallWillBeAt(keeper + toLeft * reach);
    EXPECT_FALSE(TryEmergencyLongDive(0, 10));
}

// After a dive the get-up follows with the dive's direction, holding the
// ball (rows 132-136, the ball kept animated) or without it (127-131); after
// the 45-degree high parries the 90-degree get-ups; never during an action.
TEST_F(KeeperActionTest, GetUpsFollowDivesAndHighParries) {
    struct SCase {
        int32_t iRow, iDirection;
    };
    const SCase cases[] = {
        {102, 0}, {103, 1}, {104, 2}, {105, 1}, {106, 2}, {107, 1}, {108, 2}, {109, 3}, {110, 3},
        {111, 1}, {112, 3}, {113, 3}, {114, 1}, {115, 3}, {116, 3}, {117, 1}, {118, 4}, {119, 4},
        {120, 2}, {121, 4}, {122, 4}, {123, 2}, {124, 4}, {125, 4}, {126, 2},
    };
    for (const SCase& c : cases)
        for (const bool holding : {true, false}) {
            SCOPED_TRACE(std::to_string(c.iRow) + (holding ? " holding" : ""));
            SetUp();
            PlayClip(0, 0, c.iRow);
            PlayerAnim.Inst(0, 0).AnimInst->m_pNextType = nullptr;
            if (holding) KeeperHolds();
            CDive::CheckGetUp(0);
            EXPECT_EQ(QueuedRow(), c.iRow) << "refused during the dive";
            PlayerAnim.Inst(0, 0).State = CPlayerAnim::eState_TargetPosReached;
            if (holding) Ball.SetAnimated(false);
            CDive::CheckGetUp(0);
            EXPECT_TRUE(InAction());
            EXPECT_EQ(QueuedRow(), (holding ? 132 : 127) + c.iDirection);
            EXPECT_EQ(Ball.IsAnimated(), holding);
        }
    for (const int32_t row : {92, 93, 94, 88}) {
        SCOPED_TRACE(row);
        SetUp();
        PlayClip(0, 0, row);
        PlayerAnim.Inst(0, 0).AnimInst->m_pNextType = nullptr;
        PlayerAnim.Inst(0, 0).State = CPlayerAnim::eState_TargetPosReached;
        CParry::CheckGetUp(0);
        EXPECT_EQ(QueuedRow(), row == 92 ? 130 : row == 93 ? 131 : row);
    }
}

// A dive that catches the ball, played through: the keeper holds it from the
// contact frame, and when the dive ends he gets up with it (row 135 after
// the long low left dive), the ball animated all along.
TEST_F(KeeperActionTest, ACaughtDiveGetsUpHoldingTheBall) {
    ASSERT_TRUE(CDive::Start(0, 1, CDive::eHeight_Low, CDive::eSide_Left));
    bool caught = false, gotUp = false;
    for (int frame = 0; frame < 200 && !gotUp; ++frame) {
        PlayerAnim.Update();
        PlayerAnim.UpdateAnimatedBall();
        // Until the catch the ball waits at his hands.
        if (!caught) BallWillBeAt(HandsNow());
        PlayerAction.UpdateKeeperActions();
        caught = caught || PlayerAction.IsPlayerHoldingBall(0, 0);
        if (caught) {
            EXPECT_TRUE(Ball.IsAnimated()) << frame;
        }
        const int32_t row = PlayerAnim.CurrentAnimType(0, 0);
        if (row >= 127 && row <= 136) {
            gotUp = true;
            EXPECT_EQ(row, 135);
        }
    }
    EXPECT_TRUE(caught);
    EXPECT_TRUE(gotUp);
    EXPECT_TRUE(PlayerAction.IsPlayerHoldingBall(0, 0));
}

// The distributions keep to their maxima without kick power: asked at 60 the
// overarm throw and drop kick leave at 50, the roll-out and the long overarm
// throw at 40; slower requests stand. At the release nobody has the ball,
// nobody holds it, the ball flies free and the keeper is the last kicker and
// still the action player.
TEST_F(KeeperActionTest, DistributionsLeaveAtTheirMaximaAndFreeTheBall) {
    struct SCase {
        const char* szWhat;
        bool (*Kick)(int32_t, const QvVec3&, float, float);
        int32_t iRow;
        float fAsked, fLeaves;
    };
    const SCase cases[] = {
        {"roll-out", &CRollOut::KickTowardsPos, 138, 60.0f, 40.0f},
        {"overarm throw", &COverarmThrow::KickTowardsPos, 139, 60.0f, 50.0f},
        {"long overarm throw", &CLongOverarmThrow::KickTowardsPos, 140, 60.0f, 40.0f},
        {"drop kick", &CDropKick::KickTowardsPos, 141, 60.0f, 50.0f},
        {"slow drop kick", &CDropKick::KickTowardsPos, 141, 30.0f, 30.0f},
    };
    EXPECT_LT(CLongOverarmThrow::GetMaxSpeed(), COverarmThrow::GetMaxSpeed());
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        SetUp();
        PlayerAbilities.SetAllInGamePlayerValuesToBase();
        KeeperHolds();
        const QvVec3 target = {0.0f, 0.0f, 0.0f};
        ASSERT_TRUE(c.Kick(0, target, c.fAsked, 6.0f));
        EXPECT_FLOAT_EQ(PlayerAction.m_aKickParams[0][0].m_fSpeed, c.fLeaves);
        EXPECT_TRUE(InAction());
        EXPECT_EQ(QueuedRow(), c.iRow);
        int frame = 0;
        for (; frame < 100 && PlayerAction.m_iPlayerWithBall == 0; ++frame) KeeperStep();
        ASSERT_LT(frame, 100) << "never released";
        EXPECT_NEAR(std::sqrt(Ball.m_vVel.x * Ball.m_vVel.x + Ball.m_vVel.y * Ball.m_vVel.y), c.fLeaves, 1e-3f);
        EXPECT_FLOAT_EQ(Ball.m_vVel.z, 6.0f);
        EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
        EXPECT_FALSE(Ball.IsAnimated());
        EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
        EXPECT_EQ(PlayerAction.m_iActionPlayer, 0);
        ASSERT_EQ(g_KeeperCalls.LastKickers.size(), 1u);
        EXPECT_EQ(g_KeeperCalls.LastKickers[0], (std::pair<int32_t, int32_t>{0, 0}));
    }
}

// Without a stored kick the ball leaves with the clip's own velocity, its
// auxiliary point 1 turned by the keeper's facing.
TEST_F(KeeperActionTest, AReleaseWithoutAStoredKickUsesTheClipsVelocity) {
    KeeperHolds();
    const QvAnimType* type = PlayerAnim.GetAnimType(139);
    ASSERT_TRUE(type && type->m_iNumAuxKeys >= 2);
    PlayerAction.SetKickParams(0, 0, true, nullptr, 0.0f, 0.0f, 0.0f);
    COverarmThrow::Start(0);
    for (int frame = 0; frame < 100 && PlayerAction.m_iPlayerWithBall == 0; ++frame) KeeperStep();
    ASSERT_EQ(PlayerAction.m_iPlayerWithBall, -1);
    const QvVec3 aux = type->m_pAuxKeys[1].m_vPoint;
    EXPECT_NEAR(Length(Ball.m_vVel), Length(aux), 1e-3f);
    EXPECT_NEAR(Ball.m_vVel.z, aux.z, 1e-3f);
    QvVec3 facing = PlayerAnim.CurrentFacingDir(0, 0);
    // Model space faces -y: the clip's -y part goes along the facing.
    EXPECT_NEAR(Ball.m_vVel.x * facing.x + Ball.m_vVel.y * facing.y, -aux.y, 1e-3f);
}

// A distribution needs the ball in his hands and no action; the pick-up
// needs it at his feet and not yet in his hands.
TEST_F(KeeperActionTest, DistributionsAndThePickUpRefuseWithoutTheirBall) {
    struct SCase {
        const char* szWhat;
        std::function<void()> Arrange;
        bool bDistributes, bPicksUp;
    };
    const SCase cases[] = {
        {"holding", [] { KeeperHolds(); }, true, false},
        {"at his feet", [] { PlayerAction.SetPlayerControllingBall(0, 0); }, false, true},
        {"free ball", [] {}, false, false},
        {"the other keeper's", [] {
             PlayerAction.m_iTeamWithBall = 1;
             PlayerAction.SetPlayerWithBall(0);
             PlayerAction.m_bIsAnyPlayerHoldingBall = true;
         }, false, false},
        {"holding, in an action", [] {
             KeeperHolds();
             PlayerAnim.Inst(0, 0).State = CPlayerAnim::eState_DoingAction;
         }, false, false},
        {"at his feet, in an action", [] {
             PlayerAction.SetPlayerControllingBall(0, 0);
             PlayerAnim.Inst(0, 0).State = CPlayerAnim::eState_DoingAction;
         }, false, false},
    };
    bool (*const kicks[])(int32_t, const QvVec3&, float, float) = {
        &CRollOut::KickTowardsPos, &COverarmThrow::KickTowardsPos, &CLongOverarmThrow::KickTowardsPos,
        &CDropKick::KickTowardsPos};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szWhat);
        for (auto kick : kicks) {
            SetUp();
            c.Arrange();
            const bool wasInAction = InAction();
            EXPECT_EQ(kick(0, {0.0f, 0.0f, 0.0f}, 20.0f, 1.0f), c.bDistributes);
            EXPECT_EQ(PlayerAction.m_aKickParams[0][0].m_bIsPending, c.bDistributes);
            EXPECT_EQ(InAction(), c.bDistributes || wasInAction);
        }
        SetUp();
        c.Arrange();
        EXPECT_EQ(CPickUp::Start(0), c.bPicksUp);
        if (c.bPicksUp) {
            EXPECT_TRUE(PlayerAction.IsPlayerHoldingBall(0, 0)) << "holding from the start";
            EXPECT_EQ(PlayerAction.m_iPlayerBeforeKeeper, 0);
            EXPECT_EQ(QueuedRow(), CPickUp::c_iAnimType);
            EXPECT_FALSE(CPickUp::Start(0)) << "already holding";
        }
    }
}

// The dive's two members travel in the store and a difference is named.
TEST_F(KeeperActionTest, TheDivesStateRoundTripsThroughTheStore) {
    Dive.m_bDiveForOutOfReachBalls = true;
    Dive.m_iBallOffsetFramesLeft = 17;
    CRobustSnapshot store;
    store.Reset();
    WalkWrite(Dive, store);
    Dive.Reset();
    store.ResetReadPosition();
    WalkRead(Dive, store);
    EXPECT_TRUE(Dive.m_bDiveForOutOfReachBalls);
    EXPECT_EQ(Dive.m_iBallOffsetFramesLeft, 17);
    store.ResetReadPosition();
    EXPECT_TRUE(WalkCompare(Dive, store, ""));
    Dive.m_iBallOffsetFramesLeft = 16;
    store.ResetReadPosition();
    EXPECT_FALSE(WalkCompare(Dive, store, ""));
}

// A rollback in the middle of a reaching dive re-simulates it the same: the
// frames the drawn ball still moves travel in the state record.
TEST_F(KeeperActionTest, ARollbackDuringAReachingDiveReplaysTheSame) {
    QvVec3 high;
    CDive::ContactWorldPosOfPoint(high, 0, {0.0f, 0.0f, 200.0f}, 1, 2, CDive::eSide_Left);
    BallWillBeAt(high);
    Dive.m_bDiveForOutOfReachBalls = true;
    ASSERT_TRUE(Dive.IsSuitableToDo(0, 1, 2, CDive::eSide_Left));
    ASSERT_TRUE(CDive::Start(0, 1, 2, CDive::eSide_Left));
    const int32_t framesLeft = Dive.m_iBallOffsetFramesLeft;
    ASSERT_GT(framesLeft, 8);
    for (int i = 0; i < 4; ++i) KeeperStep();
    // The record's takers and restorers work in an entered match only.
    Game.SetGameEntered(true);
    auto record = std::make_unique<SSnapShot>();
    TakeSnapShot(*record);
    struct SFrame {
        int32_t iFramesLeft;
        QvVec3 vTotal, vKeeper;
        bool operator==(const SFrame&) const = default;
    };
    auto play = [] {
        std::vector<SFrame> frames;
        for (int i = 0; i < 30; ++i) {
            KeeperStep();
            frames.push_back({Dive.m_iBallOffsetFramesLeft, BallAnim.m_vTotalOffset, PlayerAnim.Pos(0, 0)});
        }
        return frames;
    };
    const std::vector<SFrame> first = play();
    // The dive's counter ran out within these frames and cleared the shift.
    EXPECT_LT(first.back().iFramesLeft, 1);
    Dive.m_iBallOffsetFramesLeft = -40;
    Dive.m_bDiveForOutOfReachBalls = false;
    ASSERT_TRUE(RestoreSnapShot(*record));
    EXPECT_TRUE(Dive.m_bDiveForOutOfReachBalls);
    EXPECT_EQ(Dive.m_iBallOffsetFramesLeft, framesLeft - 4);
    const std::vector<SFrame> second = play();
    Game.SetGameEntered(false);
    EXPECT_TRUE(first == second);
}

} // namespace
