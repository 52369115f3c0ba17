// The tackle, the marking and the interception in a frozen match: who they
// claim on the blackboard, when they finish, which branch they take, the
// numbers they draw from the engine's generator, and their snapshots.
#include "AI/PlaySkills/DefendingSkills.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Steering/Steering.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "TestSupport/RandomDraws.h"
#include "SkillTestSupport.h"

namespace {

using namespace SkillTestSupport;

// The stubbed strategic position, the same for every team and player. Its coordinates differ from
// the kick targets, intercept points and ball positions used below, so a steering target equal to
// it shows that the skill chose to return to position.
constexpr QvVec3 c_vStrategic{1500.0f, 900.0f, 0.0f};
constexpr int32_t c_iFar = 500; // frames: nobody of interest gets there

// A first-half match, nothing played: team 1's players stand in their half
// (they defend the goal at +x), team 0's in theirs, the ball loose in the
// middle; every strategic position is one point.
class DefendingSkillsTest : public MatchFixture {
protected:
    // The fixture runs before each test and leaves a neutral state: nobody holds the ball, nothing
    // is marked and no player is quick to the ball. Tests then change only what their case is
    // about, so a new default here can change the branch that many of them take.
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        for (int32_t p = 0; p < 5; ++p) {
            // The five players of a team stand 500 apart in y, from -1000 for player 0 to 1000 for
            // player 4. Player 2, used as the tackler and interceptor, therefore starts at (2000,
            // 0), 2000 from the ball and well outside tackling distance.
            Place(0, p, -2000.0f, -1000.0f + 500.0f * p);
            Place(1, p, 2000.0f, -1000.0f + 500.0f * p);
        }
        // Nobody holds the ball although a team is still recorded as having it. Tests that need a
        // holder must set the player as well as the team.
        PlayerAction.m_iPlayerWithBall = -1;
        PlayerAction.m_iActionPlayer = -1;
        PlayerAction.m_iTeamWithBall = 0;
        Ball.SetPos({0.0f, 0.0f, 0.0f});
        Ball.SetAnimated(false);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Ball.m_fSpeed = 0.0f;
        // The blackboard is a single shared instance, so marks and kicks from an earlier test
        // would otherwise still be there.
        Board().Reset();
        AINeighbours.GetStrategicPosition = [](int32_t, int32_t) { return c_vStrategic; };
        // Everybody gets the same far answer. A test makes one player the fastest by calling Reach
        // for him with a smaller frame count.
        for (int32_t t = 0; t < 2; ++t)
            for (int32_t p = 0; p < 5; ++p) Reach(t, p, {0.0f, 0.0f, 0.0f}, c_iFar);
    }
    void TearDown() override {
        // The stub lives in a shared object, so it is taken out before the base class tears the
        // match down; otherwise later tests would still see the fixed point.
        AINeighbours.GetStrategicPosition = m_StrategicPosition;
        MatchFixture::TearDown();
    }

    static CBlackboard& Board() { return CBlackboard::GetInstance(); }
    static CTeamPlayer& Bot(int32_t p) { return ZentroAI.GetPlayer(1, p); }
    static CSteering& SteeringOf(int32_t p) { return *Bot(p).GetSteering(); }
    // Position and target are set to the same point and the state to target reached, so the player
    // stands still and is free to act. Calling this again also ends an action left over from the
    // previous case.
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    // The angle is worked out from where the player and the point are now, so call it after Place
    // and after the ball has been put down. Moving either one later does not turn him.
    static void Face(int32_t t, int32_t p, const QvVec3& at) {
        PlayerAnim.SetFacingAngle(t, p, FacingAngleTowards(PlayerAnim.Pos(t, p), at));
    }
    // The solver's answer for the player: he reaches the ball at the point
    // in that many frames; the teams' fastest follow.
    static void Reach(int32_t t, int32_t p, const QvVec3& point, int32_t frames) {
        // The real ball speed is put back before the fastest players are updated, so a test's own
        // speed setting survives this call.
        const float speed = Ball.m_fSpeed;
        Ball.m_fSpeed = 0.0f; // no sticking to the old point
        InterceptSolver.StoreIntercept(t, p, point, frames);
        Ball.m_fSpeed = speed;
        InterceptSolver.UpdateFastestPlayers();
    }
    // The cast relies on the pool handing out an object whose class matches its c_iType. Each
    // skill taken this way goes back through Release, since the pool keeps ownership.
    template <class Skill> static Skill* Acquire() {
        return static_cast<Skill*>(CSkillPool::GetInstance().AcquireSkill(Skill::c_iType));
    }
    static void Release(ISkill* skill) { CSkillPool::GetInstance().ReleaseSkill(skill); }
    // Team 0's player holds the ball at his feet, towards the middle.
    static void GiveBallTo(int32_t p) {
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iPlayerWithBall = p;
        PlayerAction.m_iActionPlayer = p;
        // The ball goes 30 further along x than the carrier, whichever way he faces, so he has to
        // be placed first. With the carrier at x = 1000 the ball lies at 1030, and the tackle
        // distances in the tests are measured from there.
        const QvVec3& at = PlayerAnim.Pos(0, p);
        Ball.SetPos({at.x + 30.0f, at.y, 0.0f});
        Ball.SetAnimated(true);
    }

    // The match's answer, put back afterwards.
    decltype(AINeighbours.GetStrategicPosition) m_StrategicPosition = AINeighbours.GetStrategicPosition;
};

// Height is dropped from both points, so two targets count as the same when they agree on the
// ground.
bool SameTarget(const QvVec3& a, const QvVec3& b) { return IsEqualVector3({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f}); }

// ------------------------------------------------------------ marking

TEST_F(DefendingSkillsTest, MarkingClaimsAFreeOpponentAndLeavesAClaimedOneToHisMarker) {
    // Player 3 of team 1 is told to mark player 2 of team 0. Each row gives the mark found at the
    // start and who last acted for team 0; together they decide who owns the mark and which of
    // three moves Update makes.
    struct SCase {
        const char* szName;
        int32_t iMarkerBefore;  // of team 0's player 2
        int32_t iActionPlayer;  // of team 0
        int32_t iMarkerAfterStart;
        enum { eStrategic, eReceiver, eCarrier } eMove;
    };
    const SCase cases[] = {
        {"free, a receiver", -1, 4, 3, SCase::eReceiver},
        {"free, the ball carrier", -1, 2, 3, SCase::eCarrier},
        {"claimed by himself", 3, 4, 3, SCase::eReceiver},
        {"claimed by a team-mate", 1, 4, 1, SCase::eStrategic},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The mark is cleared for each row and set again only when the row has an earlier marker,
        // so a claim from the previous row cannot decide this one.
        Board().Reset();
        if (c.iMarkerBefore >= 0) Board().SetPlayerIsMarked(0, 2, c.iMarkerBefore);
        // The action player, not the ball holder, separates the last two moves here: nobody holds
        // the ball in any row, yet with player 2 as the action player he is marked as the carrier.
        PlayerAction.m_iActionPlayer = c.iActionPlayer;
        SteeringOf(3).Reset();
        SteeringOf(3).SetTargetDestination({2100.0f, 500.0f, 0.0f});

        auto* skill = Acquire<CSkill_MarkPlayer>();
        skill->SetOpponent(2);
        // The flag is set beforehand so that its value after Start shows whether the skill was
        // restarted. It is cleared only where the opponent was free; when he was already claimed,
        // even by player 3 himself, it stays set.
        skill->m_bIsFinished = true;
        skill->Start(&Bot(3));
        EXPECT_EQ(Board().GetPlayerMarker(0, 2), c.iMarkerAfterStart);
        EXPECT_EQ(skill->m_bIsFinished, c.iMarkerBefore >= 0) << "only a claim starts the skill afresh";
        EXPECT_EQ(SteeringOf(3).GetNumFramesToNextEvaluation(), 0);

        // A twin of his steering takes the expected move.
        CSteering twin = SteeringOf(3);
        // The copy was taken after Start and before Update, so both steerings begin from the same
        // state. Calling the expected move on the copy gives the destination to compare with, and
        // no coordinates need to be written down here.
        if (c.eMove == SCase::eStrategic) twin.MoveToPositionFacingBall(c_vStrategic);
        if (c.eMove == SCase::eReceiver) twin.MarkPotentialReceiver(2);
        if (c.eMove == SCase::eCarrier) twin.MarkBallCarrier();
        skill->Update(&Bot(3));
        EXPECT_EQ(SteeringOf(3).GetTargetDestination(), twin.GetTargetDestination());
        // This keeps the comparison with the twin meaningful: the receiver and carrier moves must
        // lead somewhere other than the strategic position, or a wrong branch could pass
        // unnoticed.
        EXPECT_EQ(SameTarget(SteeringOf(3).GetTargetDestination(), c_vStrategic), c.eMove == SCase::eStrategic);
        EXPECT_EQ(Board().GetPlayerMarker(0, 2), c.iMarkerAfterStart);

        // Stopping releases the opponent whoever claimed him, without an
        // assertion report.
        const int asserts = iAsserts;
        // In the last row the mark belongs to player 1, and stopping player 3's skill still
        // removes it. Stop does not check ownership, so code that relies on a team-mate's mark
        // must allow for that.
        skill->Stop(&Bot(3));
        EXPECT_EQ(Board().GetPlayerMarker(0, 2), CBlackboard::eUnassigned);
        EXPECT_EQ(iAsserts, asserts);
        Release(skill);
    }
}

// Sameness depends on both the skill type and the opponent: two markings of player 3 are the same,
// a marking of player 1 is not, and neither is a tackle.
TEST_F(DefendingSkillsTest, MarkingSkillsAreTheSameForTheSameOpponent) {
    auto* running = Acquire<CSkill_MarkPlayer>();
    running->SetOpponent(3);
    auto* same = Acquire<CSkill_MarkPlayer>();
    same->SetOpponent(3);
    auto* other = Acquire<CSkill_MarkPlayer>();
    other->SetOpponent(1);
    ISkill* tackle = CSkillPool::GetInstance().AcquireSkill(eSkill_TackleOpponent);
    EXPECT_TRUE(running->IsSame(*same));
    EXPECT_FALSE(running->IsSame(*other));
    EXPECT_FALSE(running->IsSame(*tackle));
    EXPECT_EQ(same->GetOpponent(), 3);
    for (ISkill* s : std::vector<ISkill*>{running, same, other, tackle}) Release(s);
}

// ------------------------------------------------------------ the tackle

TEST_F(DefendingSkillsTest, ATackleDrawsItsKindAndTakesTheActionPlayerAsItsOpponent) {
    // Start makes exactly one draw in each row, even when nobody has acted. A draw below 0.35
    // gives the slide and anything from 0.35 up the foot-in tackle.
    struct SCase {
        const char* szName;
        int32_t iActionPlayer;
        bool bSlide;
    };
    const SCase cases[] = {
        {"slide below 0.35", 2, true},
        {"foot-in from 0.35", 4, false},
        {"nobody has acted", -1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlayerAction.m_iActionPlayer = c.iActionPlayer;
        auto* skill = Acquire<CSkill_TackleOpponent>();
        EXPECT_EQ(skill->GetTackleType(), CSkill_TackleOpponent::eTackle_None);
        // The flag is set beforehand to show that Start clears it in every row, unlike the
        // marking, where only a claim does.
        skill->m_bIsFinished = true;
        // The predicate describes the next draw. The seed must be chosen right before Start,
        // because any draw in between would shift the sequence and change the tackle kind.
        SeedWhere([&] { return (QvRndFloat(1.0f) < 0.35f) == c.bSlide; });
        EXPECT_EQ(Draws([&] { skill->Start(&Bot(2)); }), 1);
        EXPECT_EQ(skill->GetTackleType(),
                  c.bSlide ? CSkill_TackleOpponent::eTackle_Slide : CSkill_TackleOpponent::eTackle_FootIn);
        EXPECT_FALSE(skill->m_bIsFinished);
        EXPECT_FALSE(skill->IsInterruptable()) << "only a finished tackle gives way";
        // An action player of -1 must give a null opponent rather than be used as an index into
        // team 0.
        EXPECT_EQ(skill->GetOpponent(), c.iActionPlayer < 0 ? nullptr : &ZentroAI.GetPlayer(0, c.iActionPlayer));
        Release(skill);
    }
}

// Three things end the tackle on the first Update: no holder, a holder from the tackler's own
// team, and a team-mate who is faster to the ball. The kind drawn by Start is left to chance
// because the result must not depend on it.
TEST_F(DefendingSkillsTest, ATackleFinishesAtOnceWhenTheBallIsNotAnOpponentsToWin) {
    struct SCase {
        const char* szName;
        int32_t iWithBallTeam, iWithBall;
        int32_t iFastest; // of team 1
        bool bFinished;
    };
    const SCase cases[] = {
        {"an opponent holds it, he is the fastest", 0, 3, 2, false},
        {"nobody holds it", 0, -1, 2, true},
        {"he holds it himself", 1, 2, 2, true},
        {"a team-mate is the fastest", 0, 3, 4, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Both players are set again in each row, as the previous row may have made the other one
        // the fastest. The chosen one gets 10 frames against 500 for his team-mates.
        Reach(1, 2, {0.0f, 0.0f, 0.0f}, c.iFastest == 2 ? 10 : c_iFar);
        Reach(1, 4, {0.0f, 0.0f, 0.0f}, c.iFastest == 4 ? 10 : c_iFar);
        ASSERT_TRUE(InterceptSolver.IsFastestPlayerToBall(1, c.iFastest));
        PlayerAction.m_iTeamWithBall = c.iWithBallTeam;
        PlayerAction.m_iPlayerWithBall = c.iWithBall;
        // Without a holder the action player is set to 3, so the skill still has an opponent. The
        // row therefore shows that the missing holder ends the tackle, not a missing opponent.
        PlayerAction.m_iActionPlayer = c.iWithBall < 0 ? 3 : c.iWithBall;
        auto* skill = Acquire<CSkill_TackleOpponent>();
        skill->Start(&Bot(2));
        EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 0);
        EXPECT_EQ(skill->m_bIsFinished, c.bFinished);
        EXPECT_EQ(skill->IsInterruptable(), c.bFinished);
        Release(skill);
    }
}

// The chance to go back is drawn when the tackle is launched, not when it ends: the first Update
// makes one draw against 0.2, stores the answer and starts the action. What happens after the
// animation then follows from the stored flag.
TEST_F(DefendingSkillsTest, AFootInTackleReturnsToPositionOneTimeInFiveAndElseTacklesAgain) {
    // Team 0's player 3 carries the ball; team 1's player 2 stands within 95
    // of it, facing it, and is his team's fastest.
    Place(0, 3, 1000.0f, 0.0f);
    GiveBallTo(3);
    // The ball lies at x = 1030, so the tackler is 50 from it, well within the 95 needed.
    Place(1, 2, 1080.0f, 0.0f);
    Face(1, 2, Ball.GetPos());
    Reach(1, 2, Ball.GetPos(), 3);
    // The order matters: the pass with true ends by moving player 2 to the strategic position, and
    // nothing in the loop brings him back to the ball. Run first, it would leave the other pass
    // out of tackling distance.
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "drawn back" : "stays");
        // The pass before this one ends with the player in the middle of a tackle. His state has
        // to be put back or the new skill could not launch one.
        PlayerAnim.Inst(1, 2).State = CPlayerAnim::eState_TargetPosReached;
        auto* skill = Acquire<CSkill_TackleOpponent>();
        SeedWhere([] { return QvRndFloat(1.0f) >= 0.35f; });
        skill->Start(&Bot(2));
        ASSERT_EQ(skill->GetTackleType(), CSkill_TackleOpponent::eTackle_FootIn);
        // A second seed is needed because Start has already used up the draw for the kind. This
        // one fixes the draw that Update makes for the return.
        SeedWhere([&] { return (QvRndFloat(1.0f) < 0.2f) == back; });
        EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 1);
        EXPECT_EQ(PlayerAnim.State(1, 2), CPlayerAnim::eState_DoingAction);
        EXPECT_EQ(skill->IsReturningToPosition(), back);
        EXPECT_FALSE(skill->m_bIsFinished);
        // While the tackle runs he draws nothing and does not finish.
        EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 0);
        EXPECT_FALSE(skill->m_bIsFinished);

        // Setting the state by hand stands in for the end of the tackle animation, as no frames
        // are run in this frozen match.
        PlayerAnim.Inst(1, 2).State = CPlayerAnim::eState_TargetPosReached;
        if (!back) {
            // The tackle over, he tackles again.
            SeedWhere([] { return QvRndFloat(1.0f) >= 0.2f; });
            EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 1);
            EXPECT_EQ(PlayerAnim.State(1, 2), CPlayerAnim::eState_DoingAction);
            EXPECT_FALSE(skill->m_bIsFinished);
        } else {
            // He runs back to his strategic position and finishes there.
            EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 0);
            EXPECT_TRUE(SameTarget(SteeringOf(2).GetTargetDestination(), c_vStrategic));
            EXPECT_FALSE(skill->m_bIsFinished);
            // Ten units off the point still counts as having arrived, so the skill must compare
            // with a tolerance and not for equality.
            Place(1, 2, c_vStrategic.x + 10.0f, c_vStrategic.y);
            skill->Update(&Bot(2));
            EXPECT_TRUE(skill->m_bIsFinished);
        }
        Release(skill);
    }
}

// The ball lies at x = 1030. From 1190 the distance is 160 and the slide may start; from 1260 it
// is 230 and the tackler has to run closer first. Distance alone is not enough: at 160 but facing
// away he does not slide either.
TEST_F(DefendingSkillsTest, ASlideTackleStartsWithinTwoHundredFacingTheBallAndEndsWithItsAnimation) {
    Place(0, 3, 1000.0f, 0.0f);
    GiveBallTo(3);
    struct SCase {
        const char* szName;
        float fX;
        bool bFacing, bStarts;
    };
    const SCase cases[] = {
        {"within 200, facing", 1190.0f, true, true},
        {"within 200, turned away", 1190.0f, false, false},
        {"beyond 200", 1260.0f, true, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        Place(1, 2, c.fX, 0.0f);
        // The turned-away row looks at x = 3000, directly opposite the ball, which lies at a lower
        // x than the tackler.
        Face(1, 2, c.bFacing ? Ball.GetPos() : QvVec3{3000.0f, 0.0f, 0.0f});
        Reach(1, 2, Ball.GetPos(), 3);
        auto* skill = Acquire<CSkill_TackleOpponent>();
        SeedWhere([] { return QvRndFloat(1.0f) < 0.35f; });
        skill->Start(&Bot(2));
        ASSERT_EQ(skill->GetTackleType(), CSkill_TackleOpponent::eTackle_Slide);
        // Unlike the foot-in tackle, launching a slide draws nothing. There is no return chance,
        // since the slide finishes as soon as its animation is over.
        EXPECT_EQ(Draws([&] { skill->Update(&Bot(2)); }), 0);
        EXPECT_EQ(skill->IsSlideTackleStarted(), c.bStarts);
        EXPECT_EQ(PlayerAnim.State(1, 2) == CPlayerAnim::eState_DoingAction, c.bStarts);
        // A slide that cannot start yet is not given up: the player steers to the skill's own
        // tackle target and tries again on later updates.
        if (!c.bStarts) {
            EXPECT_TRUE(SameTarget(SteeringOf(2).GetTargetDestination(), skill->GetTackleTarget()));
        }
        skill->Update(&Bot(2));
        EXPECT_FALSE(skill->m_bIsFinished) << "the slide still runs, or he still runs in";
        if (c.bStarts) {
            PlayerAnim.Inst(1, 2).State = CPlayerAnim::eState_TargetPosReached;
            skill->Update(&Bot(2));
            EXPECT_TRUE(skill->m_bIsFinished);
        }
        Release(skill);
    }
}

// ------------------------------------------------------------ interception

TEST_F(DefendingSkillsTest, AnInterceptionEndsTheKickWhenHeOrAKeeperHoldsTheBall) {
    // A kick is over when the interceptor himself holds the ball, or when a keeper does who is not
    // the one who kicked it. The last two rows are the exceptions: a keeper still holding his own
    // kick and an outfield opponent both leave it running.
    struct SCase {
        const char* szName;
        int32_t iTeamWithBall, iWithBall;
        int32_t iKickerTeam, iKicker;
        bool bFinished;
    };
    const SCase cases[] = {
        {"he has the ball", 1, 2, 1, 4, true},
        {"the other keeper caught it", 0, 0, 1, 4, true},
        {"his own keeper caught it", 1, 0, 0, 3, true},
        {"the keeper who kicked still has it", 0, 0, 0, 0, false},
        {"an outfield opponent has it", 0, 3, 1, 4, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Every row starts a new kick, because the rows that finish also clear the target, and the
        // next row would otherwise begin without a valid one.
        Board().SetKickStarted(c.iKickerTeam, c.iKicker, -1, {500.0f, 200.0f, 0.0f}, CKickBall::eKick_Ground, 30);
        const int32_t kickID = Board().GetKickID();
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        PlayerAction.m_iPlayerWithBall = c.iWithBall;
        PlayerAction.m_iActionPlayer = c.iWithBall;
        auto* skill = Acquire<CSkill_InterceptBall>();
        skill->Start(&Bot(2));
        // This is checked before Update and is true only when he holds the ball himself. In the
        // two rows where another keeper has it, the skill finishes through Update although this
        // answer is no.
        EXPECT_EQ(skill->HasCompleted(&Bot(2)), c.iTeamWithBall == 1 && c.iWithBall == 2);
        skill->Update(&Bot(2));
        EXPECT_EQ(skill->m_bIsFinished, c.bFinished);
        EXPECT_EQ(Board().IsKickTargetValid(), !c.bFinished) << "the kick is cleared";
        // Clearing the kick drops its target but keeps its number, so a comparison of kick numbers
        // does not take the end of a kick for a new one.
        EXPECT_EQ(Board().GetKickID(), kickID);
        Release(skill);
    }
}

// The receiver stays at the kick target only if several conditions hold together: the pass beats
// the fastest opponent, the ball is free and moving fast enough, and the kicker was the last to
// act. Each of the later rows breaks just one of them, and he then goes for the ball.
TEST_F(DefendingSkillsTest, AReceiverWaitsAtTheKickTargetOnlyWhileThePassBeatsTheOpponents) {
    // Team 1's player 2 is the receiver of his player 4's pass, kicked at
    // frame 1000; now is frame 1040, so the reference frame is 960.
    const QvVec3 target{900.0f, 600.0f, 0.0f};
    const QvVec3 intercept{700.0f, 300.0f, 0.0f};
    struct SCase {
        const char* szName;
        int32_t iOpponentFrames;
        bool bAnimated;
        float fBallSpeed;
        int32_t iActionPlayer;
        bool bWaits;
    };
    const SCase cases[] = {
        {"960 below 966 - 5", 966, false, 10.0f, 4, true},
        {"960 on the line 965 - 5", 965, false, 10.0f, 4, false},
        {"a ball held", 966, true, 10.0f, 4, false},
        {"a ball at 2", 966, false, 2.0f, 4, false},
        {"somebody else played it since", 966, false, 10.0f, 3, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The kick is recorded at the current frame, so the clock is set to 1000 before the kick
        // and moved on to 1040 after it. The clock must also go back for each row.
        FrameNumber = 1000;
        Board().SetKickStarted(1, 4, 2, target, CKickBall::eKick_Ground, 60);
        FrameNumber = 1040;
        EXPECT_EQ(Board().GetKickReferenceFrame(), 960);
        PlayerAction.m_iTeamWithBall = 1;
        PlayerAction.m_iPlayerWithBall = -1;
        PlayerAction.m_iActionPlayer = c.iActionPlayer;
        // Opponent 1 is the fastest by a wide margin, so his frames decide. With 966 the limit is
        // 961 and 960 is below it; with 965 the limit is 960 and the comparison is strict, so the
        // pass no longer counts as ahead.
        for (int32_t p = 0; p < 5; ++p) Reach(0, p, intercept, p == 1 ? c.iOpponentFrames : 2000);
        Reach(1, 2, intercept, 40);
        // The speed and the held state are set after the intercepts, since they describe the ball
        // as the skill will see it and not as the solver was filled.
        Ball.m_fSpeed = c.fBallSpeed;
        Ball.SetAnimated(c.bAnimated);
        auto* skill = Acquire<CSkill_InterceptBall>();
        skill->Start(&Bot(2));
        // This answer looks at the opponents' frames alone. It stays true in the rows with a held
        // ball, a slow ball or another action player, so the skill has to test those separately.
        EXPECT_EQ(CSkill_InterceptBall::IsPassAheadOfOpponents(1), c.iOpponentFrames - 5 > 960);
        skill->Update(&Bot(2));
        EXPECT_EQ(skill->IsSteeringToPursueBall(), !c.bWaits);
        // A held ball is intercepted where it is.
        const QvVec3 chase = c.bAnimated ? Ball.GetPos() : intercept;
        EXPECT_TRUE(SameTarget(SteeringOf(2).GetTargetDestination(), c.bWaits ? target : chase));
        // Starting again forgets the pursuit.
        skill->Start(&Bot(2));
        EXPECT_FALSE(skill->IsSteeringToPursueBall());
        Release(skill);
        // The held flag is cleared so that the next row fills the solver with a free ball again.
        Ball.SetAnimated(false);
    }
}

// The ball comes loose to team 1's player at a point; the interceptor (an
// outfield player or the keeper) plays it on arrival.
class InterceptOnArrivalTest : public DefendingSkillsTest {
protected:
    void SetUp() override {
        DefendingSkillsTest::SetUp();
        // Play is running, and the ball has been loose and unkicked for 100 frames. The frame
        // counts are set by hand because no earlier play in the match has filled them in.
        GamePlayState.SetState(eGamePlay_InPlay);
        BallPossession.m_iNumFramesBallCurrentlyLoose = 100;
        KickBall.m_iNumFramesSinceBallWasLastKicked = 100;
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iActionPlayer = 1;
    }
    // He stands at the point facing upfield, the ball lying still at his
    // feet in front of him, or (for counting the skill's own draws) out of
    // every kick's reach at the given place.
    void Arrive(int32_t p, const QvVec3& at, int32_t frames, const QvVec3* ballAt = nullptr) {
        // The steps depend on each other: he is placed, then turned towards goal 0, then his
        // facing decides where the ball goes, 15 units ahead. The future path is refreshed after
        // the ball has moved, and the solver's answer is stored last.
        Place(1, p, at.x, at.y);
        Face(1, p, Pitch.GetGoalCentre(0));
        const QvVec3 facing = PlayerAnim.CurrentFacingDir(1, p);
        // With a place given, the solver still says that he arrives at his own point while the
        // ball lies elsewhere. The skill makes its decision and its draws, but no kick connects
        // and adds draws of its own to the count.
        Ball.SetPos(ballAt ? *ballAt : QvVec3{at.x + facing.x * 15.0f, at.y + facing.y * 15.0f, 0.0f});
        Ball.UpdateFuturePath();
        Reach(1, p, at, frames);
    }
    // Near his own goal (team 1 defends +x) with team 0's player 2 close by.
    QvVec3 NearOwnGoal() const {
        const QvVec3 goal = Pitch.GetGoalCentre(1);
        return {goal.x - 1000.0f, goal.y + 200.0f, 0.0f};
    }
    // Player 3's kick bar: when set, at the bar drawn after that many draws
    // from the seed, within lowest..highest, and selected; else untouched.
    static void ExpectKickBar(bool set, uint32_t seed, int32_t drawsBefore, int32_t lowest, int32_t highest) {
        if (!set) {
            // The caller resets the bar before the skill runs, so 0 here means that the skill did
            // not touch it.
            EXPECT_EQ(KickBar.CurrentBarPosition(1, 3), 0);
            return;
        }
        // The draw is repeated from the same place in the sequence: with seed 41 and two draws
        // before it, the third number must be the bar. This changes the generator's seed, so the
        // skill's draws must have been counted already.
        RndSeed = RandomDraws::SeedAfterDraws(seed, drawsBefore);
        // The upper bound of the range is exclusive, hence the added one: for 5 to 11 the call is
        // made with 5 and 12.
        const int32_t bar = QvRndIntRange(lowest, highest + 1);
        EXPECT_EQ(KickBar.CurrentBarPosition(1, 3), bar);
        EXPECT_GE(bar, lowest);
        EXPECT_LE(bar, highest);
        EXPECT_TRUE(KickBar.IsSelected(1, 3));
    }
    QvVec3 NearOpponentsGoal() const {
        const QvVec3 goal = Pitch.GetGoalCentre(0);
        return {goal.x + 1000.0f, goal.y + 100.0f, 0.0f};
    }
};

// A clearance needs all of this at once: arrival in under 20 frames, an opponent near the point,
// and the ball not with his own team. The rows after the first each change one condition and
// expect no draw at all, so the conditions are tested before the aim is drawn.
TEST_F(InterceptOnArrivalTest, AClearanceNearHisGoalAimsAboutTheCentreSpotWithABarOfFiveToEleven) {
    struct SCase {
        const char* szName;
        int32_t iFrames;
        // The offsets are in centimetres: 9 yards of 91.44 make 823 and 11 yards make 1006. The
        // limit lies between the two; the rows do not fix it more closely.
        float fOpponentOffset; // team 0's player 2 from the point, in x
        int32_t iTeamWithBall;
        bool bClears;
    };
    const SCase cases[] = {
        {"there in 19 frames, an opponent 9 yards off", 19, -823.0f, 0, true},
        {"there in 20 frames", 20, -823.0f, 0, false},
        {"the nearest opponent 11 yards off", 19, -1006.0f, 0, false},
        {"his team has the ball", 19, -823.0f, 1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QvVec3 at = NearOwnGoal();
        const QvVec3 centre{0.0f, 0.0f, 0.0f};
        Arrive(3, at, c.iFrames, &centre);
        Place(0, 2, at.x + c.fOpponentOffset, at.y);
        PlayerAction.m_iTeamWithBall = c.iTeamWithBall;
        // Without this reset the bar left by the first row would look like a bar set in the rows
        // that must not clear.
        KickBar.ResetPlayer(1, 3);
        auto* skill = Acquire<CSkill_InterceptBall>();
        skill->Start(&Bot(3));
        RndSeed = 41;
        const int32_t draws = Draws([&] { skill->Update(&Bot(3)); });
        // Aim x and y, then the bar.
        EXPECT_EQ(draws, c.bClears ? 3 : 0);
        ExpectKickBar(c.bClears, 41, 2, 5, 11);
        Release(skill);
    }
}

// The reach test comes before the chance. At 20 frames nothing is drawn even though the seed would
// have given a shot, while a missed chance costs exactly one draw and leaves the bar alone.
TEST_F(InterceptOnArrivalTest, AFirstTimeShotNearTheOpponentsGoalComesOneTimeInFive) {
    struct SCase {
        const char* szName;
        int32_t iFrames;
        bool bChance; // QvRndFloat(1) below 0.2
        int32_t iDraws;
    };
    const SCase cases[] = {
        // The chance, the target (its kind, y, height), the bar.
        {"in reach, the chance drawn", 10, true, 1 + 3 + 1},
        {"in reach, the chance missed", 10, false, 1},
        {"not in reach within 20 frames", 20, true, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The ball waits in the goal mouth, close to where he aims.
        const QvVec3 goal = Pitch.GetGoalCentre(0);
        const QvVec3 ballAt{goal.x, goal.y, 0.0f};
        Arrive(3, NearOpponentsGoal(), c.iFrames, &ballAt);
        KickBar.ResetPlayer(1, 3);
        auto* skill = Acquire<CSkill_InterceptBall>();
        skill->Start(&Bot(3));
        SeedWhere([&] { return (QvRndFloat(1.0f) < 0.2f) == c.bChance; });
        // The starting seed is kept because Update moves the generator on, and the bar check has
        // to count from the same start.
        const uint32_t seed = RndSeed;
        EXPECT_EQ(Draws([&] { skill->Update(&Bot(3)); }), c.iDraws);
        // Five draws mean that the shot was taken. The bar is the fifth, so four draws come before
        // it, and it lies between 2 and 8.
        ExpectKickBar(c.iDraws == 5, seed, 4, 2, 8);
        Release(skill);
    }
}

// The keeper and an outfield player go through the same situations, with the outfield player as
// the control. If he did not play the ball there, the keeper's inaction would prove nothing.
TEST_F(InterceptOnArrivalTest, TheKeeperNeverClearsShootsOrDribbles) {
    struct SCase {
        const char* szName;
        bool bOwnGoal;
    };
    const SCase cases[] = {{"where a clearance is due", true}, {"where a shot may come", false}};
    for (const SCase& c : cases)
        for (int32_t p : {0, 3}) {
            SCOPED_TRACE(std::string(c.szName) + (p == 0 ? ", the keeper" : ", an outfield player"));
            const QvVec3 at = c.bOwnGoal ? NearOwnGoal() : NearOpponentsGoal();
            Arrive(p, at, 10);
            Place(0, 2, at.x - 823.0f, at.y);
            // The outfield player may have taken the ball in the pass before, and the keeper's
            // pass checks that nobody holds it, so the holder is cleared each time.
            PlayerAction.m_iPlayerWithBall = -1;
            KickBar.ResetPlayer(1, p);
            const int32_t kickID = Board().GetKickID();
            auto* skill = Acquire<CSkill_InterceptBall>();
            skill->Start(&Bot(p));
            // The next draw would allow a shot, so the keeper's restraint cannot come from an
            // unlucky number.
            SeedWhere([] { return QvRndFloat(1.0f) < 0.2f; });
            const int32_t draws = Draws([&] { skill->Update(&Bot(p)); });
            if (p == 0) {
                // The checks cover each way of playing the ball: no draws and an untouched bar for
                // a clearance or shot, an unchanged kick number for any kick, and no holder for a
                // dribble.
                EXPECT_EQ(draws, 0);
                EXPECT_EQ(KickBar.CurrentBarPosition(1, 0), 0);
                EXPECT_EQ(Board().GetKickID(), kickID);
                EXPECT_EQ(PlayerAction.m_iPlayerWithBall, -1);
                EXPECT_FALSE(skill->m_bIsFinished);
            } else {
                EXPECT_GT(draws, 0) << "an outfield player plays the ball there";
            }
            Release(skill);
        }
}

// In midfield neither the clearance nor the shot applies, so no number is drawn and he takes the
// ball with him. The skill needs two updates: the first gives him the ball, the second sees that
// he has it and finishes.
TEST_F(InterceptOnArrivalTest, WithoutAKickHeDribblesTheBallAway) {
    Arrive(3, {0.0f, 500.0f, 0.0f}, 10);
    auto* skill = Acquire<CSkill_InterceptBall>();
    skill->Start(&Bot(3));
    EXPECT_EQ(Draws([&] { skill->Update(&Bot(3)); }), 0);
    EXPECT_TRUE(PlayerAction.IsPlayerWithBall(1, 3));
    EXPECT_TRUE(skill->HasCompleted(&Bot(3)));
    EXPECT_FALSE(skill->m_bIsFinished);
    skill->Update(&Bot(3));
    EXPECT_TRUE(skill->m_bIsFinished);
    Release(skill);
}

// The interception has priority 10 and the other two have 5. The test also checks that a skill
// fresh from the pool has the requested type, carries the matching name and is not finished.
TEST_F(DefendingSkillsTest, AnInterceptionOutranksTheOtherSkills) {
    for (int32_t type : {eSkill_TackleOpponent, eSkill_MarkPlayer, eSkill_InterceptBall}) {
        SCOPED_TRACE(GetSkillTypeName(type));
        ISkill* skill = CSkillPool::GetInstance().AcquireSkill(type);
        ASSERT_NE(skill, nullptr);
        EXPECT_EQ(skill->GetType(), type);
        EXPECT_STREQ(skill->GetName(), GetSkillTypeName(type));
        EXPECT_EQ(skill->GetPriority(), type == eSkill_InterceptBall ? 10 : 5);
        EXPECT_FALSE(skill->m_bIsFinished);
        Release(skill);
    }
}

// ------------------------------------------------------------ snapshots

TEST_F(DefendingSkillsTest, SkillsRoundTripThroughTheRecordWithTheirCompareLines) {
    {
        // Each block compares a written skill with a fresh reader, expects a line for the fields
        // that differ, and then reads the record back. In these lines the reader's own value comes
        // first and the recorded one second, as in -1 != 4.
        SCOPED_TRACE("a tackle");
        PlayerAction.m_iActionPlayer = 3;
        CSkill_TackleOpponent written, read;
        written.Reset();
        SeedWhere([] { return QvRndFloat(1.0f) < 0.35f; });
        written.Start(&Bot(2));
        ASSERT_EQ(written.GetOpponent(), &ZentroAI.GetPlayer(0, 3));
        // This makes the flag differ from the reader's default, so that its compare line is
        // covered as well.
        written.SetUninterruptable();
        read.Reset();
        RoundTrip(written, read,
                  {"   <skill data> m_bIsInterruptable true!=false", "   <skill data> IDs", "   <skill data> data"});
        EXPECT_EQ(read.GetOpponent(), written.GetOpponent());
        EXPECT_EQ(read.GetTackleType(), CSkill_TackleOpponent::eTackle_Slide);
    }
    {
        SCOPED_TRACE("a marking");
        CSkill_MarkPlayer written, read;
        written.Reset();
        written.SetOpponent(4);
        RoundTrip(written, read, {"   <skill data> m_iOpponentID -1 != 4"});
        EXPECT_EQ(read.GetOpponent(), 4);
    }
    {
        SCOPED_TRACE("an interception");
        CSkill_InterceptBall written, read;
        written.Reset();
        // The pursuit flag set by a receiver who cannot wait.
        FrameNumber = 10;
        Board().SetKickStarted(1, 4, 2, {900.0f, 600.0f, 0.0f}, CKickBall::eKick_Ground, 60);
        PlayerAction.m_iTeamWithBall = 1;
        // The pass was played by player 4 but player 3 acted last, so the receiver may not wait
        // and Update sets the pursuit flag.
        PlayerAction.m_iActionPlayer = 3;
        written.Update(&Bot(2));
        ASSERT_TRUE(written.IsSteeringToPursueBall());
        RoundTrip(written, read, {"   <skill data> m_bSteerToPursueBall false!=true"});
        EXPECT_TRUE(read.IsSteeringToPursueBall());
    }
}

// A tackle's record made by hand (unfinished, interruptable), ready to read.
void WriteTackleRecord(CRobustSnapshot& s, bool slideStarted, bool returning, int32_t team, int32_t player,
                       int32_t kind) {
    s.Reset();
    s.WriteBool(false);
    s.WriteBool(true);
    s.WriteBool(slideStarted);
    s.WriteBool(returning);
    s.WriteInt(team);
    s.WriteInt(player);
    s.WriteInt(kind);
    // The read position goes back to the start, so the caller can pass the record straight to
    // Read.
    s.ResetReadPosition();
}

// Records made by hand: the flags only a running tackle sets.
TEST_F(DefendingSkillsTest, ATacklesFlagsAndKindCompareUnderTheirLabels) {
    // The number of lines is not the number of fields that differ. Kind 0 with the slide started
    // differs in two fields yet gives one line, while kind 1 with the return flag gives two, so
    // the expected lines are listed row by row.
    struct SCase {
        const char* szName;
        bool bSlideStarted, bReturn;
        int32_t iKind;
        std::vector<std::string> lines; // compared by a fresh tackle
    };
    const std::vector<SCase> cases = {
        {"the slide started", true, false, -1, {"   <skill data> data"}},
        {"a kind", false, false, 1, {"   <skill data> data"}},
        {"the kind and the slide", true, false, 0, {"   <skill data> data"}},
        {"going back", false, true, -1, {"   <skill data> data"}},
        {"going back after a foot-in tackle", false, true, 1, {"   <skill data> data", "   <skill data> data"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRobustSnapshot s;
        WriteTackleRecord(s, c.bSlideStarted, c.bReturn, -1, -1, c.iKind);
        CSkill_TackleOpponent stored, read;
        stored.Reset();
        // Reading the handmade record is the way to these flag combinations without playing a
        // tackle. The skill filled this way is then written and compared like any other.
        stored.Read(s);
        EXPECT_EQ(stored.IsSlideTackleStarted(), c.bSlideStarted);
        EXPECT_EQ(stored.IsReturningToPosition(), c.bReturn);
        EXPECT_EQ(stored.GetTackleType(), c.iKind);
        RoundTrip(stored, read, c.lines);
    }
}

// No opponent is stored as -1 for both the team and the player, and reading that must replace an
// opponent the reader already has.
TEST_F(DefendingSkillsTest, ATackleWithoutOpponentIsStoredAsNoneAndReadBackAsNone) {
    CSkill_TackleOpponent written, read;
    written.Reset();
    ASSERT_EQ(written.GetOpponent(), nullptr);
    CRobustSnapshot s;
    s.Reset();
    written.Write(s);
    s.ResetReadPosition();
    int32_t team = 0, player = 0, kind = 0;
    // The integers are read without passing over the booleans written before them, so the test
    // depends on the record keeping the two kinds of value apart.
    s.ReadInt(team);
    s.ReadInt(player);
    s.ReadInt(kind);
    EXPECT_EQ(team, -1);
    EXPECT_EQ(player, -1);
    EXPECT_EQ(kind, CSkill_TackleOpponent::eTackle_None);

    // A reader with an opponent of its own is left with none.
    PlayerAction.m_iActionPlayer = 1;
    // The reader is started with player 1 as its opponent, so the null afterwards has to come from
    // the record and not from an empty start.
    read.Start(&Bot(2));
    ASSERT_NE(read.GetOpponent(), nullptr);
    s.ResetReadPosition();
    read.Read(s);
    EXPECT_EQ(read.GetOpponent(), nullptr);
    // The collector is created before the comparison so that it can catch its lines. The record is
    // also rewound again, as the read above has moved its position.
    SCompareLines compare;
    s.ResetReadPosition();
    EXPECT_TRUE(read.Compare(s, nullptr));
    EXPECT_TRUE(compare.lines.empty());
}

// Values outside the teams 0 to 1 and the players 0 to 4 must throw on reading, before they can be
// used as an index. For a marking -1 is accepted because it stands for no opponent; -2 is refused.
TEST_F(DefendingSkillsTest, ARecordWithAnOpponentOutOfRangeIsRefused) {
    struct SCase {
        const char* szName;
        int32_t iTeam, iPlayer; // -99 writes a marking skill's opponent
        bool bRefused;
    };
    const SCase cases[] = {
        {"tackle: team 2", 2, 3, true},
        {"tackle: team -2", -2, 3, true},
        {"tackle: player 5", 0, 5, true},
        {"tackle: player -2", 0, -2, true},
        {"tackle: team 1, player 4", 1, 4, false},
        {"marking: opponent 5", -99, 5, true},
        {"marking: opponent -2", -99, -2, true},
        {"marking: opponent -1", -99, -1, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        CRobustSnapshot s;
        s.Reset();
        // These two flags open the marking record, ahead of its single integer. For the tackle
        // rows they have no effect, since WriteTackleRecord resets the record and writes its own.
        s.WriteBool(false);
        s.WriteBool(true);
        if (c.iTeam == -99) {
            s.WriteInt(c.iPlayer);
            s.ResetReadPosition();
            CSkill_MarkPlayer skill;
            skill.Reset();
            if (c.bRefused)
                EXPECT_THROW(skill.Read(s), std::runtime_error);
            else
                EXPECT_NO_THROW(skill.Read(s));
            continue;
        }
        WriteTackleRecord(s, false, false, c.iTeam, c.iPlayer, CSkill_TackleOpponent::eTackle_FootIn);
        CSkill_TackleOpponent skill;
        skill.Reset();
        if (c.bRefused) {
            EXPECT_THROW(skill.Read(s), std::runtime_error);
        } else {
            EXPECT_NO_THROW(skill.Read(s));
            EXPECT_EQ(skill.GetOpponent(), &ZentroAI.GetPlayer(c.iTeam, c.iPlayer));
        }
    }
}

} // namespace
