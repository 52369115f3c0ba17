// The keeper's tend-goal skill in a match: which state he runs in each
// restart state, with the ball loose and with the ball held, where he is sent,
// how a save takes over, and the skill's record.
#include "AI/PlaySkills/TendGoal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "AI/Skills/PositioningSkills.h"
#include "AI/Skills/ProbeSkill.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Steering/Steering.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "AI/Skills/SkillMatchFixture.h"
#include "AI/Skills/SkillTestSupport.h"

namespace {

// The states of other groups' types: where the pool has no class of a type
// yet, a probe of it stands in. The cases check which type runs, never what
// the state itself does.
void AddStandInStates() {
    CSkillPool& pool = CSkillPool::GetInstance();
    auto add = [&](auto probe) {
        // SetUp calls this before every test, and the pool lives on between them. The check keeps
        // a class the pool already has and stops further clones from piling up on later calls.
        if (!pool.CanHandOut(probe.GetType())) pool.AddClones(probe, 4);
    };
    add(TProbeSkill<eSkill_InterceptBall>());
    add(TProbeSkill<eSkillGK_PickUpBall>());
    add(TProbeSkill<eSkill_PutBallBackInPlay>());
    add(TProbeSkill<eSkillGK_SaveBall>());
    add(TProbeSkill<eSkillGK_AnimatedBallBehindDefense>());
}

// Both markers are negative so that they cannot be mistaken for real values: this one for a skill
// type, the next for a count of draws.
constexpr int32_t c_iUnchanged = -2; // the state object itself goes on
constexpr int32_t c_iAnyDraws = -1;  // the state is another group's

// With eTarget_Any the steering target of a row is not checked at all.
enum ETarget { eTarget_Any, eTarget_Default, eTarget_CornerDefence };

// A first-half match, nothing played: team 0 defends the goal at -x. The
// cases drive a tend-goal skill of their own for team 0's keeper.
class TendGoalTest : public MatchFixture {
protected:
    // The set-up leaves no reason for the keeper to act: the ball rests at the centre spot, the
    // last corner is long past and both defences stand well upfield. A case then changes only what
    // it is about.
    void SetUp() override {
        MatchFixture::SetUp();
        AddStandInStates();
        StartInFirstHalf();
        GamePlayState.SetState(eGamePlay_InPlay);
        goal = Pitch.GetGoalCentre(0);
        // Upfield and the rows below add distances to goal.x to move away from the goal. That
        // works only if team 0's goal lies on the negative side, so the set-up stops here
        // otherwise.
        ASSERT_LT(goal.x, 0.0f);
        QvVec3 keeperPos;
        GetKeeperDefaultPosition(keeperPos, 0);
        Place(0, 0, keeperPos.x, keeperPos.y);
        Place(1, 0, -goal.x - 228.6f, 0.0f);
        // The defence stands upfield of every ball the cases place.
        for (int32_t p = 1; p < 5; ++p) {
            Place(0, p, goal.x + 4000.0f, -1200.0f + 600.0f * p);
            Place(1, p, goal.x + 5000.0f, -1200.0f + 600.0f * p);
        }
        GameController.m_iNumFramesSinceCornerKick = 99999;
        LooseBall({0.0f, 0.0f, 0.0f});
        // The skill under test is separate from the one the keeper himself runs. It is driven
        // directly through Update and given back to the pool in TearDown.
        skill = static_cast<CSkillGK_TendGoal*>(CSkillPool::GetInstance().AcquireSkill(eSkillGK_TendGoal));
        ASSERT_NE(skill, nullptr);
        skill->Start(&Keeper());
    }
    // The pool outlives the test, so a skill that was not released would stay in use and leave
    // fewer for the tests after it.
    void TearDown() override {
        ISkill* s = skill;
        CSkillPool::GetInstance().ReleaseSkill(s);
        MatchFixture::TearDown();
    }

    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        // The target is set along with the position, and the state says it has been reached, so
        // the player stands still instead of heading for an earlier target.
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    static CTeamPlayer& Keeper() { return ZentroAI.GetPlayer(0, 0); }
    QvVec3 Upfield(float d, float y = 0.0f) const { return {goal.x + d, y, 0.0f}; }

    // The speed is derived from the velocity so that the two agree, and the future path is rebuilt
    // last, once position, velocity and curve are all in place. Changing the ball without that
    // last step would leave the path of the previous ball.
    static void LooseBall(const QvVec3& pos, const QvVec3& vel = {0.0f, 0.0f, 0.0f}) {
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        PlayerAction.m_iPlayerWithBall = -1;
        Ball.SetAnimated(false);
        Ball.SetPos(pos);
        Ball.m_vVel = vel;
        Ball.m_fSpeed = QvVec3Length(vel);
        Ball.m_fCurve = 0.0f;
        Ball.UpdateFuturePath();
    }
    // The slot controls the ball at the point (a standing ball).
    static void HeldBall(int32_t t, int32_t p, const QvVec3& pos, bool inHands) {
        // The holder is moved onto the ball as well, so a position given to him before this call
        // is lost.
        Place(t, p, pos.x, pos.y);
        PlayerAction.m_iTeamWithBall = t;
        PlayerAction.m_iActionPlayer = p;
        PlayerAction.m_iPlayerWithBall = p;
        PlayerAction.m_bIsAnyPlayerHoldingBall = inHands;
        Ball.SetAnimated(true);
        Ball.SetPos(pos);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Ball.m_fSpeed = 0.0f;
        Ball.UpdateFuturePath();
    }

    // The state the case starts from, started as a change would start it.
    void StartFrom(int32_t type) { skill->SetState(&Keeper(), CSkillPool::GetInstance().AcquireSkill(type)); }
    // A tend-goal skill may have no state at all, in which case this gives eSkill_None instead of
    // following a null pointer.
    int32_t StateType() const { return skill->CurrentState() ? skill->CurrentState()->GetType() : eSkill_None; }

    // One update, counting the numbers it drew; the generator is first put
    // where the first draws cannot fall below the keeper-position state's
    // one-in-a-hundred chance.
    int32_t UpdateCountingDraws() {
        SkillTestSupport::SeedWhere([] {
            // A keeper-position state draws two numbers when it starts and one in its update, so
            // four tested numbers cover the three that a case counts. If one fell below 0.01, the
            // state's rare chance would come up and the count would no longer be predictable.
            for (int32_t i = 0; i < 4; ++i)
                if (QvRndFloat(1.0f) < 0.01f) return false;
            return true;
        });
        return SkillTestSupport::Draws([&] { skill->Update(&Keeper()); });
    }
    // The case runs on a tend-goal skill of its own, just started.
    template <class F> void WithFreshSkill(F&& run) {
        CSkillGK_TendGoal* own =
            static_cast<CSkillGK_TendGoal*>(CSkillPool::GetInstance().AcquireSkill(eSkillGK_TendGoal));
        // The swap puts the new skill into the fixture's member, so StateType and
        // UpdateCountingDraws work on it without change. The second swap restores the fixture's
        // skill and leaves the new one in own for release. A fatal assertion inside run only
        // leaves the lambda, so the clean-up still happens.
        std::swap(own, skill);
        skill->Start(&Keeper());
        run();
        std::swap(own, skill);
        ISkill* s = own;
        CSkillPool::GetInstance().ReleaseSkill(s);
    }
    // The intercept answers: the keeper's frames, his team-mates' and the
    // opponents' best.
    static void Intercepts(int32_t keeper, int32_t mates, int32_t opponents) {
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) {
                // All of team 1, its keeper included, gets the opponents' frames. In team 0 only
                // player 0 gets the keeper's value.
                const int32_t frames = t == 1 ? opponents : p == 0 ? keeper : mates;
                // The intercept point is where the ball is now, so the ball must be placed before
                // this helper is called.
                InterceptSolver.StoreIntercept(t, p, Ball.GetPos(), frames);
            }
        // The fastest players are worked out from the stored frames, so this has to follow the
        // loop.
        InterceptSolver.UpdateFastestPlayers();
    }

    QvVec3 goal;
    CSkillGK_TendGoal* skill = nullptr;
};

// Distances to the goal are measured along the ground, so the height is dropped first.
QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

// Each row starts from a state, runs one update and checks the resulting state, the numbers drawn
// and, where it matters, the steering target. Three draws mean that a keeper-position state was
// started and updated, one that it simply went on, and none that the placeholder runs.
TEST_F(TendGoalTest, EachGamePlayStateChoosesItsStateAndPlace) {
    struct SCase {
        const char* szName;
        int32_t iState;
        int32_t iTeamWithBall;
        float fBallX, fBallY; // upfield of the goal line, across
        int32_t iFrom, iExpected;
        ETarget eTarget;
        int32_t iDraws; // a started keeper-position state draws 2, its update 1
    };
    const float half = Pitch.Length() * 0.5f;
    const SCase cases[] = {
        // A shot from beyond halfway: the keeper only takes his place.
        {"in play, ball in the opponents' half", eGamePlay_InPlay, 1, half + 300.0f, 0.0f, eSkill_DummySkill,
         eSkill_KeepGoodPosition, eTarget_Any, 3},
        {"throw-in", eGamePlay_ThrowIn, 1, 2000.0f, 1500.0f, eSkill_KeepGoodPosition, eSkill_DummySkill,
         eTarget_Default, 0},
        // The keeper-position state starts afresh every frame of the throw.
        {"taking a throw-in", eGamePlay_TakingThrowIn, 1, 2000.0f, 1500.0f, eSkill_KeepGoodPosition,
         eSkill_KeepGoodPosition, eTarget_Any, 3},
        {"the opponents' corner", eGamePlay_Corner, 1, 0.0f, 1500.0f, eSkill_KeepGoodPosition, eSkill_DummySkill,
         eTarget_Default, 0},
        {"an own corner plays on", eGamePlay_Corner, 0, 2.0f * half, 1500.0f, eSkill_DummySkill,
         eSkill_KeepGoodPosition, eTarget_Any, 3},
        {"the opponents taking a corner", eGamePlay_TakingCorner, 1, 0.0f, 1500.0f, eSkill_KeepGoodPosition,
         eSkill_DummySkill, eTarget_CornerDefence, 0},
        {"taking an own corner plays on", eGamePlay_TakingCorner, 0, 2.0f * half, 1500.0f, eSkill_DummySkill,
         eSkill_KeepGoodPosition, eTarget_Any, 3},
        {"goal kick", eGamePlay_GoalKick, 0, 400.0f, 600.0f, eSkill_KeepGoodPosition, eSkill_DummySkill,
         eTarget_Any, 0},
        {"taking an own goal kick", eGamePlay_TakingGoalKick, 0, 400.0f, 600.0f, eSkill_KeepGoodPosition,
         eSkill_PutBallBackInPlay, eTarget_Any, c_iAnyDraws},
        {"the opponents taking a goal kick", eGamePlay_TakingGoalKick, 1, 2.0f * half - 400.0f, 600.0f,
         eSkill_DummySkill, eSkill_KeepGoodPosition, eTarget_Any, 3},
        {"taking a penalty", eGamePlay_TakingPenalty, 1, 1097.28f, 0.0f, eSkill_KeepGoodPosition, c_iUnchanged,
         eTarget_Any, 1},
        {"kick-off", eGamePlay_KickOff, 1, half, 0.0f, eSkill_KeepGoodPosition, eSkill_DummySkill, eTarget_Default,
         0},
        {"goal", eGamePlay_Goal, 1, 0.0f, 0.0f, eSkill_KeepGoodPosition, eSkill_DummySkill, eTarget_Default, 0},
        {"free kick", eGamePlay_FreeKick, 1, 1500.0f, 300.0f, eSkill_KeepGoodPosition, eSkill_DummySkill,
         eTarget_Default, 0},
    };
    // The default position does not depend on the row, so it is worked out once and shared by all
    // rows that expect it.
    QvVec3 defaultPos;
    GetKeeperDefaultPosition(defaultPos, 0);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Away from both places he may be sent, so that any step shows.
        Place(0, 0, goal.x + 600.0f, 900.0f);
        // The ball moves towards his goal line in every row, yet no row expects a save. Neither
        // the restart states nor a ball in the far half let that movement start one.
        LooseBall(Upfield(c.fBallX, c.fBallY), {-60.0f, 0.0f, 0.0f});
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        GamePlayState.SetState(c.iState);
        StartFrom(c.iFrom);
        // The pointer is kept because a type alone cannot show a restart. In the throw being taken
        // the type stays the same but three numbers are drawn, while during the penalty the very
        // same object must go on.
        const ISkill* before = skill->CurrentState();
        // The target is set to the centre of the pitch, far from any place he may be sent, so an
        // order that was never given cannot pass as correct.
        Keeper().GetSteering()->SetTargetDestination({0.0f, 0.0f, 0.0f});

        const int32_t draws = UpdateCountingDraws();

        if (c.iExpected == c_iUnchanged) {
            EXPECT_EQ(skill->CurrentState(), before);
            EXPECT_EQ(StateType(), c.iFrom);
        } else {
            EXPECT_EQ(StateType(), c.iExpected);
        }
        if (c.iDraws != c_iAnyDraws) {
            EXPECT_EQ(draws, c.iDraws);
        }
        const QvVec3 target = Keeper().GetSteering()->GetTargetDestination();
        if (c.eTarget == eTarget_Default) {
            EXPECT_NEAR(target.x, defaultPos.x, 1e-3f);
            EXPECT_NEAR(target.y, defaultPos.y, 1e-3f);
        }
        if (c.eTarget == eTarget_CornerDefence) {
            // Two yards out, one yard towards the ball.
            const QvVec3 toBall = Flat(Ball.GetPos() - goal);
            const float len = QvVec3Length(toBall);
            EXPECT_NEAR(target.x, goal.x + 182.88f + 91.44f * toBall.x / len, 1e-2f);
            EXPECT_NEAR(target.y, goal.y + 91.44f * toBall.y / len, 1e-2f);
            // The two checks above confirm the geometry by separate arithmetic. This one ties the
            // order he was given to the shared function, which the match test below relies on.
            EXPECT_EQ(target, GetCornerDefencePosition(0));
        }
    }
}

TEST_F(TendGoalTest, WithTheBallInTheOpponentsHalfHeOnlyTakesHisPlaceWhateverTheShot) {
    // A long shot from just over halfway whose path crosses his goal line.
    const QvVec3 shot{-100.0f, -2.0f, 10.0f};
    LooseBall(Upfield(Pitch.Length() * 0.5f + 100.0f, 200.0f), shot);
    // Without this check the test could pass for the wrong reason, because a ball that misses the
    // goal line would need no save anyway.
    ASSERT_TRUE(DoesBallTrajectoryIntersectGoalLine(0));
    // A corner this recent is on its own enough to choose the save state when the ball is loose,
    // as the row with 50 frames in the next test shows. Here the ball's half must outrank it.
    GameController.m_iNumFramesSinceCornerKick = 3; // and a corner just taken
    // Even a running save gives way.
    StartFrom(eSkillGK_SaveBall);
    // Two draws for starting the keeper-position state and one for its update make three. A save
    // attempted along the way could show up as further draws.
    EXPECT_EQ(UpdateCountingDraws(), 3) << "the keeper-position state's draws alone: no save attempt";
    EXPECT_EQ(StateType(), eSkill_KeepGoodPosition);
    EXPECT_NE(PlayerAnim.State(0, 0), CPlayerAnim::eState_DoingAction);

    // The same shot from his own half is a save.
    LooseBall(Upfield(Pitch.Length() * 0.5f - 100.0f, 200.0f), shot);
    // The ball now starts 200 closer to his goal with the same velocity, which puts it on his side
    // of halfway. It must still cross the goal line for the save to be expected.
    ASSERT_TRUE(DoesBallTrajectoryIntersectGoalLine(0));
    skill->Update(&Keeper());
    EXPECT_EQ(StateType(), eSkillGK_SaveBall);
}

// The rows are arranged around the limits of each rule. A ball off the pitch is left alone
// although he would reach it first, and a corner 50 frames old brings on the save state while one
// 100 frames old does not. Behind the defence he goes only if no team-mate is quicker and he is
// more than five frames ahead of the opponents.
TEST_F(TendGoalTest, TheLooseBallDecides) {
    struct SCase {
        const char* szName;
        QvVec3 vBall, vVel;
        int32_t iCornerFrames;
        int32_t iKeeperFrames, iMateFrames, iOpponentFrames;
        bool bDefenderBack; // a defender nearer the goal line than the ball
        int32_t iExpected;
        const char* szText; // null: the text stays as it was
    };
    // One row puts the ball 50 beyond this distance. There he keeps his position although he is
    // the quickest to the ball and no defender is back.
    const float quarter = Pitch.Length() * 0.25f;
    const float touch = Pitch.PlayAreaMaxPos().y;
    const SCase cases[] = {
        {"off the pitch", {goal.x + 1500.0f, touch + 200.0f, 0.0f}, {}, 99999, 10, 40, 40, false,
         eSkill_KeepGoodPosition, "Ball off pitch: move to default pos"},
        {"a corner just taken", {goal.x + 3500.0f, 1800.0f, 0.0f}, {}, 50, 10, 40, 40, false, eSkillGK_SaveBall,
         nullptr},
        {"the corner long enough ago", {goal.x + 3500.0f, 1800.0f, 0.0f}, {}, 100, 10, 40, 40, false,
         eSkill_KeepGoodPosition, nullptr},
        {"a shot at goal", {goal.x + 1828.8f, 300.0f, 0.0f}, {-70.0f, 0.0f, 0.0f}, 99999, 40, 40, 10, false,
         eSkillGK_SaveBall, nullptr},
        {"behind the defence, his ball", {goal.x + 1500.0f, 0.0f, 0.0f}, {}, 99999, 10, 30, 16, false,
         eSkill_InterceptBall, "intercepting ball"},
        {"behind the defence, only five frames ahead", {goal.x + 1500.0f, 0.0f, 0.0f}, {}, 99999, 10, 30, 15,
         false, eSkill_KeepGoodPosition, "ball behind defense"},
        {"behind the defence, a team-mate first", {goal.x + 1500.0f, 0.0f, 0.0f}, {}, 99999, 10, 5, 40, false,
         eSkill_KeepGoodPosition, "ball behind defense"},
        {"behind the defence beyond a quarter of the pitch", {goal.x + quarter + 50.0f, 0.0f, 0.0f}, {}, 99999, 10,
         30, 40, false, eSkill_KeepGoodPosition, nullptr},
        {"a defender back", {goal.x + 1500.0f, 0.0f, 0.0f}, {}, 99999, 10, 30, 40, true, eSkill_KeepGoodPosition,
         nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A fresh skill for each row keeps the state and text of one case from leaking into the
        // next.
        WithFreshSkill([&] {
            // The ball in the defender's row lies 1500 from the goal. A defender at 500 is behind
            // it, so the ball no longer counts as behind the defence, while one at 4000 leaves
            // only the keeper.
            Place(0, 1, c.bDefenderBack ? goal.x + 500.0f : goal.x + 4000.0f, -600.0f);
            LooseBall(c.vBall, c.vVel);
            // This comes after LooseBall because it stores the ball's current position. With the
            // keeper at 10 frames, opponents at 16 leave him six ahead and he goes, while
            // opponents at 15 leave five and he stays.
            Intercepts(c.iKeeperFrames, c.iMateFrames, c.iOpponentFrames);
            GameController.m_iNumFramesSinceCornerKick = c.iCornerFrames;
            PlayerAction.m_iTeamWithBall = 1;

            // The text is copied before the update, so rows without a text of their own can check
            // that it did not change.
            const std::string text = skill->GetStateText();
            const int32_t draws = UpdateCountingDraws();

            EXPECT_EQ(StateType(), c.iExpected);
            EXPECT_EQ(skill->GetStateText(), c.szText ? c.szText : text);
            if (c.iExpected == eSkill_KeepGoodPosition) {
                EXPECT_EQ(draws, 3);
            }
        });
    }
}

// Who holds the ball decides here, and for the keeper also whether it is in his hands. For an
// attacker the limit is 20 yards, or 1828.8, so the rows at 1700 and 1900 lie on either side of
// it.
TEST_F(TendGoalTest, WithTheBallHeldTheOwnerDecides) {
    struct SCase {
        const char* szName;
        int32_t iTeam, iPlayer;
        float fUpfield; // where the ball is held
        bool bInHands;
        int32_t iExpected;
        const char* szText; // null: the text stays as it was
    };
    const SCase cases[] = {
        {"in his hands", 0, 0, 300.0f, true, eSkill_PutBallBackInPlay, "Holding Ball"},
        {"at his feet", 0, 0, 300.0f, false, eSkillGK_PickUpBall, "got Ball"},
        {"a team-mate's", 0, 2, 1500.0f, false, eSkill_KeepGoodPosition, nullptr},
        // Beyond the keeper's reach for a steal, within 20 yards of the goal.
        {"an attacker's near the goal", 1, 3, 1700.0f, false, eSkillGK_AnimatedBallBehindDefense, nullptr},
        {"an attacker's farther out", 1, 3, 1900.0f, false, eSkill_KeepGoodPosition, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        WithFreshSkill([&] {
            QvVec3 keeperPos;
            GetKeeperDefaultPosition(keeperPos, 0);
            // The rows in which the keeper has the ball move him onto it, so he is sent back to
            // his usual place before each case. HeldBall must come afterwards, or this would pull
            // him off the ball again.
            Place(0, 0, keeperPos.x, keeperPos.y);
            HeldBall(c.iTeam, c.iPlayer, Upfield(c.fUpfield), c.bInHands);
            // Twenty frames is recent enough to count as a corner just taken, and it differs from
            // the 99999 that ends the danger. The check below can therefore tell a counter that
            // was left alone from one that was set.
            GameController.m_iNumFramesSinceCornerKick = 20;

            const std::string text = skill->GetStateText();
            skill->Update(&Keeper());

            EXPECT_EQ(StateType(), c.iExpected);
            EXPECT_EQ(skill->GetStateText(), c.szText ? c.szText : text);
            // A keeper with the ball ends any corner's danger.
            EXPECT_EQ(GameController.m_iNumFramesSinceCornerKick, c.iTeam == 0 && c.iPlayer == 0 ? 99999 : 20);
        });
    }
}

TEST_F(TendGoalTest, AShotTakesOverFromAnyStateAndARunningSaveGoesOn) {
    StartFrom(eSkillGK_AnimatedBallBehindDefense);
    // An uninterruptable state is one that ordinary decisions may not replace. The first half of
    // the test shows that it holds against a loose ball, the second that a shot overrides it.
    skill->CurrentState()->SetUninterruptable();
    // Nothing but a shot moves him off it.
    LooseBall(Upfield(1500.0f, 0.0f));
    // The opponents are quickest here, which for a plain loose ball behind the defence would send
    // him to his position. The protected state must go on instead.
    Intercepts(40, 40, 10);
    skill->Update(&Keeper());
    ASSERT_EQ(StateType(), eSkillGK_AnimatedBallBehindDefense);
    ISkill* behind = skill->CurrentState();
    // The flag is set again right before the shot, so the result does not depend on whether the
    // update in between left it alone.
    behind->SetUninterruptable();

    LooseBall(Upfield(1828.8f, 300.0f), {-70.0f, 0.0f, 0.0f});
    ASSERT_TRUE(DoesBallTrajectoryIntersectGoalLine(0));
    skill->Update(&Keeper());
    EXPECT_EQ(StateType(), eSkillGK_SaveBall);
    EXPECT_FALSE(CSkillPool::GetInstance().FindEntry(behind)->m_bInUse) << "the state it replaced went back";

    // The next frames of the same shot keep the same save.
    ISkill* save = skill->CurrentState();
    auto* probe = dynamic_cast<TProbeSkill<eSkillGK_SaveBall>*>(save);
    const int32_t starts = probe ? probe->m_Counts.iStarts : 0;
    for (int32_t i = 0; i < 3; ++i) {
        save->SetUninterruptable();
        skill->Update(&Keeper());
        // Comparing the object catches a save that was replaced by another of the same type. The
        // start count below catches one that was started again in place.
        EXPECT_EQ(skill->CurrentState(), save);
    }
    if (probe) {
        EXPECT_EQ(probe->m_Counts.iStarts, starts);
    }
}

TEST_F(TendGoalTest, LifeCycleAndNames) {
    // Reset: not interruptable, a placeholder that was not started.
    EXPECT_FALSE(skill->IsInterruptable());
    EXPECT_FALSE(skill->m_bIsFinished);
    EXPECT_EQ(StateType(), eSkill_DummySkill);
    // While it has a state, the skill answers with that state's name. Its own name appears only
    // when there is none, as the clone below shows.
    EXPECT_EQ(std::string(skill->GetName()), "Skill_DummySkill");

    StartFrom(eSkillGK_SaveBall);
    EXPECT_EQ(std::string(skill->GetName()), std::string(skill->CurrentState()->GetName()));
    EXPECT_NE(std::string(skill->GetName()), "TendGoal");

    // A clone takes the flags and no state; its name is its own.
    ISkill* clone = skill->Clone();
    EXPECT_EQ(static_cast<CSkillGK_TendGoal*>(clone)->CurrentState(), nullptr);
    EXPECT_EQ(std::string(clone->GetName()), "TendGoal");
    EXPECT_FALSE(clone->IsInterruptable());
    // The clone was made directly and never entered the pool, so the test owns it and deletes it
    // instead of releasing it.
    delete clone;

    // Stopped: finished and interruptable, the state handed back for a
    // placeholder.
    ISkill* save = skill->CurrentState();
    auto* probe = dynamic_cast<TProbeSkill<eSkillGK_SaveBall>*>(save);
    const int32_t stops = probe ? probe->m_Counts.iStops : 0;
    skill->Stop(&Keeper());
    EXPECT_TRUE(skill->m_bIsFinished);
    EXPECT_TRUE(skill->IsInterruptable());
    EXPECT_EQ(StateType(), eSkill_DummySkill);
    EXPECT_FALSE(CSkillPool::GetInstance().FindEntry(save)->m_bInUse);
    if (probe) {
        EXPECT_EQ(probe->m_Counts.iStops, stops) << "handed back without being stopped";
    }
}

TEST_F(TendGoalTest, TheKeepersDefaultSkillTendsGoalAndIsResetNotReplaced) {
    for (int32_t t = 0; t < 2; ++t) {
        CTeamPlayer& keeper = ZentroAI.GetPlayer(t, 0);
        ASSERT_EQ(keeper.GetCurrentSkillType(), eSkillGK_TendGoal);
        auto* running = static_cast<CSkillGK_TendGoal*>(keeper.GetCurrentSkill());
        // The keeper's own skill is moved away from its reset condition in two ways, with another
        // state and with the interruptable flag. Both must be undone while the skill object stays
        // the same.
        running->SetState(&keeper, CSkillPool::GetInstance().AcquireSkill(eSkill_KeepGoodPosition));
        running->SetInterruptable();
        keeper.AssignDefaultSKILL();
        EXPECT_EQ(keeper.GetCurrentSkill(), running);
        EXPECT_EQ(running->CurrentState()->GetType(), eSkill_DummySkill);
        EXPECT_FALSE(running->IsInterruptable());
    }
}

// The keepers run their default skill alone while the outfield players wait.
class TendGoalInPlayTest : public SkillMatchFixture {
protected:
    static float DistanceToGoal(int32_t t) {
        const QvVec3 d = Flat(PlayerAnim.Pos(t, 0) - Pitch.GetGoalCentre(t));
        return QvVec3Length(d);
    }
};

TEST_F(TendGoalInPlayTest, KeepersStayBetweenTheirGoalAndTheBallAndDefendACorner) {
    for (int32_t t = 0; t < 2; ++t) ASSERT_EQ(ZentroAI.GetPlayer(t, 0).GetCurrentSkillType(), eSkillGK_TendGoal);
    // The keepers get 150 frames to walk from where they start to where they want to be before
    // their distance is judged.
    StepFrames(150);
    // The upper limit is half the width of the goal mouth plus one yard, and the lower one two
    // yards. Each has 30 to spare because a player does not stop exactly on his target.
    const float farthest = Pitch.GetGoalMouthTopCorner(0).y + 91.44f;
    for (int32_t t = 0; t < 2; ++t) {
        SCOPED_TRACE(t);
        EXPECT_LT(DistanceToGoal(t), farthest + 30.0f);
        EXPECT_GT(DistanceToGoal(t), 182.88f - 30.0f) << "out of his goal";
    }

    // Team 0 puts the ball behind its own line: team 1's corner. Its keeper
    // plays on; team 0's waits two yards out and a yard towards the ball.
    PlayerAction.m_iTeamWithBall = 0;
    // Team 0 had the ball last and it is 100 behind that team's own goal line, which makes this a
    // corner for team 1.
    GamePlayState.AwardCorner({Pitch.GetGoalCentre(0).x - 100.0f, 1500.0f, 0.0f});
    ASSERT_TRUE(StepUntil([] { return GamePlayState.State() == eGamePlay_TakingCorner; }, 2000));
    // Waiting until the countdown is almost over gives the keeper as much time as possible to
    // reach his place before the corner is played.
    ASSERT_TRUE(StepUntil([] { return GamePlayState.RestartCountdown() < 5; }, 200));
    // The place depends on where the ball lies, so it is asked for only after the wait, when the
    // ball is ready for the corner.
    const QvVec3 corner = GetCornerDefencePosition(0);
    const QvVec3 keeper = PlayerAnim.Pos(0, 0);
    EXPECT_LT(QvVec3Length(Flat(keeper - corner)), 30.0f);
    EXPECT_EQ(static_cast<CSkillGK_TendGoal*>(ZentroAI.GetPlayer(0, 0).GetCurrentSkill())->CurrentState()->GetType(),
              eSkill_DummySkill);
    EXPECT_EQ(static_cast<CSkillGK_TendGoal*>(ZentroAI.GetPlayer(1, 0).GetCurrentSkill())->CurrentState()->GetType(),
              eSkill_KeepGoodPosition);
}


// The skill with a keeper-position state of known distances, written with a
// value of each kind after it.
void WriteWithTrailer(CSkillGK_TendGoal& skill, CRobustSnapshot& s) {
    s.Reset();
    skill.Write(s);
    s.WriteInt(4242);
    s.WriteFloat(2.5f);
    s.WriteBool(true);
    s.ResetReadPosition();
}

void ExpectTrailer(CRobustSnapshot& s) {
    // The starting values differ from all three expected ones, so a read that delivers nothing
    // cannot pass.
    int32_t i = 0;
    float f = 0.0f;
    bool b = false;
    s.ReadInt(i);
    s.ReadFloat(f);
    s.ReadBool(b);
    EXPECT_EQ(i, 4242);
    EXPECT_EQ(f, 2.5f);
    EXPECT_TRUE(b);
    EXPECT_TRUE(s.IsFullyRead());
}

TEST_F(TendGoalTest, TheRecordRoundTripsItsStateNotStarted) {
    StartFrom(eSkill_KeepGoodPosition);
    auto* kept = static_cast<CSkill_KeepGoodPosition*>(skill->CurrentState());
    // Both distances can be held exactly as floats, so the checks after reading can ask for
    // equality without a tolerance.
    kept->m_fMinDefenseDist = 12.5f;
    kept->m_fMaxDefenseDist = 250.25f;
    skill->SetInterruptable();
    CRobustSnapshot s;
    WriteWithTrailer(*skill, s);

    auto* back = static_cast<CSkillGK_TendGoal*>(CSkillPool::GetInstance().AcquireSkill(eSkillGK_TendGoal));
    // A skill taken from the pool already holds a placeholder state. Reading replaces it, and the
    // check below makes sure that it went back to the pool.
    const ISkill* placeholder = back->CurrentState();
    // Starting a keeper-position state draws random numbers. An unchanged seed therefore proves
    // that Read filled in the state without starting it, which would also have overwritten the
    // stored distances.
    const uint32_t seed = RndSeed;
    back->Read(s);
    EXPECT_EQ(RndSeed, seed) << "the stored state is not started";
    ExpectTrailer(s);
    ASSERT_EQ(back->CurrentState()->GetType(), eSkill_KeepGoodPosition);
    // The original still runs its own state, so the reading skill must have taken another one from
    // the pool and not share this one.
    EXPECT_NE(back->CurrentState(), kept);
    EXPECT_FALSE(CSkillPool::GetInstance().FindEntry(placeholder)->m_bInUse);
    const auto* read = static_cast<const CSkill_KeepGoodPosition*>(back->CurrentState());
    EXPECT_EQ(read->m_fMinDefenseDist, 12.5f);
    EXPECT_EQ(read->m_fMaxDefenseDist, 250.25f);
    EXPECT_TRUE(back->IsInterruptable());

    SCompareLines compare;
    s.ResetReadPosition();
    EXPECT_TRUE(back->Compare(s, nullptr));
    EXPECT_TRUE(compare.lines.empty());
    ExpectTrailer(s);
    ISkill* b = back;
    CSkillPool::GetInstance().ReleaseSkill(b);
}

TEST_F(TendGoalTest, ASkillWithoutAStateReadsBackWithout) {
    // This one is built directly and not taken from the pool, since a pooled skill would come with
    // a placeholder.
    CSkillGK_TendGoal stateless; // never reset: no state
    CRobustSnapshot s;
    WriteWithTrailer(stateless, s);
    // The reading skill is given a state first, so the test shows that a record without one
    // removes it and returns it to the pool.
    StartFrom(eSkill_KeepGoodPosition);
    const ISkill* state = skill->CurrentState();
    skill->Read(s);
    ExpectTrailer(s);
    EXPECT_EQ(skill->CurrentState(), nullptr);
    EXPECT_FALSE(CSkillPool::GetInstance().FindEntry(state)->m_bInUse);
    SCompareLines compare;
    s.ResetReadPosition();
    EXPECT_TRUE(skill->Compare(s, nullptr));
    EXPECT_TRUE(compare.lines.empty());
}

// When the stored state has another type, Compare must still take in its data to stay in step,
// using a state borrowed from the pool. The rows check the printed lines, the position in the
// record and that the borrowed state is returned.
TEST_F(TendGoalTest, ComparingWithAnotherStoredStateNamesBothAndReadsPastIt) {
    StartFrom(eSkill_KeepGoodPosition);
    auto* kept = static_cast<CSkill_KeepGoodPosition*>(skill->CurrentState());
    kept->m_fMaxDefenseDist = 300.0f;
    CRobustSnapshot s;
    WriteWithTrailer(*skill, s);
    const struct {
        const char* szName;
        int32_t iState;
        bool bFinished;
        std::vector<std::string> lines;
    } cases[] = {
        {"the same state type", eSkill_KeepGoodPosition, false,
         {"   <skill data> m_fMaxDefenseDist 0.000!=300.000"}},
        {"another state type", eSkill_DummySkill, false, {"<skill data> m_pSkill : DummySkill != KeepGoodPosition"}},
        {"another state type and a flag", eSkillGK_SaveBall, true,
         {"   <skill data> m_bIsFinished true!=false", "<skill data> m_pSkill : SaveBall != KeepGoodPosition"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.szName);
        auto* other = static_cast<CSkillGK_TendGoal*>(CSkillPool::GetInstance().AcquireSkill(eSkillGK_TendGoal));
        other->SetState(&Keeper(), CSkillPool::GetInstance().AcquireSkill(c.iState));
        // Starting the state drew its distances at random, so the lower one is copied from the
        // stored skill and the upper one fixed at 0. Exactly one difference remains, printed as
        // 0.000 against the stored 300.000.
        if (c.iState == eSkill_KeepGoodPosition) {
            auto* own = static_cast<CSkill_KeepGoodPosition*>(other->CurrentState());
            own->m_fMinDefenseDist = kept->m_fMinDefenseDist;
            own->m_fMaxDefenseDist = 0.0f;
        }
        other->m_bIsFinished = c.bFinished;
        // The count is taken after the skill has got its own state, so only a state that Compare
        // borrows and fails to return could change it.
        int32_t freeKept = 0;
        for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(eSkill_KeepGoodPosition))
            freeKept += e.m_bInUse ? 0 : 1;
        const ISkill* state = other->CurrentState();

        SCompareLines compare;
        s.ResetReadPosition();
        EXPECT_FALSE(other->Compare(s, nullptr));
        EXPECT_EQ(compare.lines, c.lines);
        ExpectTrailer(s);
        EXPECT_EQ(other->CurrentState(), state) << "comparing changes nothing";
        int32_t freeAfter = 0;
        for (const CSkillPool::SEntry& e : CSkillPool::GetInstance().List(eSkill_KeepGoodPosition))
            freeAfter += e.m_bInUse ? 0 : 1;
        EXPECT_EQ(freeAfter, freeKept) << "the stored state read past went back";
        ISkill* o = other;
        CSkillPool::GetInstance().ReleaseSkill(o);
    }
}

TEST_F(TendGoalTest, AStoredStateTypeThePoolCannotHandOutRefusesTheRecord) {
    StartFrom(eSkill_KeepGoodPosition);
    const ISkill* state = skill->CurrentState();
    SCompareLines compare;
    // The values lie below the range, inside it and above it. An in-range type with no skills in
    // the pool has to be refused just like a number that is no type at all.
    for (int32_t type : {-2, 13, 16, 37}) {
        SCOPED_TRACE(type);
        CRobustSnapshot s;
        s.Reset();
        // Both flags are stored as true while the skill itself is not finished. If Read took over
        // the flags before it had checked the type, the check on m_bIsFinished below would fail.
        s.WriteBool(true);
        s.WriteBool(true);
        s.WriteInt(type);
        s.WriteBool(false);
        s.WriteBool(true);
        s.ResetReadPosition();
        EXPECT_THROW(skill->Read(s), std::runtime_error);
        EXPECT_EQ(skill->CurrentState(), state);
        EXPECT_FALSE(skill->m_bIsFinished) << "nothing of the refused record taken";
        // Read stopped partway through the record, so it is rewound to let Compare meet the same
        // bad type from the beginning.
        s.ResetReadPosition();
        EXPECT_THROW(skill->Compare(s, nullptr), std::runtime_error);
    }
}

} // namespace
