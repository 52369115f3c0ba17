/*
 * Exercises the exclusion zones on a fixture match: which zones a phase and a restart switch on,
 * whom an update moves and to where, which positions the exclusion queries refuse, and what goes
 * into the snapshot. A case sets up the shared game objects first, such as the phase, the ends,
 * the ball, the restart and the players, and then calls UpdateActiveZones, which settles the
 * active flags, or Update, which also checks and moves players. The last test turns to the
 * crossing zones of CPitchZones, which depend on the ends and on a player's position.
 */
#include "AI/zones/CExclusionZones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>

#include "AI/zones/CPitchZones.h"
#include "AI/zones/CRadialZone.h"
#include "AI/Skills/MoveOutOfGKProtectionZone.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/zones/ZoneTestSeam.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

namespace {

using Slot = CExclusionZones::ESlot;
constexpr int32_t c_iArea0 = CExclusionZones::eSlot_PenaltyArea0, c_iArea1 = CExclusionZones::eSlot_PenaltyArea1;

// A match in its first half with every player parked in the middle of his
// own half, well away from every zone; each case moves the few it needs.
class ExclusionZonesTest : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        ExclusionZones.SetUp();
        ZoneSeam.Reset();
        // The AI players are global, so a skill handed out by an earlier test, such as the walk
        // out of the keeper's circle, is dropped here.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) ZentroAI.GetPlayer(t, p).Reset();
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Place(t, p, t == 0 ? -1500.0f : 1500.0f, -1000.0f + 500.0f * p);
        // Nobody has the ball by default, though team 0 counts as the team with it. A case that
        // needs a keeper's circle has to name the player with the ball itself.
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iActionPlayer = 3;
        PlayerAction.m_iPlayerWithBall = -1;
    }
    // Puts a player down at rest: position, target and previous position agree, so an update sees
    // no movement. A case about where he came from must call SetPrevPos after this, or its value
    // is overwritten. The previous position is stored on the ground whatever z is.
    static void Place(int32_t t, int32_t p, float x, float y, float z = 0.0f) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, z};
        inst.State = CPlayerAnim::eState_TargetPosReached;
        ZoneNeighbours.SetPrevPos(t, p, {x, y, 0.0f});
    }
    static void SetRestart(int32_t state, const QvVec3& pos) {
        GamePlayState.SetState(state);
        GamePlayState.m_vRestartPos = pos;
    }
    // Measured on the ground, so a player's height and the ball's height of 24 do not count.
    static float DistanceTo(int32_t t, int32_t p, const QvVec3& c) {
        const QvVec3 q = PlayerAnim.Pos(t, p);
        return (float)std::sqrt((double)((q.x - c.x) * (q.x - c.x) + (q.y - c.y) * (q.y - c.y)));
    }
    // Team 0's keeper in play with the ball near his goal, an opponent 100
    // units from him.
    static void KeeperHoldsTheBallWithAnOpponentClose() {
        // Well inside team 0's penalty area, whose front line is at x = -3083.36.
        Ball.SetPos({-3500.0f, 0.0f, 24.0f});
        Place(0, 0, -3500.0f, 0.0f);
        Place(1, 1, -3400.0f, 0.0f);
        PlayerAction.m_iActionPlayer = 0;
        PlayerAction.m_iPlayerWithBall = 0;
        SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 0.0f});
    }
    // Packs the flags into one bit per slot, so that a single comparison also catches a zone that
    // is active when it should not be.
    static uint32_t ActiveSlots() {
        uint32_t bits = 0;
        for (int32_t s = 0; s < CExclusionZones::eNumSlots; ++s)
            if (ExclusionZones.IsActive(s)) bits |= 1u << s;
        return bits;
    }
};

// Builds the expected mask in the layout of ActiveSlots: slots 0 and 2 would give 1 + 4 = 5.
constexpr uint32_t Bits(std::initializer_list<int> slots) {
    uint32_t b = 0;
    for (int s : slots) b |= 1u << s;
    return b;
}

struct SActivationCase {
    const char* szName;
    int32_t iPhase;
    int32_t iState;
    int32_t iTeamWithBall;
    // One bit per slot, as made by Bits; 0 means that no zone may be active.
    uint32_t uActive;
};

TEST_F(ExclusionZonesTest, WhichZonesAreActiveFollowsTheRestartAndThePhase) {
    // A goal kick closes the area of the team taking it, and which area that is changes with the
    // ends: team 0 has area 0 in the first half and area 1 in the second.
    const SActivationCase cases[] = {
        {"kick-off", eGameState_FirstHalf, eGamePlay_KickOff, 0, Bits({Slot::eSlot_Restart})},
        {"throw-in taken", eGameState_FirstHalf, eGamePlay_TakingThrowIn, 1, Bits({Slot::eSlot_Restart})},
        {"corner", eGameState_SecondHalf, eGamePlay_Corner, 0, Bits({Slot::eSlot_Restart})},
        {"goal kick, team 0, first half", eGameState_FirstHalf, eGamePlay_GoalKick, 0, Bits({c_iArea0})},
        {"goal kick, team 1, first half", eGameState_FirstHalf, eGamePlay_TakingGoalKick, 1,
         Bits({c_iArea1})},
        {"goal kick, team 0, second half", eGameState_SecondHalf, eGamePlay_GoalKick, 0, Bits({c_iArea1})},
        {"goal kick, team 1, second half", eGameState_SecondHalf, eGamePlay_GoalKick, 1, Bits({c_iArea0})},
        // The area a team defends, also when extra time starts with the
        // first half's ends.
        {"goal kick, team 0, extra time", eGameState_ExtraTimeFirstHalf, eGamePlay_GoalKick, 0,
         Bits({c_iArea0})},
        {"goal kick, team 0, extra time second half", eGameState_ExtraTimeSecondHalf, eGamePlay_GoalKick, 0,
         Bits({c_iArea1})},
        {"in play, nobody has the ball", eGameState_FirstHalf, eGamePlay_InPlay, 0, 0u},
        {"goal", eGameState_FirstHalf, eGamePlay_Goal, 0, 0u},
        {"penalties", eGameState_Penalties, eGamePlay_NotInPlay, 0, Bits({Slot::eSlot_PenaltyShootout})},
    };
    for (const SActivationCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameState.State = c.iPhase;
        // SetUpEnds takes no phase, so GameState.State has to be written before it. The update
        // comes last because it picks the area from the ends.
        Pitch.SetUpEnds();
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        SetRestart(c.iState, {1000.0f, 2000.0f, 24.0f});
        // Cleared for each row, so that a value left by the row before cannot pass for this one's.
        ZoneSeam.m_bPitchOverlayShown = false;
        ExclusionZones.UpdateActiveZones();
        EXPECT_EQ(ActiveSlots(), c.uActive);
        // The overlay goes with the zones on the pitch. The shoot-out zone is masked out, so in
        // the penalties row a zone is active and the overlay must still be off.
        EXPECT_EQ(ZoneSeam.m_bPitchOverlayShown, (c.uActive & ~Bits({Slot::eSlot_PenaltyShootout})) != 0);
    }
    // The restart circle sits on the restart position, on the ground.
    EXPECT_EQ(ExclusionZones.Zone(Slot::eSlot_Restart)->GetCentre(), (QvVec3{1000.0f, 2000.0f, 0.0f}));
}

TEST_F(ExclusionZonesTest, WhileDisabledTheActiveFlagsAreLeftAlone) {
    SetRestart(eGamePlay_Corner, {0.0f, 0.0f, 24.0f});
    ExclusionZones.UpdateActiveZones();
    ExclusionZones.SetEnabled(false);
    SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 24.0f});
    // The state no longer calls for a restart circle, but a disabled update returns the flags as
    // they were, so the corner's circle stays active.
    ExclusionZones.UpdateActiveZones();
    EXPECT_TRUE(ExclusionZones.IsActive(Slot::eSlot_Restart));
    // The first Reset finds the zones disabled and just enables them again; it takes a second one
    // to clear the flags. Code that wants a clean start after disabling has to allow for this.
    ExclusionZones.Reset();
    EXPECT_TRUE(ExclusionZones.IsEnabled());
    EXPECT_TRUE(ExclusionZones.IsActive(Slot::eSlot_Restart)); // cleared only when it was enabled
    ExclusionZones.Reset();
    EXPECT_FALSE(ExclusionZones.IsActive(Slot::eSlot_Restart));
}

TEST_F(ExclusionZonesTest, AtACornerBeingTakenDefendersAreMovedOntoTheEightYardCircle) {
    const QvVec3 r = {4350.0f, 2876.0f, 24.0f};
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iActionPlayer = 4;
    // A yard is 91.44 units, so he stands 457.2 from the flag. The height of 80 is there to show
    // that the push leaves it alone.
    Place(1, 2, r.x - 5.0f * 91.44f, r.y, 80.0f); // 5 yards from the flag
    Place(0, 4, r.x, r.y + 30.0f);                // the taker, inside
    // While the players walk to their places nobody is checked.
    SetRestart(eGamePlay_Corner, r);
    ExclusionZones.Update();
    EXPECT_FLOAT_EQ(DistanceTo(1, 2, r), 457.2f);
    SetRestart(eGamePlay_TakingCorner, r);
    // The same position that was tolerated during the walk-up is corrected as soon as the corner
    // is being taken.
    ExclusionZones.Update();
    EXPECT_NEAR(DistanceTo(1, 2, r), CExclusionZones::c_fRestartRadius, 0.01f);
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).y, r.y); // straight out, along the line he stood on
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).z, 80.0f);
    EXPECT_STREQ(ZoneSeam.m_szLastPlayerText, "Inside a Radial Zone");
    // The player taking the restart is exempt, or he could never reach the ball.
    EXPECT_FLOAT_EQ(DistanceTo(0, 4, r), 30.0f);
    // At a kick-off nobody is checked at all.
    Place(1, 2, 100.0f, 0.0f);
    SetRestart(eGamePlay_TakingKickOff, {0.0f, 0.0f, 0.0f});
    ExclusionZones.Update();
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).x, 100.0f);
}

TEST_F(ExclusionZonesTest, AKeeperWithTheBallKeepsEverybodyOutOfHisCircle) {
    // Team 0's keeper holds the ball at the edge of his area.
    const QvVec3 ball = {-3200.0f, 0.0f, 24.0f};
    Ball.SetPos(ball);
    Place(0, 0, ball.x, ball.y);
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iActionPlayer = 0;
    PlayerAction.m_iPlayerWithBall = 0;
    SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 0.0f});
    Place(0, 2, ball.x + 800.0f, ball.y);  // a team-mate 8.7 yards away
    // Distance decides the treatment: at 500 he is far enough in to be walked out by a skill,
    // while the players at 790 and 800 are just inside the edge and are shifted at once.
    Place(1, 3, ball.x + 500.0f, ball.y);  // an opponent well inside
    Place(1, 4, ball.x + 790.0f, ball.y);  // an opponent just inside the circle
    ExclusionZones.Update();
    EXPECT_TRUE(ExclusionZones.IsActive(Slot::eSlot_Goalkeeper));
    // This flag is raised by the same update that hands out the skill, and it stays readable
    // afterwards.
    EXPECT_TRUE(ExclusionZones.IsAnyOpponentInsideGoalkeeperZone());
    // The opponent well inside loses human control and is walked out.
    EXPECT_FALSE(ZoneNeighbours.IsHumanInControl(1, 3));
    ASSERT_EQ(ZentroAI.GetPlayer(1, 3).GetCurrentSkillType(), eSkillHA_MoveOutOfGKProtectionZone);
    const QvVec3 target =
        static_cast<const CSkillHA_MoveOutOfGKProtectionZone*>(ZentroAI.GetPlayer(1, 3).GetCurrentSkill())->GetTarget();
    // The walk ends 100 units outside the circle, not on its edge, so he does not stop where the
    // next update would find him on the boundary.
    EXPECT_NEAR(target.x - ball.x, CExclusionZones::c_fGoalkeeperRadius + 100.0f, 2.0f);
    EXPECT_FLOAT_EQ(target.z, 0.0f);
    // ...and left to the skill: the zone does not move him itself.
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 3).x, ball.x + 500.0f);
    // Players just inside are put back onto the circle (the ball's height
    // shortens the step a little).
    EXPECT_NEAR(DistanceTo(0, 2, ball), CExclusionZones::c_fGoalkeeperRadius, 0.5f);
    EXPECT_NEAR(DistanceTo(1, 4, ball), CExclusionZones::c_fGoalkeeperRadius, 0.5f);
    // A short correction must not cost a player his current skill.
    EXPECT_NE(ZentroAI.GetPlayer(1, 4).GetCurrentSkillType(), eSkillHA_MoveOutOfGKProtectionZone);
    // The keeper himself is never moved.
    EXPECT_FLOAT_EQ(DistanceTo(0, 0, ball), 0.0f);
}

TEST_F(ExclusionZonesTest, AHumanKeeperOutsideHisAreaMakesNoCircleAnAIKeeperAlways) {
    // The area's front line is at x = -3083.36, so this is more than 1000 units outside it.
    const QvVec3 ball = {-2000.0f, 0.0f, 24.0f}; // outside team 0's area
    Ball.SetPos(ball);
    Place(0, 0, ball.x, ball.y);
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iActionPlayer = 0;
    PlayerAction.m_iPlayerWithBall = 0;
    SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 0.0f});
    // The AI is taken off the keeper before he is marked as controlled, so that he counts as human
    // for the updates that follow.
    ZentroAI.ExorciseAIFromPlayer(0, 0);
    MultiHumanControl.SetIsControlled(0, 0, true);
    ExclusionZones.UpdateActiveZones();
    EXPECT_FALSE(ExclusionZones.IsActive(Slot::eSlot_Goalkeeper));
    // Just the keeper moves here; the ball stays at x = -2000. It is his position that is tested
    // against the area, not the ball's.
    Place(0, 0, -3500.0f, 0.0f); // back in his area
    ExclusionZones.UpdateActiveZones();
    EXPECT_TRUE(ExclusionZones.IsActive(Slot::eSlot_Goalkeeper));
    Place(0, 0, ball.x, ball.y);
    // Back outside the area, where the circle was refused a moment ago. Ending the human control
    // is enough to bring it back.
    MultiHumanControl.SetIsControlled(0, 0, false);
    ExclusionZones.UpdateActiveZones();
    EXPECT_TRUE(ExclusionZones.IsActive(Slot::eSlot_Goalkeeper));
    // A keeper who has just kicked it still gets his circle.
    PlayerAction.m_iPlayerWithBall = -1;
    ExclusionZones.UpdateActiveZones();
    EXPECT_FALSE(ExclusionZones.IsActive(Slot::eSlot_Goalkeeper));
    // Indexed by team and player. The kick stands in for possession, so the circle does not vanish
    // in the frame the ball leaves him.
    ZoneSeam.m_abKickedRecently[0][0] = true;
    ExclusionZones.UpdateActiveZones();
    EXPECT_TRUE(ExclusionZones.IsActive(Slot::eSlot_Goalkeeper));
}

struct SPushOutCase {
    const char* szName;
    QvVec3 vPrev; // where he stood the frame before
    QvVec3 vNow;  // inside team 0's penalty area at its goal kick
    QvVec3 vExpected;
};

// The candidates are tried in order and the first one outside the area wins: new x with old y,
// then old x with new y, then the whole previous position.
TEST_F(ExclusionZonesTest, APushOutKeepsXFirstThenYThenGoesBackAndNeverChangesTheHeight) {
    // Team 0's area: x up to -3083.36, y within +-1609.34.
    const SPushOutCase cases[] = {
        {"came in from the side: keeps x", {-3500.0f, 1700.0f, 0.0f}, {-3500.0f, 1500.0f, 0.0f},
         {-3500.0f, 1700.0f, 0.0f}},
        {"came in from the front: keeps y", {-3000.0f, 0.0f, 0.0f}, {-3200.0f, 0.0f, 0.0f}, {-3000.0f, 0.0f, 0.0f}},
        {"came in at the corner: keeps x", {-3000.0f, 1700.0f, 0.0f}, {-3100.0f, 1600.0f, 0.0f},
         {-3100.0f, 1700.0f, 0.0f}},
        {"came from the goal mouth: back", {-4350.0f, 0.0f, 0.0f}, {-4300.0f, 100.0f, 0.0f}, {-4350.0f, 0.0f, 0.0f}},
    };
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iActionPlayer = 0; // the keeper takes it
    for (const SPushOutCase& c : cases) {
        SCOPED_TRACE(c.szName);
        SetRestart(eGamePlay_TakingGoalKick, {-3962.9f, -631.5f, 24.0f});
        Place(1, 2, c.vNow.x, c.vNow.y, 33.0f);
        // Has to follow Place, which sets the previous position to the new one and would leave no
        // way out.
        ZoneNeighbours.SetPrevPos(1, 2, c.vPrev);
        ExclusionZones.Update();
        EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).x, c.vExpected.x);
        EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).y, c.vExpected.y);
        EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 2).z, 33.0f);
        EXPECT_STREQ(ZoneSeam.m_szLastPlayerText, "Inside a GK Zone");
        // The previous position follows him.
        EXPECT_EQ(ZoneNeighbours.GetPrevPos(1, 2), (QvVec3{c.vExpected.x, c.vExpected.y, 0.0f}));
    }
}

TEST_F(ExclusionZonesTest, WhatIsExcludedForWhom) {
    const float X = Pitch.PlayAreaMaxPos().x;
    SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 0.0f});
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.m_iPlayerWithBall = 2;
    // Just in front of a goal line: only the player with the ball is kept
    // out; right on it, everybody.
    const QvVec3 nearLine = {X - 55.0f, 0.0f, 0.0f};
    const QvVec3 onLine = {X - 10.0f, 300.0f, 0.0f};
    EXPECT_TRUE(ExclusionZones.IsExcluded(0, 2, nearLine));
    EXPECT_FALSE(ExclusionZones.IsExcluded(0, 3, nearLine));
    // Same player number as the one with the ball but in the other team, so both numbers have to
    // match.
    EXPECT_FALSE(ExclusionZones.IsExcluded(1, 2, nearLine));
    EXPECT_TRUE(ExclusionZones.IsExcluded(1, 3, onLine));
    EXPECT_TRUE(ExclusionZones.IsExcluded(1, 3, {-X + 10.0f, -300.0f, 0.0f}));
    EXPECT_FALSE(ExclusionZones.IsExcluded(1, 3, {0.0f, 0.0f, 0.0f}));
    // The restart circle counts at a restart, and for the restart test too.
    SetRestart(eGamePlay_ThrowIn, {0.0f, 2926.0f, 197.0f});
    // The point is 2926 - 2300 = 626 units from the throw-in, inside the restart circle.
    EXPECT_TRUE(ExclusionZones.IsExcluded(1, 3, {0.0f, 2300.0f, 0.0f}));
    EXPECT_TRUE(ExclusionZones.IsExcludedAtRestart(1, 3, {0.0f, 2300.0f, 0.0f}));
    // The restart query looks at the restart's own zones and ignores the goal line strip that
    // excluded this same point above.
    EXPECT_FALSE(ExclusionZones.IsExcludedAtRestart(1, 3, onLine));
    // The keeper's circle and the goal shields are not part of it.
    GameRules.IPU = 1;
    ZoneSeam.m_abGoalShieldUp[1] = true;
    SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 0.0f});
    ExclusionZones.UpdateActiveZones();
    EXPECT_TRUE(ExclusionZones.IsActive(Slot::eSlot_GoalShieldMax));
    // Player 3 of team 1 does not have the ball, so the goal line strip does not exclude him at 55
    // units and cannot hide the answer about the shield.
    EXPECT_FALSE(ExclusionZones.IsExcluded(1, 3, {X - 55.0f, 520.0f, 0.0f}));
}

TEST_F(ExclusionZonesTest, ARaisedShieldKeepsPlayersOutOfItsOwnGoalMouth) {
    GameRules.IPU = 1;
    ZoneSeam.m_abGoalShieldUp[0] = true; // at team 0's goal
    for (int32_t phase : {eGameState_FirstHalf, eGameState_SecondHalf}) {
        SCOPED_TRACE(phase);
        GameState.State = phase;
        Pitch.SetUpEnds();
        SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 0.0f});
        ExclusionZones.UpdateActiveZones();
        // The raised flag belongs to a team but the slot to an end of the pitch. Team 0's shield
        // is the Min one in the first half and the Max one once the ends are swapped.
        const bool minusX = !Pitch.AreEndsSwapped();
        EXPECT_EQ(ExclusionZones.IsActive(Slot::eSlot_GoalShieldMin), minusX);
        EXPECT_EQ(ExclusionZones.IsActive(Slot::eSlot_GoalShieldMax), !minusX);
    }
    // The shield is still raised at this point; switching off the rule is enough to take both
    // slots down.
    GameRules.IPU = 0;
    ExclusionZones.UpdateActiveZones();
    EXPECT_FALSE(ExclusionZones.IsActive(Slot::eSlot_GoalShieldMin));
    EXPECT_FALSE(ExclusionZones.IsActive(Slot::eSlot_GoalShieldMax));
}

TEST_F(ExclusionZonesTest, InTheShootOutOnlyKeepersArePushedOutOfTheZone) {
    GameState.State = eGameState_Penalties;
    SetRestart(eGamePlay_InPlay, {0.0f, 0.0f, 0.0f});
    const float w = Pitch.PlayAreaMaxPos().y;
    // Both players are put at the same x and given a previous position 500 units back, so a push
    // would show on either. For the keeper, keeping x leaves him at x = w and still inside;
    // keeping y gives x = w - 500, which is where he must end up.
    Place(0, 0, w, 0.0f);
    ZoneNeighbours.SetPrevPos(0, 0, {w - 500.0f, 0.0f, 0.0f});
    Place(0, 1, w, 100.0f);
    ZoneNeighbours.SetPrevPos(0, 1, {w - 500.0f, 100.0f, 0.0f});
    ExclusionZones.Update();
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 0).x, w - 500.0f);
    EXPECT_STREQ(ZoneSeam.m_szLastPlayerText, "Inside Penalty Shootout Zone");
    EXPECT_FLOAT_EQ(PlayerAnim.Pos(0, 1).x, w);
}

// Found by fuzzing the state record: a restored team with the ball of
// INT32_MIN overflowed the other team's number. No team's keeper zone then.
TEST_F(ExclusionZonesTest, ARestoredTeamOutOfRangeMakesNoKeeperZone) {
    KeeperHoldsTheBallWithAnOpponentClose();
    // Teams are numbered 0 and 1, so 2 and -1 are the nearest values outside, and the other two
    // are the limits of the type. The rest of the scene would make a keeper's circle if the team
    // were 0.
    for (int32_t team : {std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), 2, -1}) {
        PlayerAction.m_iTeamWithBall = team;
        ExclusionZones.Update();
        EXPECT_FALSE(ExclusionZones.IsActive(Slot::eSlot_Goalkeeper)) << team;
        EXPECT_FALSE(ExclusionZones.IsAnyOpponentInsideGoalkeeperZone()) << team;
        EXPECT_FLOAT_EQ(PlayerAnim.Pos(1, 1).x, -3400.0f) << team;
    }
}

TEST_F(ExclusionZonesTest, OnlyTheKeeperZoneFlagIsInTheSnapshot) {
    CRobustSnapshot s;
    s.Reset();
    ExclusionZones.Write(s);
    // The active and enabled flags are not recorded. After a restore, the active ones still come
    // from the game state through an update.
    EXPECT_EQ(s.NumBools(), 1);
    EXPECT_EQ(s.NumInts() + s.NumFloats(), 0);
    s.ResetReadPosition();
    EXPECT_TRUE(ExclusionZones.Compare(s, ""));

    // A keeper zone with an opponent inside now differs from the record.
    KeeperHoldsTheBallWithAnOpponentClose();
    ExclusionZones.Update();
    ASSERT_TRUE(ExclusionZones.IsAnyOpponentInsideGoalkeeperZone());
    std::string line;
    // Each line replaces the one before, so the string ends up with the last difference reported.
    SetSnapShotCompareSink([](const char* text, void* out) { *static_cast<std::string*>(out) = text; }, &line);
    s.ResetReadPosition();
    EXPECT_FALSE(ExclusionZones.Compare(s, ""));
    // The sink points at a local string and must not outlive it.
    SetSnapShotCompareSink(nullptr, nullptr);
    // The live value comes first and the recorded one second.
    EXPECT_EQ(line, "m_bIsAnyOpponentInsideGoalkeeperZone [true != false]");
    s.ResetReadPosition();
    // Reading puts back the flag alone; the players and the ball stay as the keeper scene left
    // them.
    ExclusionZones.Read(s);
    EXPECT_FALSE(ExclusionZones.IsAnyOpponentInsideGoalkeeperZone());
}

struct SCrossCase {
    const char* szName;
    int32_t iPhase;
    int32_t iTeam;
    QvVec3 vPos;
    // Whether the position is one to cross from, out on the wing, or one to cross into, in front
    // of goal. No row expects both.
    bool bFrom, bInto;
};

TEST_F(ExclusionZonesTest, CrossZonesLieBeforeTheGoalATeamAttacks) {
    const float L = Pitch.Length(), W = Pitch.Width();
    const QvVec3 plusWing = {0.4f * L, 0.3f * W, 0.0f};
    const QvVec3 plusMiddle = {0.4f * L, 0.0f, 0.0f};
    const QvVec3 minusWing = {-0.4f * L, -0.3f * W, 0.0f};
    // The pitch ends at 0.5 * L, so 0.4 * L is close to a goal line. Team 1 on the +x wing in the
    // first half is in neither zone, because that is the goal it defends; after a swap the same
    // end counts for it.
    const SCrossCase cases[] = {
        {"team 0 first half, +x wing", eGameState_FirstHalf, 0, plusWing, true, false},
        {"team 0 first half, +x middle", eGameState_FirstHalf, 0, plusMiddle, false, true},
        {"team 1 first half, -x wing", eGameState_FirstHalf, 1, minusWing, true, false},
        {"team 1 first half, +x wing", eGameState_FirstHalf, 1, plusWing, false, false},
        {"team 0 second half, -x wing", eGameState_SecondHalf, 0, minusWing, true, false},
        {"team 0 extra time, +x wing", eGameState_ExtraTimeFirstHalf, 0, plusWing, true, false},
        {"team 1 extra time second half, +x", eGameState_ExtraTimeSecondHalf, 1, plusMiddle, false, true},
        {"the halfway line", eGameState_FirstHalf, 0, {0.0f, 0.3f * W, 0.0f}, false, false},
    };
    const CPitchZones& zones = CPitchZones::GetInstance();
    for (const SCrossCase& c : cases) {
        SCOPED_TRACE(c.szName);
        GameState.State = c.iPhase;
        Pitch.SetUpEnds();
        // The height of 150 must make no difference, as a player in the air is still in his zone.
        Place(c.iTeam, 2, c.vPos.x, c.vPos.y, 150.0f);
        EXPECT_EQ(zones.IsPlayerInCrossFromZone(c.iTeam, 2), c.bFrom);
        EXPECT_EQ(zones.IsPlayerInCrossIntoZone(c.iTeam, 2), c.bInto);
    }
    // The play area is smaller than the pitch: 95 percent of the half length and half width is
    // still in, 96 percent along either axis is out. These calls are static and take just a
    // position.
    EXPECT_TRUE(CPitchZones::IsPosInPlayArea({0.95f * L / 2.0f, -0.95f * W / 2.0f, 0.0f}));
    EXPECT_FALSE(CPitchZones::IsPosInPlayArea({0.96f * L / 2.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(CPitchZones::IsPosInPlayArea({0.0f, -0.96f * W / 2.0f, 0.0f}));
}

} // namespace
