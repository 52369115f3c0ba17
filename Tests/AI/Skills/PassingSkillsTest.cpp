// The pass, shot, cross, clearance and restart-taker skills in a match: the
// kicks they start and when they finish, the running pass or shot against
// the skills offered after it, the ball that stays at the passer's feet, the
// taker's receiver and countdown, their draws and their records.
#include "AI/PlaySkills/PassingSkills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/Skills/SkillPool.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlays.h"
#include "SkillTestSupport.h"
#include "TestSupport/CompareLines.h"
#include "TestSupport/RandomDraws.h"

namespace {

using SkillTestSupport::Draws;
using SkillTestSupport::RoundTrip;

// Stands for the interception skill until its class is in the pool: only its
// priority matters here.
class CInterceptionProbe : public TPlainSkill<CInterceptionProbe, eSkill_InterceptBall, false> {
public:
    // Does nothing, so a player who runs the probe stands where the case put him.
    void Update(CTeamPlayer*) override {}
    const char* GetName() const override { return "InterceptionProbe"; }
    // Higher than the move's 5, which a running pass or shot refuses; at 10 the probe gets past
    // both of them.
    int32_t GetPriority() const override { return 10; }
};

// Which of team 1's players ask for a pass (bit per player).
uint32_t s_uRequesting = 0;

// A first-half match in play with the ball loose; team 0 stands far off on
// its own half, team 1's players are the AI's and no rules hand out skills,
// so what runs is what the case gives.
class PassingSkillsTest : public MatchFixture {
protected:
    // The fixture's own set-up comes first, because the steps after it work on the match it
    // builds.
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        GameState.EndSeconds = 600.0f; // no half time while the case runs
        // Without a rule base no rule of either team hands out a skill, so none can push aside the
        // skill a case has assigned.
        for (int32_t t = 0; t < 2; ++t) ZentroAI.GetTeam(t).SetRuleBase(nullptr);
        for (int32_t p = 0; p < 5; ++p) {
            // The y values run from -1000 to 1000 in steps of 500, so player 2, whom most cases
            // use, starts at y = 0 in both teams.
            Place(0, p, -4000.0f, -1000.0f + 500.0f * p);
            Place(1, p, 1500.0f, -1000.0f + 500.0f * p);
        }
        Calm();
        CSkillPool& pool = CSkillPool::GetInstance();
        // The pool is a singleton and can outlive a single case, so the probe is added only while
        // no interception skill can be handed out; adding it blindly would pile up four more
        // clones per case.
        if (!pool.CanHandOut(eSkill_InterceptBall)) pool.AddClones(CInterceptionProbe(), 4);
        s_uRequesting = 0;
        // The hook captures nothing and reads the file-level mask at the moment of the call, so a
        // case can change who is asking just by writing s_uRequesting. The shift binds tighter
        // than the &: with a mask of 1u << 4, player 4 gives 16 >> 4 & 1 = 1 and player 3 gives 16
        // >> 3 & 1 = 0. Team 0 never asks.
        PlaySkillNeighbours.IsPlayerRequestingAPass = [](int32_t team, int32_t player) {
            return team == 1 && (s_uRequesting >> player & 1u) != 0;
        };
    }
    void TearDown() override {
        // The hook is global state and would otherwise stay set after the case.
        PlaySkillNeighbours.IsPlayerRequestingAPass = nullptr;
        MatchFixture::TearDown();
    }

    // In play, the ball loose and still in the middle, no kick under way:
    // whatever a case's kick before left (a goal, a pass received).
    static void Calm() {
        GamePlayState.SetState(eGamePlay_InPlay);
        // A player index of -1 means that nobody has the ball.
        PlayerAction.SetPlayerWithBall(-1);
        Ball.SetPos({0.0f, 0.0f, 0.0f});
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        CBlackboard::GetInstance().ClearKick();
    }
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        // Position and target are set to the same point, so he has nowhere left to walk and stays
        // where he was put.
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    // Places team 1's player facing the point.
    static void PlaceFacing(int32_t p, float x, float y, const QvVec3& towards) {
        // The placing comes first, since the angles are worked out from where he stands to the
        // point.
        Place(1, p, x, y);
        // Current and desired angle are set together: with only the current one set he would still
        // turn back towards his old desired angle.
        PlayerAnim.SetCurrentFacingAngleFromTargetPos(1, p, towards);
        PlayerAnim.SetDesiredFacingAngleFromTargetPos(1, p, towards);
    }
    static CTeamPlayer& Bot(int32_t p) { return ZentroAI.GetPlayer(1, p); }
    static bool HasBall(int32_t p) { return PlayerAction.IsPlayerWithBall(1, p); }
    template <class Skill>
    static Skill* Acquire() {
        // The cast is sound because the pool is asked for the skill by the class's own type
        // number. Whoever calls this must assign the skill to a player or release it, or its pool
        // entry stays in use.
        return static_cast<Skill*>(CSkillPool::GetInstance().AcquireSkill(Skill::c_iType));
    }
    static void Release(ISkill* skill) { CSkillPool::GetInstance().ReleaseSkill(skill); }
    // A skill the pool has no entry for counts as not in use.
    static bool IsPooledInUse(const ISkill* skill) {
        const CSkillPool::SEntry* entry = CSkillPool::GetInstance().FindEntry(skill);
        return entry && entry->m_bInUse;
    }
    // Team 1's player back on a finished wait skill, which any offer replaces.
    static void Idle(int32_t p) { Bot(p).ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(eSkill_WaitAndTrackBall)); }
    // Target, receiver and kind of kick are all set before the pass is handed out, so it is
    // complete when it starts.
    static CSkill_PassBall* Pass(const QvVec3& target, int32_t receiver, int32_t kickType) {
        auto* pass = Acquire<CSkill_PassBall>();
        pass->SetTargetAndReceiver(target, receiver);
        pass->SetKickType(kickType);
        return pass;
    }
    static const CBlackboard& Board() { return CBlackboard::GetInstance(); }
};

// ------------------------------------------------------------ pass

TEST_F(PassingSkillsTest, APassKicksOnlyAlongTheGroundOrChippedAndFinishesWhenTheKickIsOver) {
    const QvVec3 target{1500.0f, 1200.0f, 0.0f};
    const struct {
        const char* what;
        int32_t kickType;
        bool kicks;
    } cases[] = {
        {"along the ground", 0, true}, {"chipped", 1, true}, {"no kick type", -1, false},
        {"type 2", 2, false},          {"type 7", 7, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left the ball rolling or a kick recorded, so each row starts
        // from a quiet match.
        Calm();
        // He faces away from the receiver, the ball at his feet.
        PlaceFacing(2, 1500.0f, 0.0f, {1500.0f, -1000.0f, 0.0f});
        Place(1, 3, target.x, target.y);
        Idle(2);
        Bot(2).GiveBall();
        // Guards the set-up: if he already faced the target, the later facing check would say
        // nothing about the skill turning him.
        ASSERT_FALSE(Bot(2).IsFacingPosition(target));
        // The height of 40 is there to be dropped: the pass keeps its target on the ground, as the
        // next check shows.
        CSkill_PassBall* pass = Pass({target.x, target.y, 40.0f}, 3, c.kickType);
        EXPECT_EQ(pass->GetTarget().z, 0.0f);
        Bot(2).AssignSkill(pass);
        ASSERT_EQ(Bot(2).GetCurrentSkill(), pass);
        // The number is read before the first step, so any change seen while stepping is this
        // pass's own kick.
        const int32_t kicks = Board().GetKickID();
        if (c.kicks) {
            ASSERT_TRUE(StepUntil([&] { return Board().GetKickID() != kicks; }, 200));
            EXPECT_TRUE(pass->HasKicked());
            EXPECT_TRUE(Bot(2).IsFacingPosition(target));
            EXPECT_EQ(Board().GetKickID(), kicks + 1);
            EXPECT_EQ(Board().GetKickingPlayer(), 2);
            EXPECT_EQ(Board().GetKickType(), c.kickType) << "recorded as that kind of kick";
            EXPECT_EQ(Board().GetPassTarget(), target);
            // Kicking and finishing are separate moments: HasKicked turns true with the kick,
            // m_bIsFinished only once the kick is over.
            EXPECT_FALSE(pass->m_bIsFinished) << "the kick is under way";
            ASSERT_TRUE(StepUntil([&] { return pass->m_bIsFinished; }, 100));
            EXPECT_FALSE(HasBall(2));
            EXPECT_FALSE(PlayerAnim.State(1, 2) == CPlayerAnim::eState_DoingAction);
            EXPECT_TRUE(pass->IsInterruptable());
        } else {
            // Kick types other than 0 and 1 still let him turn but never start a kick, so the pass
            // stays unfinished, uninterruptable and with the ball at his feet.
            StepFrames(150);
            EXPECT_TRUE(Bot(2).IsFacingPosition(target)) << "he still turns";
            EXPECT_FALSE(pass->HasKicked());
            EXPECT_FALSE(pass->m_bIsFinished);
            EXPECT_FALSE(pass->IsInterruptable());
            EXPECT_EQ(Board().GetKickID(), kicks);
            EXPECT_TRUE(HasBall(2));
        }
        Idle(2);
        // The pointer may still be read after the pass has left the player, because the pool keeps
        // its skill objects and only marks them free.
        EXPECT_EQ(pass->GetKickType(), -1) << "stopped";
        EXPECT_EQ(pass->GetReceiver(), -1);
    }
}

// Start and Update are called by hand and the match isn't stepped, so the case alone decides when
// the kick animation ends and who has the ball.
TEST_F(PassingSkillsTest, APassWhoseBallStaysAtHisFeetIsTriedAgain) {
    const QvVec3 target{1500.0f, 1200.0f, 0.0f};
    PlaceFacing(2, 1500.0f, 0.0f, target);
    Bot(2).GiveBall();
    CSkill_PassBall* pass = Pass(target, 3, 0);
    pass->Start(&Bot(2));
    // He already faces the target, so the first update kicks at once; a pass takes no random
    // number for that.
    EXPECT_EQ(Draws([&] { pass->Update(&Bot(2)); }), 0);
    ASSERT_TRUE(pass->HasKicked());
    ASSERT_EQ(PlayerAnim.State(1, 2), CPlayerAnim::eState_DoingAction);
    pass->Update(&Bot(2));
    EXPECT_FALSE(pass->m_bIsFinished) << "the kick is still under way";

    // The kick is over and the ball is still his.
    PlayerAnim.Inst(1, 2).State = CPlayerAnim::eState_TargetPosReached;
    ASSERT_TRUE(HasBall(2));
    const int32_t kicks = Board().GetKickID();
    // Trying again takes two updates: this one only takes back the kicked flag, the next one
    // kicks, which raises the kick number by one.
    pass->Update(&Bot(2));
    EXPECT_FALSE(pass->m_bIsFinished);
    EXPECT_FALSE(pass->HasKicked());
    pass->Update(&Bot(2));
    EXPECT_TRUE(pass->HasKicked()) << "kicked again";
    EXPECT_EQ(Board().GetKickID(), kicks + 1);

    // Over, and the ball gone: finished.
    PlayerAnim.Inst(1, 2).State = CPlayerAnim::eState_TargetPosReached;
    // With the animation over, possession decides between finishing and another try, so the ball
    // is taken from him before the update.
    PlayerAction.SetPlayerWithBall(-1);
    pass->Update(&Bot(2));
    EXPECT_TRUE(pass->m_bIsFinished);
    EXPECT_TRUE(pass->HasKicked());
    // The pass was never assigned to the player, so the case has to give it back itself.
    Release(pass);
}

// Each row puts a pass or shot on player 2, sets its two flags, offers a second skill and looks at
// which one runs. An unfinished pass or shot refuses a move of priority 5 and yields to an
// interception of priority 10; the interruptable flag doesn't change that.
TEST_F(PassingSkillsTest, AnUnfinishedPassOrShotGivesWayOnlyToAHigherPriority) {
    const QvVec3 target{1500.0f, 1200.0f, 0.0f};
    enum ERunning { ePass, eShot };
    const struct {
        const char* what;
        ERunning running;
        bool runningFinished, runningInterruptable;
        // A function rather than a ready skill, so each offer is taken from the pool only when its
        // row runs and not when the table is built.
        std::function<ISkill*()> offer;
        bool same;
        int32_t runsAfter; // -1: the running skill itself
    } cases[] = {
        {"the same pass", ePass, false, false, [&] { return Pass(target, 3, 0); }, true, -1},
        {"the same pass as a chip: the kind is not compared", ePass, false, false, [&] { return Pass(target, 3, 1); },
         true, -1},
        {"a pass to another point", ePass, false, false, [&] { return Pass({1500.0f, 1201.0f, 0.0f}, 3, 0); }, false,
         -1},
        {"a pass to another receiver", ePass, false, false, [&] { return Pass(target, 4, 0); }, false, -1},
        {"a move, priority 5", ePass, false, false,
         [] { return CSkillPool::GetInstance().AcquireSkill(eSkill_MoveToPosition); }, false, -1},
        {"a move, whatever the pass's interruptable flag says", ePass, false, true,
         [] { return CSkillPool::GetInstance().AcquireSkill(eSkill_MoveToPosition); }, false, -1},
        {"an interception, priority 10", ePass, false, false,
         [] { return CSkillPool::GetInstance().AcquireSkill(eSkill_InterceptBall); }, false, eSkill_InterceptBall},
        {"a finished pass gives way to a move", ePass, true, false,
         [] { return CSkillPool::GetInstance().AcquireSkill(eSkill_MoveToPosition); }, false, eSkill_MoveToPosition},
        {"a move against a shot", eShot, false, true,
         [] { return CSkillPool::GetInstance().AcquireSkill(eSkill_MoveToPosition); }, false, -1},
        {"an interception against a shot", eShot, false, false,
         [] { return CSkillPool::GetInstance().AcquireSkill(eSkill_InterceptBall); }, false, eSkill_InterceptBall},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the skill left by the row before, which could otherwise refuse the new
        // running skill.
        Idle(2);
        // Both branches are cast to the base because the conditional operator needs one common
        // pointer type.
        ISkill* running = c.running == ePass ? static_cast<ISkill*>(Pass(target, 3, 0))
                                             : static_cast<ISkill*>(Acquire<CSkill_ShootBallAtGoal>());
        Bot(2).AssignSkill(running);
        ASSERT_EQ(Bot(2).GetCurrentSkill(), running);
        // The flags are written after the assignment, so nothing done when the skill starts can
        // overwrite what the row asks for.
        running->m_bIsFinished = c.runningFinished;
        running->m_bIsInterruptable = c.runningInterruptable;
        ISkill* offered = c.offer();
        ASSERT_NE(offered, nullptr);
        // For a pass, sameness means target and receiver: a y of 1201 instead of 1200 makes it
        // another pass, a different kind of kick does not.
        EXPECT_EQ(running->IsSame(*offered), c.same);
        Bot(2).AssignSkill(offered);
        // When the running skill stays, the very same object must still be current and the offered
        // one must be free again, even for an equal pass; otherwise refused offers would use up
        // the pool.
        if (c.runsAfter < 0) {
            EXPECT_EQ(Bot(2).GetCurrentSkill(), running);
            EXPECT_FALSE(IsPooledInUse(offered)) << "the offer went back to the pool";
            if (c.running == ePass) {
                // A stop would have set the receiver to -1, so a 3 shows that the pass ran on
                // untouched. A shot has no receiver to look at.
                EXPECT_EQ(static_cast<CSkill_PassBall*>(running)->GetReceiver(), 3) << "not stopped";
            }
        } else {
            EXPECT_EQ(Bot(2).GetCurrentSkillType(), c.runsAfter);
            // The replaced skill must be handed back too, so exactly one of the two stays in use.
            EXPECT_FALSE(IsPooledInUse(running));
        }
    }
    Idle(2);
}

// ------------------------------------------------------------ shot

TEST_F(PassingSkillsTest, AShotWithoutTheBallFinishesAtOnce) {
    const struct {
        const char* what;
        int32_t team, player; // who has the ball; -1 nobody
        bool finished;
    } cases[] = {
        {"he has it", 1, 2, false},
        {"loose", -1, -1, true},
        {"a team-mate has it", 1, 3, true},
        {"an opponent has it", 0, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Facing away keeps the row with the ball from kicking in its single update, so HasKicked
        // is false in all four rows and only the finished flag tells them apart.
        PlaceFacing(2, 1500.0f, 0.0f, {3000.0f, 0.0f, 0.0f}); // away from the goal he attacks
        // The -1 row must not reach GetPlayer, for which it is no valid index.
        if (c.team < 0)
            PlayerAction.SetPlayerWithBall(-1);
        else
            ZentroAI.GetPlayer(c.team, c.player).GiveBall();
        auto* shot = Acquire<CSkill_ShootBallAtGoal>();
        // The target is drawn in Start, whoever has the ball; possession is looked at only in
        // Update.
        EXPECT_EQ(Draws([&] { shot->Start(&Bot(2)); }), 3) << "the chance of a target anywhere, then y and z";
        EXPECT_EQ(Draws([&] { shot->Update(&Bot(2)); }), 0);
        EXPECT_EQ(shot->m_bIsFinished, c.finished);
        EXPECT_FALSE(shot->HasKicked());
        Release(shot);
    }
}

TEST_F(PassingSkillsTest, AShotTurnsToItsGoalAndShootsWithTheKickBarBetweenSevenAndEleven) {
    // Goal centres are indexed by the team that defends them: 1 is his own, 0 the one he attacks.
    const QvVec3 own = Pitch.GetGoalCentre(1), theirs = Pitch.GetGoalCentre(0);
    for (bool ownGoal : {false, true}) {
        SCOPED_TRACE(ownGoal ? "at his own goal" : "at the opponents' goal");
        const QvVec3 goal = ownGoal ? own : theirs;
        Calm();
        // He stands 2500 from the middle on the side of the goal in question and faces the centre
        // spot, so he has his back to the goal both times and has to turn before shooting.
        PlaceFacing(2, ownGoal ? 2500.0f : -2500.0f, 0.0f, {0.0f, 0.0f, 0.0f});
        Idle(2);
        Bot(2).GiveBall();
        auto* shot = Acquire<CSkill_ShootBallAtGoal>();
        // Must be set before the assignment, because the start that comes with it chooses the
        // target and needs to know which goal.
        shot->m_bShootAtOwnGoal = ownGoal;
        Bot(2).AssignSkill(shot);
        const QvVec3 aim = shot->GetShotTarget();
        EXPECT_GT(std::fabs(aim.x), std::fabs(goal.x)) << "behind the goal line";
        // The sign of x tells the two goals apart, so this catches a shot aimed at the wrong end.
        EXPECT_EQ(aim.x > 0.0f, goal.x > 0.0f);
        const int32_t kicks = Board().GetKickID();
        ASSERT_TRUE(StepUntil([&] { return shot->HasKicked(); }, 200));
        EXPECT_TRUE(Bot(2).IsFacingPosition(aim));
        // Seven and eleven themselves are allowed.
        EXPECT_GE(KickBar.CurrentBarPosition(1, 2), 7);
        EXPECT_LE(KickBar.CurrentBarPosition(1, 2), 11);
        EXPECT_EQ(Board().GetKickID(), kicks + 1);
        EXPECT_EQ(Board().GetKickType(), 3) << "a shot";
        QvVec3 widget{};
        // The aim widget must hold exactly the point chosen at the start, so the kick goes where
        // the skill decided.
        AimWidget.TargetPos(1, 2, widget);
        EXPECT_EQ(widget, aim);
        ASSERT_TRUE(StepUntil([&] { return shot->m_bIsFinished; }, 100));
        EXPECT_FALSE(HasBall(2));
        // Waited for separately, as the finished flag is not taken to mean that the animation is
        // over; the next round should begin with a player who isn't kicking.
        EXPECT_TRUE(StepUntil([] { return PlayerAnim.State(1, 2) != CPlayerAnim::eState_DoingAction; }, 100));
        Idle(2);
        EXPECT_FALSE(shot->m_bShootAtOwnGoal) << "stopped";
    }
}

// ------------------------------------------------------------ cross and clearance

TEST_F(PassingSkillsTest, ACrossIsAimedAboutThePenaltySpotItsTeamAttacksAndChippedThere) {
    for (int32_t team : {0, 1}) {
        // A team attacks the other team's end, hence 1 - team: team 0 uses the spot at end 1.
        const QvVec2 spot = Pitch.End(1 - team).PenaltySpotPos;
        // The target is random, so the bounds are tried twenty times per team. ChooseTarget takes
        // two draws, and x and y may each be up to 274.32 from the spot: a square, not a circle.
        for (int32_t i = 0; i < 20; ++i) {
            auto* cross = Acquire<CSkill_CrossBall>();
            EXPECT_EQ(Draws([&] { cross->ChooseTarget(&ZentroAI.GetPlayer(team, 2)); }), 2);
            EXPECT_LE(std::fabs(cross->GetCrossTarget().x - spot.x), 274.32f);
            EXPECT_LE(std::fabs(cross->GetCrossTarget().y - spot.y), 274.32f);
            EXPECT_EQ(cross->GetCrossTarget().z, 0.0f);
            Release(cross);
        }
    }

    // Team 1 attacks -x: from the wing into the area.
    PlaceFacing(2, -2500.0f, 1500.0f, {-2500.0f, 3000.0f, 0.0f});
    Idle(2);
    Bot(2).GiveBall();
    auto* cross = Acquire<CSkill_CrossBall>();
    // The target is chosen before the cross is assigned, so that the skill has a point to turn to
    // when it starts running.
    cross->ChooseTarget(&Bot(2));
    Bot(2).AssignSkill(cross);
    ASSERT_TRUE(StepUntil([&] { return cross->HasCrossed(); }, 200));
    EXPECT_TRUE(Bot(2).IsFacingPosition(cross->GetCrossTarget()));
    EXPECT_FALSE(cross->m_bIsFinished);
    ASSERT_TRUE(StepUntil([&] { return cross->m_bIsFinished; }, 100));
    EXPECT_FALSE(HasBall(2));
    float highest = 0.0f;
    // The callback returns false every time, so all 40 frames run and each one can raise the
    // highest point seen.
    StepUntil([&] {
        highest = std::max(highest, Ball.GetPos().z);
        return false;
    }, 40);
    EXPECT_GT(highest, 100.0f) << "a high ball";
}

TEST_F(PassingSkillsTest, AClearanceDoesNothingAndNeverFinishes) {
    auto* clear = Acquire<CSkill_ClearBall>();
    EXPECT_FALSE(clear->m_bIsFinished);
    Bot(2).GiveBall();
    Bot(2).AssignSkill(clear);
    // The position is kept for the exact comparison below, which holds only if he isn't moved at
    // all.
    const QvVec3 at = PlayerAnim.Pos(1, 2);
    // Run once by hand to show that an update takes no random number, then left to the match for
    // 50 frames.
    EXPECT_EQ(Draws([&] { clear->Update(&Bot(2)); }), 0);
    StepFrames(50);
    EXPECT_EQ(Bot(2).GetCurrentSkill(), clear);
    EXPECT_FALSE(clear->m_bIsFinished);
    EXPECT_TRUE(HasBall(2));
    EXPECT_EQ(PlayerAnim.Pos(1, 2).x, at.x) << "he stands";
    EXPECT_EQ(PlayerAnim.Pos(1, 2).y, at.y);
}

// ------------------------------------------------------------ restart taker

TEST_F(PassingSkillsTest, TheTakerChoosesAPlayerOfTheRestartPlayThoseAskingFirstElseTheKeeper) {
    const struct {
        const char* what;
        std::vector<int32_t> involved;
        uint32_t requesting;
        // The full set of receivers that may come up over all the seeds; a missing one fails the
        // row just as a wrong one does.
        std::set<int32_t> chosen;
        int32_t draws; // the countdown, and one for the receiver when there is any
    } cases[] = {
        {"nobody takes part: the keeper", {}, 0, {0}, 1},
        {"only the taker takes part: the keeper", {2}, 1u << 2, {0}, 1},
        {"two team-mates, no requests", {1, 3}, 0, {1, 3}, 2},
        {"the keeper among them", {0, 4}, 0, {0, 4}, 2},
        {"the one asking for it", {1, 3, 4}, 1u << 4, {4}, 2},
        {"those asking for it", {1, 3, 4}, 1u << 1 | 1u << 4, {1, 4}, 2},
        {"asking without taking part counts for nothing", {3}, 1u << 1, {3}, 2},
    };
    GamePlayState.SetState(eGamePlay_TakingThrowIn);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RestartPlays.Reset();
        // Takes part for team 1; the taker, player 2, may be listed but is never chosen.
        for (int32_t p : c.involved) RestartPlays.AddPlayerToParticipatingPlayers(1, p);
        // In the row with two asking, the mask is 2 + 16 = 18, so of players 1, 3 and 4 only 1 and
        // 4 remain. If nobody who takes part is asking, all of them stay candidates.
        s_uRequesting = c.requesting;
        std::set<int32_t> chosen;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            auto* taker = Acquire<CSkill_TakeGameEvent>();
            // Fixed seeds make the run repeatable, and sixty of them give each candidate ample
            // chance to be drawn.
            RndSeed = seed * 7919u;
            // Choosing the keeper for want of anyone else costs no draw, so those rows count only
            // the countdown.
            EXPECT_EQ(Draws([&] { taker->Start(&Bot(2)); }), c.draws);
            chosen.insert(taker->GetSelectedPlayer());
            Release(taker);
        }
        EXPECT_EQ(chosen, c.chosen);
    }
    // Another team's play is not his.
    RestartPlays.Reset();
    RestartPlays.AddPlayerToParticipatingPlayers(0, 3);
    // The choice itself answers -1 when there is no candidate; it is the start of the skill that
    // turns this into the keeper.
    EXPECT_EQ(CSkill_TakeGameEvent::ChooseReceiver(1, 2), -1);
}

// Checks both ends exactly, so a range one too short or too long fails. There are 200 possible
// values and 4000 seeds, about twenty tries for each.
TEST_F(PassingSkillsTest, TheRestartCountdownLiesBetweenFiftyAndTwoHundredFortyNine) {
    GamePlayState.SetState(eGamePlay_TakingCorner);
    RestartPlays.Reset();
    auto* taker = Acquire<CSkill_TakeGameEvent>();
    // Starting values outside the range on either side, so the first countdown replaces both.
    int32_t lowest = 1 << 30, highest = -1;
    for (uint32_t seed = 1; seed <= 4000; ++seed) {
        RndSeed = seed;
        // A value the countdown can't take: if a start left it alone, -7 would show up as the
        // lowest.
        GamePlayState.m_iRestartCountdown = -7;
        taker->Start(&Bot(2));
        lowest = std::min(lowest, GamePlayState.m_iRestartCountdown);
        highest = std::max(highest, GamePlayState.m_iRestartCountdown);
    }
    EXPECT_EQ(lowest, 50);
    EXPECT_EQ(highest, 249);
    Release(taker);
}

TEST_F(PassingSkillsTest, TheTakerAimsAtHisReceiverUntilPlayResumes) {
    GamePlayState.SetState(eGamePlay_TakingThrowIn);
    // With nobody taking part the receiver is certain to be the keeper, whose place on the next
    // line is then the expected aim.
    RestartPlays.Reset();
    Place(1, 0, 3500.0f, 200.0f);
    PlaceFacing(2, 1500.0f, 0.0f, {1500.0f, -1000.0f, 0.0f});
    Idle(2);
    auto* taker = Acquire<CSkill_TakeGameEvent>();
    EXPECT_TRUE(taker->m_bIsFinished) << "any skill replaces it until it starts";
    EXPECT_TRUE(taker->IsInterruptable());
    // The start that comes with the assignment clears both flags, so from here until play resumes
    // the taker counts as unfinished.
    Bot(2).AssignSkill(taker);
    EXPECT_FALSE(taker->m_bIsFinished);
    EXPECT_FALSE(taker->IsInterruptable());
    ASSERT_EQ(taker->GetSelectedPlayer(), 0) << "no team-mate takes part: the keeper";

    EXPECT_EQ(Draws([&] { taker->Update(&Bot(2)); }), 0);
    QvVec3 aim{};
    AimWidget.TargetPos(1, 2, aim);
    EXPECT_EQ(aim, (QvVec3{3500.0f, 200.0f, 0.0f}));
    EXPECT_EQ(AimWidget.SelectedPlayer(1, 2), 0);
    EXPECT_EQ(AimWidget.SelectedTeam(1, 2), 1);
    EXPECT_FALSE(taker->m_bIsFinished);

    // Turned while he stands; not while he is doing something else.
    const float standing = PlayerAnim.Inst(1, 2).DesiredFacingAngle;
    PlaceFacing(2, 1500.0f, 0.0f, {1500.0f, -1000.0f, 0.0f});
    // Must follow the placing, which sets the state back to standing.
    PlayerAnim.Inst(1, 2).State = CPlayerAnim::eState_DoingAction;
    const float before = PlayerAnim.Inst(1, 2).DesiredFacingAngle;
    taker->Update(&Bot(2));
    EXPECT_EQ(PlayerAnim.Inst(1, 2).DesiredFacingAngle, before);
    // Shows that the first update really turned him; without it the check above would pass even if
    // the taker never turned anybody.
    EXPECT_NE(standing, before);

    GamePlayState.SetState(eGamePlay_InPlay);
    // The change of state does nothing by itself; the taker notices it in its next update.
    taker->Update(&Bot(2));
    EXPECT_TRUE(taker->m_bIsFinished);
    EXPECT_TRUE(taker->IsInterruptable());
    Idle(2);
}

// ------------------------------------------------------------ records

// The skill, reset and then changed by the case, through its record.
template <class Skill>
void CheckRecord(const std::function<void(Skill&)>& change, const std::vector<std::string>& lines) {
    Skill written, read;
    // The reset gives known values first, so the lines expected afterwards come from the change
    // alone; an empty list means no difference.
    written.Reset();
    change(written);
    RoundTrip(written, read, lines);
}

TEST(PassingSkillsRecord, EachFieldTravelsAndComparesOnItsOwnLine) {
    using P = CSkill_PassBall;
    using S = CSkill_ShootBallAtGoal;
    using C = CSkill_CrossBall;
    using T = CSkill_TakeGameEvent;
    // The value after a reset stands on the left and the changed one on the right.
    const std::string finished = "   <skill data> m_bIsFinished false!=true";
    const std::string uninterruptable = "   <skill data> m_bIsInterruptable true!=false";
    {
        SCOPED_TRACE("pass");
        CheckRecord<P>([](P&) {}, {});
        CheckRecord<P>([](P& s) { s.m_bIsFinished = true; }, {finished});
        CheckRecord<P>([](P& s) { s.m_bIsInterruptable = false; }, {uninterruptable});
        // The receiver -1 is what a reset leaves, so only the target differs and only its line is
        // expected.
        CheckRecord<P>([](P& s) { s.SetTargetAndReceiver({-99999.0f, -99999.0f, 0.0f}, -1); },
                       {"   <skill data> m_vTarget"});
        CheckRecord<P>([](P& s) { s.SetKickType(1); }, {"   <skill data> m_eKickType"});
        // Two fields change in one call, and the lines are expected in the order of the record:
        // target before receiver.
        CheckRecord<P>([](P& s) { s.SetTargetAndReceiver({1.0f, 2.0f, 3.0f}, 2); },
                       {"   <skill data> m_vTarget", "   <skill data> m_iReceiver"});
    }
    {
        SCOPED_TRACE("shot");
        CheckRecord<S>([](S&) {}, {});
        CheckRecord<S>([](S& s) { s.m_bShootAtOwnGoal = true; }, {"   <skill data> m_bShootAtOwnGoal"});
        CheckRecord<S>([](S& s) { s.m_bIsFinished = true; }, {finished});
    }
    {
        SCOPED_TRACE("cross");
        CheckRecord<C>([](C&) {}, {});
        CheckRecord<C>([](C& s) { s.m_bIsInterruptable = false; }, {uninterruptable});
    }
    {
        SCOPED_TRACE("clearance");
        CheckRecord<CSkill_ClearBall>([](CSkill_ClearBall&) {}, {});
        CheckRecord<CSkill_ClearBall>([](CSkill_ClearBall& s) { s.m_bIsFinished = true; }, {finished});
    }
    {
        SCOPED_TRACE("restart taker");
        CheckRecord<T>([](T&) {}, {});
        // The selected player's line comes before the base lines.
        CheckRecord<T>(
            [](T& s) {
                // The taker is finished after a reset, unlike the other skills, so false is the
                // value that makes a difference here.
                s.m_bIsFinished = false;
                s.m_bIsInterruptable = false;
            },
            {"   <skill data> m_bIsFinished true!=false", uninterruptable});
    }
}

// Fields only a running skill changes: set through a record written by hand
// in the class's order.
TEST(PassingSkillsRecord, RunningStateTravelsAndAnIndexOutOfRangeRefusesTheRecord) {
    // Collects the lines that the comparisons below report. It is shared by the blocks, so each
    // one clears it when done.
    SCompareLines compare;
    {
        SCOPED_TRACE("pass: kicked, receiver, reaction frames");
        CRobustSnapshot snapshot;
        snapshot.Reset();
        // In order: not finished, interruptable, kicked. The first two equal the values after a
        // reset and so give no line.
        for (bool b : {false, true, true}) snapshot.WriteBool(b);
        snapshot.WriteVec3(10.0f, 20.0f, 0.0f);
        // Kick type 0, receiver 3 and 6 reaction frames.
        for (int32_t i : {0, 3, 6}) snapshot.WriteInt(i);
        CSkill_PassBall read;
        read.Reset();
        // Reading goes on from the current position, so it has to be put back before each Read or
        // Compare.
        snapshot.ResetReadPosition();
        read.Read(snapshot);
        EXPECT_TRUE(read.HasKicked());
        EXPECT_EQ(read.GetTarget(), (QvVec3{10.0f, 20.0f, 0.0f}));
        EXPECT_EQ(read.GetKickType(), 0);
        EXPECT_EQ(read.GetReceiver(), 3);
        CSkill_PassBall reset;
        reset.Reset();
        // Target and kick type are made equal to the record and the receiver is 2 instead of 3, so
        // exactly the kicked flag, the receiver and the reaction frames differ.
        reset.SetTargetAndReceiver({10.0f, 20.0f, 0.0f}, 2);
        reset.SetKickType(0);
        snapshot.ResetReadPosition();
        EXPECT_FALSE(reset.Compare(snapshot, nullptr));
        EXPECT_EQ(compare.lines, (std::vector<std::string>{"   <skill data> m_bBallHasBeenKicked",
                                                           "   <skill data> m_iReceiver",
                                                           "   <skill data> m_iReactionTimeInFrames"}));
        compare.lines.clear();
    }
    {
        SCOPED_TRACE("shot: kicked, target");
        CRobustSnapshot snapshot;
        snapshot.Reset();
        // Not finished, interruptable, kicked, and not at his own goal; only the third differs
        // from a reset shot.
        for (bool b : {false, true, true, false}) snapshot.WriteBool(b);
        snapshot.WriteVec3(-5000.0f, 30.0f, 100.0f);
        CSkill_ShootBallAtGoal read;
        read.Reset();
        snapshot.ResetReadPosition();
        read.Read(snapshot);
        EXPECT_TRUE(read.HasKicked());
        EXPECT_EQ(read.GetShotTarget(), (QvVec3{-5000.0f, 30.0f, 100.0f}));
        CSkill_ShootBallAtGoal reset;
        reset.Reset();
        snapshot.ResetReadPosition();
        EXPECT_FALSE(reset.Compare(snapshot, nullptr));
        EXPECT_EQ(compare.lines, (std::vector<std::string>{"   <skill data> m_bBallHasBeenKicked",
                                                           "   <skill data> m_vShotTarget"}));
        compare.lines.clear();
    }
    {
        SCOPED_TRACE("cross: crossed; target");
        for (bool crossed : {true, false}) {
            CRobustSnapshot snapshot;
            snapshot.Reset();
            for (bool b : {false, true, crossed}) snapshot.WriteBool(b);
            // One thing differs at a time: when crossed is true the target is the one a reset
            // leaves, otherwise x is 1 and the flag matches. Both give the same single line, as
            // the cross compares its own fields together.
            snapshot.WriteVec3(crossed ? -99999.0f : 1.0f, -99999.0f, -99999.0f);
            CSkill_CrossBall read, reset;
            read.Reset();
            reset.Reset();
            snapshot.ResetReadPosition();
            read.Read(snapshot);
            EXPECT_EQ(read.HasCrossed(), crossed);
            snapshot.ResetReadPosition();
            EXPECT_FALSE(reset.Compare(snapshot, nullptr));
            EXPECT_EQ(compare.lines, (std::vector<std::string>{"   <skill data> data"}));
            compare.lines.clear();
        }
    }
    {
        SCOPED_TRACE("restart taker: the selected player, before the base lines");
        CRobustSnapshot snapshot;
        snapshot.Reset();
        // The selected player is written ahead of the two base flags, unlike the other skills,
        // which start with them.
        snapshot.WriteInt(3);
        snapshot.WriteBool(false);
        snapshot.WriteBool(true);
        CSkill_TakeGameEvent read, reset;
        read.Reset();
        reset.Reset();
        snapshot.ResetReadPosition();
        read.Read(snapshot);
        EXPECT_EQ(read.GetSelectedPlayer(), 3);
        snapshot.ResetReadPosition();
        EXPECT_FALSE(reset.Compare(snapshot, nullptr));
        // The comparing object's value stands left of the sign and the recorded one right: -1
        // after the reset against the written 3.
        EXPECT_EQ(compare.lines, (std::vector<std::string>{"   <skill data> m_iSelectedPlayer -1!=3",
                                                           "   <skill data> m_bIsFinished true!=false"}));
        compare.lines.clear();
    }

    // Player indices outside -1..4 come from a damaged record.
    const struct {
        const char* what;
        int32_t value;
        bool refused;
    } indices[] = {{"none", -1, false}, {"the last player", 4, false}, {"past the team", 5, true},
                   {"below none", -2, true}};
    for (const auto& c : indices) {
        SCOPED_TRACE(c.what);
        CRobustSnapshot pass;
        pass.Reset();
        for (int32_t i = 0; i < 3; ++i) pass.WriteBool(false);
        pass.WriteVec3(0.0f, 0.0f, 0.0f);
        // The index under test sits between kick type and reaction frames, both 0, so only it can
        // make the read fail.
        for (int32_t i : {0, c.value, 0}) pass.WriteInt(i);
        pass.ResetReadPosition();
        CSkill_PassBall p;
        p.Reset();
        // Refusing means throwing, so a bad index never becomes a receiver that is later used to
        // look up a player.
        if (c.refused)
            EXPECT_ANY_THROW(p.Read(pass));
        else
            EXPECT_NO_THROW(p.Read(pass));

        CRobustSnapshot taker;
        taker.Reset();
        // The same limits hold for the taker's selected player, here the first value of the
        // record.
        taker.WriteInt(c.value);
        taker.WriteBool(false);
        taker.WriteBool(false);
        taker.ResetReadPosition();
        CSkill_TakeGameEvent t;
        t.Reset();
        if (c.refused)
            EXPECT_ANY_THROW(t.Read(taker));
        else
            EXPECT_NO_THROW(t.Read(taker));
    }
}

} // namespace
