// Headers and the bicycle kick on the generated clips, and the airborne
// carry: which variants a Header Skill allows, when the entries refuse, what
// the contact frame does with a near or a far ball, with or without a stored
// kick, and how a heading player is carried and recorded.
#include <string>
#include <vector>

#include "ActionScene.h"
#include "Game/Game/PowerUps/PowerUpServices.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/AirbornPlayer.h"
#include "Player/PlayerAction/BicycleKick.h"
#include "Player/PlayerAction/Header.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

namespace {

using S = CPlayerAnim;

struct SKicker {
    int32_t iCalls = 0, iTeam = -1, iPlayer = -1;
};
SKicker g_Kicker;
int32_t g_iCannonSounds = 0;

class HeaderTest : public ActionScene {
protected:
    void SetUp() override {
        ActionScene::SetUp();
        g_Kicker = {};
        g_iCannonSounds = 0;
        PlayerActionNeighbours.SetLastKicker = [](int32_t t, int32_t p) { g_Kicker = {g_Kicker.iCalls + 1, t, p}; };
        PlayerActionNeighbours.PlayCannonBallSound = [] { ++g_iCannonSounds; };
        AirbornPlayer.ResetToStartUp();
        Header.InitHeights();
    }

    static void SetHeaderSkill(float skill) {
        CPlayerAbilities::Values v = {};
        v[CPlayerAbilities::eAbility_HeaderSkill] = skill;
        PlayerAbilities.SetInGamePlayerValues(0, 1, v);
    }
    // A flying ball whose whole path passes the point, 600 away now.
    static void PathThrough(const QvVec3& point) {
        Ball.SetAnimated(false);
        Ball.SetPos(point + QvVec3{0.0f, -600.0f, 0.0f});
        for (QvVec3& e : Ball.m_FuturePath) e = point;
    }
    // Steps the clip to its contact frame, where the ball is put at the
    // contact point plus the offset before the action updates; false when no
    // contact frame came.
    // The player may be made inactive just before the action updates.
    static bool StepToContact(const QvVec3& offset, QvVec3& contact, bool activeAtContact = true) {
        for (int32_t frame = 0; frame < 60; ++frame) {
            PlayerAnim.Update();
            const bool met = PlayerAnim.IsAtBallContactFrame(0, 1);
            if (met) {
                if (!PlayerAnim.Inst(0, 1).AnimInst->GetAuxiliaryWorldPos(contact, 0)) return false;
                Ball.SetPos(contact + offset);
                Players[0][1].IsActive = activeAtContact;
            }
            PlayerAction.Update();
            if (met) return true;
        }
        return false;
    }
    static const CPlayerAction::SKickParams& Kick() { return PlayerAction.m_aKickParams[0][1]; }
};

// Variants 2, 3 and 4 need Header Skill 0.5, 0.7 and 0.9; the highest
// variant a player reaches sets the top of his heading band, the low header
// its bottom.
TEST_F(HeaderTest, TheHeaderSkillGatesTheHighVariantsAndTheHeadingBand) {
    struct SCase {
        float fSkill;
        int32_t iHighest;
    };
    const SCase cases[] = {{0.0f, 1}, {0.49f, 1}, {0.5f, 2}, {0.6f, 2}, {0.69f, 2}, {0.7f, 3}, {0.9f, 4}, {1.0f, 4}};
    for (const SCase& c : cases) {
        SCOPED_TRACE("skill " + std::to_string(c.fSkill));
        SetHeaderSkill(c.fSkill);
        EXPECT_EQ(CHeader::GetMaxHeightVariationForPlayer(0, 1), c.iHighest);
        EXPECT_EQ(CHeader::GetMaxHeightAbleToDo(0, 1), Header.m_afHeaderHeight[c.iHighest]);
        EXPECT_EQ(CHeader::GetMinHeightAbleToDo(0, 1), Header.m_afHeaderHeight[0]);
        for (int32_t v = 0; v < CHeader::eNumVariants; ++v) {
            SCOPED_TRACE("variant " + std::to_string(v));
            PathThrough(CHeader::ContactWorldPos(0, 1, v));
            EXPECT_EQ(CHeader::IsSuitableToDo(0, 1, v), v <= c.iHighest);
        }
    }
    // The heights: each variant's contact height + 100, higher variant by
    // variant, whoever stands where.
    ClipsScene::Place(0, 0, {1000.0f, -500.0f, 0.0f});
    PlayerAnim.SetFacingAngle(0, 0, 2.0f);
    for (int32_t v = 0; v < CHeader::eNumVariants; ++v) {
        QvVec3 local;
        ASSERT_TRUE(CPlayerAction::ContactLocalPoint(CHeader::DetermineAnimType(v), local));
        EXPECT_FLOAT_EQ(Header.m_afHeaderHeight[v], local.z + 100.0f);
        if (v > 0) {
            EXPECT_GT(Header.m_afHeaderHeight[v], Header.m_afHeaderHeight[v - 1]);
        }
    }
    EXPECT_EQ(iAsserts, 0);
    EXPECT_EQ(CHeader::DetermineAnimType(5), S::eAT_None);
    EXPECT_EQ(iAsserts, 1);
}

// The predicted ball meets the header's contact point, carried by the
// player's velocity, within 100; the bicycle kick's within 150.
TEST_F(HeaderTest, SuitabilityReachesAreStricterThanTheStrikes) {
    struct SCase {
        bool bBicycle;
        float fAbove;
        bool bSuitable;
    };
    const SCase cases[] = {
        {false, 99.9f, true},
        {false, 100.0f, false},
        {true, 149.9f, true},
        {true, 150.0f, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.bBicycle ? "bicycle kick " : "header ") + std::to_string(c.fAbove));
        const QvVec3 contact = c.bBicycle ? CBicycleKick::ContactWorldPos(0, 1) : CHeader::ContactWorldPos(0, 1, 0);
        PathThrough(contact + QvVec3{0.0f, 0.0f, c.fAbove});
        EXPECT_EQ(c.bBicycle ? CBicycleKick::IsSuitableToDo(0, 1) : CHeader::IsSuitableToDo(0, 1, 0), c.bSuitable);
    }
    // A running player meets the ball where he will be at the contact.
    const QvVec3 vel = {12.0f, -5.0f, 0.0f};
    PlayerAnim.Inst(0, 1).Vel() = vel;
    const int32_t t = CHeader::TimeToContact(0, 1, 0);
    ASSERT_GT(t, 0);
    ASSERT_LT(t, 99);
    const QvVec3 now = CHeader::ContactWorldPos(0, 1, 0);
    PathThrough(now);
    EXPECT_FALSE(CHeader::IsSuitableToDo(0, 1, 0));
    PathThrough(now + vel * (float)t);
    EXPECT_TRUE(CHeader::IsSuitableToDo(0, 1, 0));
    EXPECT_EQ(CBicycleKick::TimeToContact(0, 1), CPlayerAction::TimeToContact(S::eAT_BicycleKickShot));
}

// The entries start the lowest suitable header, or the bicycle kick, only in
// play with the ball flying, for a player who neither has it nor acts.
TEST_F(HeaderTest, TheEntriesRefuseAHeldBallARestartAndABusyPlayer) {
    struct SCase {
        const char* szWhat;
        bool bHeld, bMine, bBusy, bFar;
        int32_t iState;
        bool bStarts;
    };
    const SCase cases[] = {
        {"a flying ball in play", false, false, false, false, eGamePlay_InPlay, true},
        {"held at an opponent's feet", true, false, false, false, eGamePlay_InPlay, false},
        {"at his own feet", true, true, false, false, eGamePlay_InPlay, false},
        {"he is in an action", false, false, true, false, eGamePlay_InPlay, false},
        {"no variant meets the ball", false, false, false, true, eGamePlay_InPlay, false},
        {"a corner being given", false, false, false, false, eGamePlay_Corner, false},
        {"a throw-in being taken", false, false, false, false, eGamePlay_TakingThrowIn, false},
    };
    const QvVec3 target = {500.0f, -2000.0f, 0.0f};
    enum EEntry { eHead, eCannonBall, eBicycle };
    for (const EEntry entry : {eHead, eCannonBall, eBicycle})
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::to_string(entry) + ": " + c.szWhat);
            SetUp();
            SetHeaderSkill(1.0f);
            const QvVec3 contact = entry == eBicycle ? CBicycleKick::ContactWorldPos(0, 1)
                                                     : CHeader::ContactWorldPos(0, 1, CHeader::eVariant_Low);
            PathThrough(c.bFar ? contact + QvVec3{0.0f, 0.0f, 1000.0f} : contact);
            if (c.bHeld) {
                if (c.bMine) {
                    GiveBall(0, 1);
                } else {
                    Stand(1, 2, {0.0f, -2000.0f, 0.0f}, 0.0f);
                    GiveBall(1, 2);
                }
            }
            if (c.bBusy) PlayerAnim.SetState_DoingAction(0, 1);
            GamePlayState.SetState(c.iState);
            bool started = false;
            if (entry == eHead) started = PlayerAction.HeadTowardsPos(0, 1, target, 20.0f, 4.0f);
            if (entry == eCannonBall) started = PlayerAction.CannonBallHeadTowardsPos(0, 1, target);
            if (entry == eBicycle) started = PlayerAction.BicycleKickTowardsPos(0, 1, target, 30.0f, 6.0f);
            EXPECT_EQ(started, c.bStarts);
            EXPECT_EQ(Kick().m_bIsPending, c.bStarts);
            EXPECT_EQ(AirbornPlayer.Record(0, 1).bIsInAir, c.bStarts);
            if (!c.bStarts) continue;
            EXPECT_EQ(PlayerAnim.State(0, 1), S::eState_DoingAction);
            const int32_t row = entry == eBicycle ? S::eAT_BicycleKickShot : S::eAT_LowHeader;
            EXPECT_EQ(PlayerAnim.Inst(0, 1).AnimInst->m_pNextType, PlayerAnim.GetAnimType(row));
            EXPECT_TRUE(Kick().m_bIsTargetPos);
            EXPECT_EQ(Kick().m_vTarget.x, target.x);
            EXPECT_EQ(Kick().m_vTarget.y, target.y);
            EXPECT_EQ(Kick().m_fCurve, 0.0f);
            const float speed = entry == eHead ? 20.0f : entry == eCannonBall ? 200.0f : 30.0f;
            const float lift = entry == eHead ? 4.0f : entry == eCannonBall ? -10.0f : 6.0f;
            EXPECT_EQ(Kick().m_fSpeed, speed);
            EXPECT_EQ(Kick().m_fLift, lift);
        }
}

// A low Header Skill keeps the high variants out of the choice: a ball that
// only they meet is refused.
TEST_F(HeaderTest, TheEntryChoosesOnlyAmongTheVariantsTheSkillAllows) {
    // A ball just below the very high variant's reach above its contact,
    // which the low variants no longer meet.
    SetHeaderSkill(1.0f);
    const QvVec3 top = CHeader::ContactWorldPos(0, 1, CHeader::eVariant_VeryHighJump);
    QvVec3 high = top;
    int32_t lowest = -1;
    for (float above = 0.0f; above < 100.0f && lowest < CHeader::eVariant_MediumJump; above += 1.0f) {
        high = top + QvVec3{0.0f, 0.0f, above};
        PathThrough(high);
        lowest = -1;
        for (int32_t v = 0; v < CHeader::eNumVariants && lowest < 0; ++v)
            if (CHeader::IsSuitableToDo(0, 1, v)) lowest = v;
    }
    ASSERT_GE(lowest, CHeader::eVariant_MediumJump) << "the clips' heights no longer separate the variants";
    SetHeaderSkill(CHeader::RequiredHeaderSkill(lowest));
    EXPECT_TRUE(PlayerAction.HeadTowardsPos(0, 1, {0.0f, -900.0f, 0.0f}, 10.0f, 0.0f));
    EXPECT_EQ(PlayerAnim.Inst(0, 1).AnimInst->m_pNextType, PlayerAnim.GetAnimType(CHeader::DetermineAnimType(lowest)));
    SetUp();
    PathThrough(high);
    SetHeaderSkill(CHeader::RequiredHeaderSkill(lowest) - 0.01f);
    EXPECT_FALSE(PlayerAction.HeadTowardsPos(0, 1, {0.0f, -900.0f, 0.0f}, 10.0f, 0.0f));
}

// At the contact frame the head meets a ball nearer than 150, the foot of the
// bicycle kick one nearer than 200: the ball leaves from the contact point
// with the stored kick and nobody has it. A farther ball flies on and the
// stored kick waits; so it does for an inactive player, whose action updates
// do not run.
TEST_F(HeaderTest, AtTheContactTheHeaderStrikesWithin150TheBicycleKickWithin200) {
    struct SCase {
        bool bBicycle;
        float fMiss;
        bool bActive, bStruck;
    };
    const SCase cases[] = {
        {false, 149.9f, true, true}, {false, 150.0f, true, false}, {false, 199.9f, true, false},
        {true, 149.9f, true, true},  {true, 199.9f, true, true},   {true, 200.0f, true, false},
        {false, 0.0f, false, false}, {true, 0.0f, false, false},
    };
    const QvVec3 target = {800.0f, -600.0f, 0.0f};
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.bBicycle ? "bicycle kick " : "header ") + std::to_string(c.fMiss) +
                     (c.bActive ? "" : ", inactive"));
        SetUp();
        // The ball was last someone else's: the strike takes it over.
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.SetActionPlayer(3);
        Ball.m_vVel = {1.0f, 2.0f, 3.0f};
        const bool started = c.bBicycle ? CBicycleKick::KickTowardsPos(0, 1, target, 30.0f, 5.0f)
                                        : CHeader::HeadTowardsPos(0, 1, target, 30.0f, 5.0f, CHeader::eVariant_Low);
        ASSERT_TRUE(started);
        QvVec3 contact;
        const QvVec3 miss = {0.0f, 0.0f, c.fMiss};
        ASSERT_TRUE(StepToContact(miss, contact, c.bActive));
        EXPECT_EQ(g_Kicker.iCalls, c.bStruck ? 1 : 0);
        if (!c.bStruck) {
            EXPECT_EQ(Ball.GetPos().z, (contact + miss).z);
            EXPECT_EQ(Ball.m_vVel.x, 1.0f);
            EXPECT_EQ(Ball.m_vVel.z, 3.0f);
            EXPECT_EQ(PlayerAction.m_iTeamWithBall, 1);
            EXPECT_EQ(PlayerAction.m_iActionPlayer, 3);
            EXPECT_TRUE(Kick().m_bIsPending);
            EXPECT_EQ(Kick().m_vTarget.x, target.x); // not yet turned into a direction
            continue;
        }
        EXPECT_EQ(Ball.GetPos().x, contact.x);
        EXPECT_EQ(Ball.GetPos().z, contact.z);
        QvVec3 dir = target - contact;
        dir.z = 0.0f;
        dir = dir * (1.0f / QvVec3Length(dir));
        EXPECT_NEAR(Ball.m_vVel.x, dir.x * 30.0f, 1e-3f);
        EXPECT_NEAR(Ball.m_vVel.y, dir.y * 30.0f, 1e-3f);
        EXPECT_EQ(Ball.m_vVel.z, 5.0f);
        EXPECT_FALSE(Ball.IsAnimated());
        EXPECT_EQ(PlayerAction.m_iTeamWithBall, 0);
        EXPECT_EQ(PlayerAction.m_iActionPlayer, 1);
        EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
        EXPECT_FALSE(PlayerAction.m_bIsAnyPlayerHoldingBall);
        EXPECT_EQ(g_Kicker.iTeam, 0);
        EXPECT_EQ(g_Kicker.iPlayer, 1);
    }
}

// Without a stored kick the ball leaves with the clip's own velocity turned to
// the player's facing; a ball animated at the contact frame is left alone.
TEST_F(HeaderTest, AHeaderWithoutAStoredKickUsesTheClipsVelocity) {
    const float facing = 1.2f;
    PlayerAnim.SetFacingAngle(0, 1, facing);
    PlayerAction.SetKickParams(0, 1, true, nullptr, 0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(CHeader::Start(0, 1, CHeader::eVariant_LowJump));
    QvVec3 contact;
    ASSERT_TRUE(StepToContact({0.0f, 0.0f, 30.0f}, contact));
    const QvAnimType* clip = PlayerAnim.GetAnimType(CHeader::DetermineAnimType(CHeader::eVariant_LowJump));
    ASSERT_GE(clip->m_iNumAuxKeys, 2);
    const QvVec3 own = clip->m_pAuxKeys[1].m_vPoint;
    const float c = QvCos(facing), s = QvSin(facing);
    EXPECT_NEAR(Ball.m_vVel.x, own.x * c - own.y * s, 1e-3f);
    EXPECT_NEAR(Ball.m_vVel.y, own.x * s + own.y * c, 1e-3f);
    EXPECT_NEAR(Ball.m_vVel.z, own.z, 1e-3f);
    EXPECT_EQ(g_Kicker.iCalls, 1);

    SetUp();
    ASSERT_TRUE(CHeader::HeadTowardsPos(0, 1, {0.0f, -500.0f, 0.0f}, 20.0f, 0.0f, CHeader::eVariant_Low));
    Stand(1, 2, {0.0f, -2000.0f, 0.0f}, 0.0f);
    PlayerAnim.SetState_DoingAction(1, 2);
    GiveBall(1, 2);
    ASSERT_TRUE(StepToContact({0.0f, 0.0f, 0.0f}, contact));
    EXPECT_EQ(g_Kicker.iCalls, 0);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 2));
}

// The cannon-ball header leaves at 200 and 10 downwards, with the cannon
// ball's sound when power-ups are on.
TEST_F(HeaderTest, TheCannonBallHeaderLeavesAt200Downwards) {
    GameRules.IPU = 1;
    const QvVec3 target = {0.0f, -3000.0f, 0.0f};
    PathThrough(CHeader::ContactWorldPos(0, 1, CHeader::eVariant_Low));
    ASSERT_TRUE(PlayerAction.CannonBallHeadTowardsPos(0, 1, target));
    QvVec3 contact;
    ASSERT_TRUE(StepToContact({0.0f, 0.0f, 0.0f}, contact));
    EXPECT_NEAR(QvSqrt(Ball.m_vVel.x * Ball.m_vVel.x + Ball.m_vVel.y * Ball.m_vVel.y), 200.0f, 1e-2f);
    EXPECT_EQ(Ball.m_vVel.z, -10.0f);
    EXPECT_EQ(g_iCannonSounds, 1);
    // The power-ups start it through their services.
    SetUp();
    PathThrough(CHeader::ContactWorldPos(0, 1, CHeader::eVariant_Low));
    EXPECT_FALSE(DefaultPowerUpServices().StartCannonBallHeader(0, 5, target));
    ASSERT_TRUE(DefaultPowerUpServices().StartCannonBallHeader(0, 1, target));
    EXPECT_EQ(Kick().m_fSpeed, 200.0f);
    EXPECT_EQ(Kick().m_fLift, -10.0f);
    EXPECT_TRUE(AirbornPlayer.Record(0, 1).bIsInAir);
}

// --- airborne players

using AirbornPlayerTest = HeaderTest;

// A running player is carried by his take-off velocity (z dropped) on every
// frame his header clip plays, the frame that finds it ended included, alike
// whether the header starts before the carry in the step (as the AI starts
// it) or after it (as the game controller does); a standing one stays where
// he took off.
TEST_F(AirbornPlayerTest, AHeaderCarriesThePlayerEveryFrameOfItsClip) {
    struct SFlight {
        int32_t iHeadingFrames = 0, iCarriedFrames = 0;
        QvVec3 vTravel = {0.0f, 0.0f, 0.0f};
    };
    // The match step's order: the AI, the carry, the game controller, the
    // animation, the actions.
    auto fly = [this](const QvVec3& takeOff, bool startedBeforeCarry) {
        SetUp();
        PlayerAnim.Inst(0, 1).Vel() = takeOff;
        SFlight f;
        for (int32_t frame = 0; frame < 80; ++frame) {
            if (frame == 0 && startedBeforeCarry) {
                EXPECT_TRUE(CHeader::Start(0, 1, CHeader::eVariant_Low));
            }
            const bool heading = PlayerAction.IsHeading(0, 1);
            const QvVec3 before = PlayerAnim.Pos(0, 1);
            AirbornPlayer.UpdateAll();
            const QvVec3 moved = PlayerAnim.Pos(0, 1) - before;
            EXPECT_EQ(moved.z, 0.0f);
            EXPECT_EQ(AirbornPlayer.Record(0, 1).m_vVelocity.z, 0.0f);
            if (moved.x != 0.0f || moved.y != 0.0f) {
                EXPECT_EQ(moved.x, takeOff.x);
                EXPECT_EQ(moved.y, takeOff.y);
                ++f.iCarriedFrames;
            }
            f.vTravel = f.vTravel + moved;
            f.iHeadingFrames += heading ? 1 : 0;
            if (frame == 0 && !startedBeforeCarry) {
                EXPECT_TRUE(CHeader::Start(0, 1, CHeader::eVariant_Low));
            }
            PlayerAnim.Update();
            PlayerAction.Update();
        }
        EXPECT_FALSE(AirbornPlayer.Record(0, 1).bIsInAir);
        EXPECT_EQ(AirbornPlayer.Record(0, 1).m_vVelocity.x, 0.0f);
        EXPECT_EQ(AirbornPlayer.Record(0, 1).m_vVelocity.y, 0.0f);
        return f;
    };
    const QvVec3 running = {6.0f, -8.0f, 3.0f};
    const SFlight controller = fly(running, false);
    EXPECT_GT(controller.iHeadingFrames, 10);
    EXPECT_EQ(controller.iCarriedFrames, controller.iHeadingFrames + 1);
    EXPECT_EQ(controller.vTravel.x, running.x * (float)controller.iCarriedFrames);
    const SFlight ai = fly(running, true);
    EXPECT_EQ(ai.iHeadingFrames, controller.iHeadingFrames);
    EXPECT_EQ(ai.iCarriedFrames, controller.iCarriedFrames);
    EXPECT_EQ(ai.vTravel, controller.vTravel);
    for (const bool beforeCarry : {false, true}) {
        const SFlight standing = fly({0.0f, 0.0f, 0.0f}, beforeCarry);
        EXPECT_EQ(standing.vTravel, (QvVec3{0.0f, 0.0f, 0.0f}));
    }

    // A trajectory without a header clip (the bicycle kick's) moves once.
    for (const bool clipTakenOver : {false, true}) {
        SCOPED_TRACE(clipTakenOver ? "the clip took over" : "the clip queued");
        SetUp();
        PlayerAnim.Inst(0, 1).Vel() = {4.0f, 0.0f, 0.0f};
        ASSERT_TRUE(CBicycleKick::Start(0, 1));
        if (clipTakenOver) PlayerAnim.Update();
        const float x = PlayerAnim.Pos(0, 1).x;
        AirbornPlayer.UpdateAll();
        EXPECT_FALSE(AirbornPlayer.Record(0, 1).bIsInAir);
        EXPECT_EQ(PlayerAnim.Pos(0, 1).x, x + 4.0f);
        AirbornPlayer.UpdateAll();
        EXPECT_EQ(PlayerAnim.Pos(0, 1).x, x + 4.0f);
    }
}

// Reset idles the outfield records and leaves the keepers'; a keeper's
// trajectory only sets his record, and the carry never moves him.
TEST_F(AirbornPlayerTest, ResetAndTheCarryLeaveTheKeepersAlone) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            Players[t][p].IsActive = true;
            PlayerAnim.Inst(t, p).Vel() = {1.0f + (float)p, -2.0f - (float)t, 0.0f};
            AirbornPlayer.StartTrajectory(t, p);
        }
    const QvVec3 keeper = PlayerAnim.Pos(1, 0);
    AirbornPlayer.UpdateAll();
    EXPECT_EQ(PlayerAnim.Pos(1, 0).x, keeper.x);
    EXPECT_TRUE(AirbornPlayer.Record(1, 0).bIsInAir);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) AirbornPlayer.StartTrajectory(t, p);
    AirbornPlayer.Reset();
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SCOPED_TRACE(std::to_string(t) + "," + std::to_string(p));
            const CAirbornPlayer::SRecord& r = AirbornPlayer.Record(t, p);
            EXPECT_EQ(r.bIsInAir, p == 0);
            EXPECT_EQ(r.m_vVelocity.x, p == 0 ? 1.0f : 0.0f);
            EXPECT_EQ(r.m_vVelocity.y, p == 0 ? -2.0f - (float)t : 0.0f);
        }
    // Out of range: reported, nothing written.
    AirbornPlayer.StartTrajectory(2, 1);
    AirbornPlayer.StartTrajectory(0, 5);
    AirbornPlayer.StartTrajectory(-1, -1);
    EXPECT_EQ(iAsserts, 4);
}

// The record carries the eight outfield records (in the air, x and y) and
// reads them back exactly; the comparison names each differing field.
TEST_F(AirbornPlayerTest, TheRecordRoundTripsAndComparesTheOutfieldPlayers) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p) {
            PlayerAnim.Inst(t, p).Vel() = {0.1f * (float)(t * 5 + p), -7.25f + (float)p, 9.0f};
            if ((t + p) % 2 == 0) AirbornPlayer.StartTrajectory(t, p);
        }
    PlayerAnim.Inst(0, 0).Vel() = {5.0f, 5.0f, 0.0f};
    AirbornPlayer.StartTrajectory(0, 0);
    CRobustSnapshot store;
    store.Reset();
    AirbornPlayer.Write(store);
    EXPECT_EQ(store.NumBools(), 8);
    EXPECT_EQ(store.NumFloats(), 16);
    EXPECT_EQ(store.NumInts(), 0);
    CAirbornPlayer saved = AirbornPlayer;
    AirbornPlayer.ResetToStartUp();
    store.ResetReadPosition();
    AirbornPlayer.Read(store);
    EXPECT_TRUE(store.IsFullyRead());
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p) {
            EXPECT_EQ(AirbornPlayer.Record(t, p).bIsInAir, saved.Record(t, p).bIsInAir);
            EXPECT_EQ(AirbornPlayer.Record(t, p).m_vVelocity.x, saved.Record(t, p).m_vVelocity.x);
            EXPECT_EQ(AirbornPlayer.Record(t, p).m_vVelocity.y, saved.Record(t, p).m_vVelocity.y);
            EXPECT_EQ(AirbornPlayer.Record(t, p).m_vVelocity.z, 0.0f);
        }
    EXPECT_FALSE(AirbornPlayer.Record(0, 0).bIsInAir); // never stored

    static std::vector<std::string> s_Lines;
    s_Lines.clear();
    SetSnapShotCompareSink([](const char* line, void*) { s_Lines.push_back(line); }, nullptr);
    store.ResetReadPosition();
    EXPECT_TRUE(AirbornPlayer.Compare(store, "<A> "));
    EXPECT_TRUE(s_Lines.empty());
    PlayerAnim.Inst(1, 2).Vel() = {2.0f, -1.5f, 0.0f};
    AirbornPlayer.StartTrajectory(1, 2); // it was idle
    store.ResetReadPosition();
    EXPECT_FALSE(AirbornPlayer.Compare(store, "<A> "));
    EXPECT_TRUE(store.IsFullyRead());
    SetSnapShotCompareSink(nullptr, nullptr);
    ASSERT_EQ(s_Lines.size(), 2u);
    EXPECT_EQ(s_Lines[0], "<A> [1][2]CAirbornPlayer::bIsInAir [true != 0]");
    EXPECT_EQ(s_Lines[1], "<A> [1][2]CAirbornPlayer::m_vVelocity [(2.00, -1.50, 0.00) != (0.00, 0.00, 0.00)]");
}

} // namespace
