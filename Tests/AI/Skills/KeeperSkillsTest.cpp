// The keeper's save, pick-up and ball-behind-the-defence skills on a match
// whose ball path the cases lay down themselves: where the keeper goes for a
// ball on its way to goal, how he meets an attacker on the ball, picking up
// or walking back, how far he comes out behind the defence and what that
// draws, and their records.
#include "AI/PlaySkills/KeeperSkills.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/PlaySkills/PlaySkills.h"
#include "AI/Skills/SkillPool.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/SolverGeometry.h"
#include "AI/Steering/Steering.h"
#include "AI/TeamAI/TeamAI.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Game/MatchTestSupport/MatchFixture.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "SkillMatchFixture.h"
#include "SkillTestSupport.h"

namespace {

using namespace SkillTestSupport;

// Positions are in centimetres, since a yard is 91.44 cm. Plain numbers further down can be read
// the same way: 914.4 is ten yards, and the 100 of the path search is a little over one.
constexpr float c_fYard = 91.44f;
constexpr int32_t c_iTeam = 1; // the keeper's

// Height is left out on purpose: a ball at 90 and a keeper on the ground are compared by how far
// apart they stand on the pitch.
float Dist2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return QvSqrt(dx * dx + dy * dy);
}

// Steering targets and save points lie on the ground, so the ball's positions are flattened before
// the cases compare them, often for exact equality.
QvVec3 Flat(const QvVec3& v) { return {v.x, v.y, 0.0f}; }

// A first-half match in play, nobody on the ball and the ball's path laid
// down by the case; team 1's keeper is the one tested, far from everybody.
class KeeperSkillsTest : public MatchFixture {
protected:
    // The base set-up and the first-half start come first because everything after them overwrites
    // match state: play state, positions, ownership and ball.
    void SetUp() override {
        MatchFixture::SetUp();
        StartInFirstHalf();
        GamePlayState.SetState(eGamePlay_InPlay);
        CPlayer::SetAllPlayersActive(true);
        // Both teams line up across the half away from the tested goal, y running from -1000 to
        // 1000 in steps of 500. A case then moves only the players it needs, and nobody else is
        // near enough to disturb the result. The tested keeper is among them, so cases that care
        // where he stands must place him.
        for (int32_t p = 0; p < 5; ++p) {
            Place(0, p, -Sign() * 2000.0f, -1000.0f + 500.0f * p);
            Place(1, p, -Sign() * 1000.0f, -1000.0f + 500.0f * p);
        }
        // Team 0 is named as the team with the ball while both player numbers are -1, which leaves
        // no player owning it until a case sets one.
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iActionPlayer = -1;
        PlayerAction.m_iPlayerWithBall = -1;
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        Ball.SetAnimated(false);
        Ball.m_fCurve = 0.0f;
        // Slower than a walk: no save can start, so the positioning step runs.
        Ball.m_fSpeed = 0.0f;
        LayPath([](int32_t) { return QvVec3{0.0f, 0.0f, Ball_c_fRadius}; });
    }

    // +1 when the keeper's goal lies at +x.
    static float Sign() { return Pitch.GetGoalCentre(c_iTeam).x > 0.0f ? 1.0f : -1.0f; }
    static QvVec3 Goal() { return Pitch.GetGoalCentre(c_iTeam); }
    // A point d out from the keeper's goal line along the pitch, y across.
    static QvVec3 Out(float d, float y = 0.0f, float z = 0.0f) { return {Goal().x - Sign() * d, y, z}; }

    // The target is set together with the position, so the player has nowhere left to go. Writing
    // the state also ends a save, tackle, stumble or pick-up left over from an earlier step, which
    // is why some cases place a player again before going on.
    static void Place(int32_t t, int32_t p, float x, float y) {
        CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
        inst.Pos() = inst.TargetPos = {x, y, 0.0f};
        inst.State = CPlayerAnim::eState_TargetPosReached;
    }
    static void PlaceKeeper(const QvVec3& at) { Place(c_iTeam, 0, at.x, at.y); }
    static CTeamPlayer& Keeper() { return ZentroAI.GetPlayer(c_iTeam, 0); }
    static CSteering& Steering() { return *Keeper().GetSteering(); }

    // The ball at entry 0 and every entry of its 100-frame path.
    static void LayPath(const std::function<QvVec3(int32_t)>& at) {
        // The ball's position is taken from entry 0, so that the position and the path agree for
        // code that draws a line from one to the other. Speed, velocity and curve are left alone,
        // and a case that depends on them has to set them itself.
        for (int32_t i = 0; i < Ball_c_iFutureFrames; ++i) Ball.m_FuturePath[i] = at(i);
        Ball.SetPos(Ball.m_FuturePath[0]);
    }
    // Rolling from a at a constant velocity per frame.
    static void LayRollingPath(const QvVec3& a, const QvVec3& vel) {
        LayPath([=](int32_t i) { return QvVec3{a.x + vel.x * i, a.y + vel.y * i, a.z + vel.z * i}; });
    }

    // The cast relies on the pool handing out the class that belongs to the type number. Whatever
    // is acquired here goes back through Release and is not deleted.
    template <class Skill> static Skill* Acquire() {
        return static_cast<Skill*>(CSkillPool::GetInstance().AcquireSkill(Skill::c_iType));
    }
    static void Release(ISkill* skill) { CSkillPool::GetInstance().ReleaseSkill(skill); }

    // The first odd entry within 100 of the point, moved on while the ball
    // is above the height; -1 when none.
    static int32_t FirstReachableOddEntry(const QvVec3& point, float height) {
        // Only odd entries are looked at, as the skill does. Distance counts only until the first
        // near entry; after that the inner loop looks at height alone, so the entry returned may
        // be more than 100 from the point.
        for (int32_t i = 1; i < Ball_c_iFutureFrames; i += 2)
            if (Dist2D(Ball.GetFuturePos(i), point) < 100.0f) {
                while (i < Ball_c_iFutureFrames && Ball.GetFuturePos(i).z > height) i += 2;
                // If the ball stays too high, the step from 99 leads to 101, which is past the
                // path's end but is still returned as the answer.
                return i;
            }
        return -1;
    }
};

// The looser comparison is for points the test works out with its own arithmetic, where rounding
// may differ from the skill's. Points copied straight from the path are compared exactly instead.
void ExpectNear(const QvVec3& a, const QvVec3& b, float tolerance = 0.05f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(KeeperSkillsTest, TheMakerAnswersTheThreeKeeperTypesAndThePoolHandsThemOut) {
    struct SCase {
        int32_t iType;
        const char* szName;
    };
    const SCase cases[] = {{eSkillGK_SaveBall, "Skill_SaveBall"},
                           {eSkillGK_PickUpBall, "SkillGK_PickUpBall"},
                           {eSkillGK_AnimatedBallBehindDefense, "CSkillGK_AnimatedBallBehindDefense"}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // A skill made directly belongs to the caller and is deleted below, while one acquired
        // from the pool is released back to it.
        ISkill* prototype = NewKeeperSkill(c.iType);
        ASSERT_NE(prototype, nullptr);
        EXPECT_EQ(prototype->GetType(), c.iType);
        delete prototype;
        ASSERT_TRUE(CSkillPool::GetInstance().CanHandOut(c.iType));
        ISkill* skill = CSkillPool::GetInstance().AcquireSkill(c.iType);
        ASSERT_NE(skill, nullptr);
        EXPECT_STREQ(skill->GetName(), c.szName);
        EXPECT_EQ(skill->GetPriority(), 5);
        EXPECT_FALSE(skill->m_bIsFinished);
        // This holds for a skill fresh from the pool. The ball-behind-the-defence skill gives it
        // up as soon as it is started.
        EXPECT_TRUE(skill->IsInterruptable());
        Release(skill);
    }
    // Types outside the three must give null, including another goalkeeper type and the end marker
    // of the enumeration, so that the maker does not answer for skills that are not its own.
    for (int32_t type : {eSkill_WaitAndTrackBall, eSkillGK_TendGoal, eSkill_NumberOf}) EXPECT_EQ(NewKeeperSkill(type), nullptr);
}

TEST_F(KeeperSkillsTest, ABallRollingAtGoalIsMetOnItsFiftyFrameLineAtTheKeepersProjection) {
    struct SCase {
        const char* szName;
        QvVec3 vBall, vVel, vKeeper;
    };
    const SCase cases[] = {
        {"straight down the middle", Out(15.0f * c_fYard), {Sign() * 15.0f, 0.0f, 0.0f}, Out(3.0f * c_fYard, 60.0f)},
        {"across the face of goal", Out(16.0f * c_fYard, -900.0f), {Sign() * 16.0f, 4.0f, 0.0f},
         Out(4.0f * c_fYard, 150.0f)},
        {"keeper standing off the line", Out(20.0f * c_fYard, 700.0f), {Sign() * 16.0f, -10.0f, 0.0f},
         Out(6.0f * c_fYard, -200.0f)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The ball's speed field is still 0 from the set-up although the path moves, so no save
        // can start and Update goes on to position the keeper.
        LayRollingPath(c.vBall, c.vVel);
        PlaceKeeper(c.vKeeper);
        auto* skill = Acquire<CSkillGK_SaveBall>();
        skill->Start(&Keeper());
        skill->Update(&Keeper());

        // The obstruction point is the keeper's foot on the ball's line.
        const QvVec3 a = Flat(c.vBall), b = Flat(Ball.GetFuturePos(50));
        const QvVec3 ab = b - a, ap = Flat(c.vKeeper) - a;
        // The fraction is not limited to 1. In the first case the 50-frame position is 750 along
        // the line and the keeper 12 yards, about 1097, so t is about 1.46 and the foot lies well
        // beyond b.
        const float t = (ab.x * ap.x + ab.y * ap.y) / (ab.x * ab.x + ab.y * ab.y);
        const QvVec3 foot{a.x + ab.x * t, a.y + ab.y * t, 0.0f};
        ExpectNear(skill->GetObstructionPoint(), foot);

        // The save point is the first odd path entry near it, so on the line.
        const int32_t frame = FirstReachableOddEntry(foot, GoalkeeperLevels.GetReachHeight(c_iTeam));
        ASSERT_GT(frame, 0);
        // In the first case the foot is 1097 along and the ball moves 15 a frame: entry 65, at
        // 975, is still 122 short, while entry 67, at 1005, is 92 short and is the one taken.
        EXPECT_EQ(skill->m_iFirstFutureFrameBallCanBeInterceptedByGK, frame);
        const QvVec3 save = skill->m_vFirstFuturePosBallCanBeInterceptedByGK;
        EXPECT_EQ(save, Flat(Ball.GetFuturePos(frame)));
        EXPECT_LT(Dist2D(save, foot), 100.0f);
        // The cross product divided by the line's length is the save point's distance from the
        // line, so this checks that he waits on the ball's way and not merely near the foot.
        const float cross = ab.x * (save.y - a.y) - ab.y * (save.x - a.x);
        EXPECT_NEAR(cross / Dist2D(a, b), 0.0f, 0.05f);
        EXPECT_EQ(Steering().GetTargetDestination(), save);
        EXPECT_STREQ(skill->GetStateText(), "obstructing ball");
        Release(skill);
    }

    // A path that bends without curve (a deflection): the line still runs
    // from the ball to its 50-frame position.
    const QvVec3 start = Out(20.0f * c_fYard);
    LayPath([&](int32_t i) {
        // By entry 50 the ball has gone 750 along and 0.3 * 50 * 50 = 750 across, so the line runs
        // at 45 degrees although the ball sets off straight along the pitch.
        const float f = (float)i;
        return QvVec3{start.x + Sign() * 15.0f * f, 0.3f * f * f, Ball_c_fRadius};
    });
    // The bend lies in the path only, as the curve value is 0. Were the ball counted as curving,
    // the point would be sought on short segments of the path and the expectation below would not
    // apply.
    ASSERT_FALSE(Ball.IsCurving());
    const QvVec3 keeper = Out(6.0f * c_fYard, 300.0f);
    const QvVec3 b = Flat(Ball.GetFuturePos(50));
    const QvVec3 ab = b - Flat(start), ap = Flat(keeper) - Flat(start);
    const float t = (ab.x * ap.x + ab.y * ap.y) / (ab.x * ab.x + ab.y * ab.y);
    // The point needs nothing but the ball and the keeper's position, so it can be asked for
    // without a started skill.
    ExpectNear(CSkillGK_SaveBall::ObstructionPoint(keeper), Flat(start) + ab * t);
}

TEST_F(KeeperSkillsTest, InPlayAShotAtTheKeeperStartsHisSaveAndHeStopsPositioning) {
    // A shot at him from 12 yards, frame by frame until a save starts.
    const QvVec3 keeper = Out(2.0f * c_fYard, 0.0f);
    PlaceKeeper(keeper);
    auto* skill = Acquire<CSkillGK_SaveBall>();
    skill->Start(&Keeper());
    const float speed = 20.0f;
    // The set-up's zero speed rules out any save, so speed and velocity have to match the path
    // that is laid below.
    Ball.m_fSpeed = speed;
    Ball.m_vVel = {Sign() * speed, 0.0f, 0.0f};
    bool saved = false;
    // The ball starts 1097 out and comes 20 closer each round. In the last round, frame 29, it is
    // 517 out with the keeper at 183, so the save has to begin before the ball is about 334 from
    // him.
    for (int32_t frame = 0; frame < 30 && !saved; ++frame) {
        // Nothing steps the match here, so the path is laid afresh each round from where the ball
        // would be by then.
        LayRollingPath(Out(12.0f * c_fYard - speed * frame, 20.0f, 90.0f), Ball.m_vVel);
        // The old target is kept to show that an Update which starts a save returns without moving
        // the steering target.
        const QvVec3 before = Steering().GetTargetDestination();
        skill->Update(&Keeper());
        saved = PlayerAnim.State(c_iTeam, 0) == CPlayerAnim::eState_DoingAction;
        if (saved) {
            EXPECT_STREQ(skill->GetStateText(), "[----- SAVING! -----]");
            EXPECT_EQ(Steering().GetTargetDestination(), before);
        } else {
            EXPECT_STREQ(skill->GetStateText(), "obstructing ball");
        }
    }
    EXPECT_TRUE(saved);
    // Out of play nothing is tried: he only positions.
    GamePlayState.SetState(eGamePlay_GoalKick);
    // Placing him again takes him out of the save he has just begun; without it the check that he
    // is not in an action would fail because of the first half of this test.
    Place(c_iTeam, 0, keeper.x, keeper.y);
    LayRollingPath(Out(8.0f * c_fYard, 20.0f, 90.0f), Ball.m_vVel);
    skill->Update(&Keeper());
    EXPECT_NE(PlayerAnim.State(c_iTeam, 0), CPlayerAnim::eState_DoingAction);
    EXPECT_STREQ(skill->GetStateText(), "obstructing ball");
    Release(skill);
}

TEST_F(KeeperSkillsTest, TheReachableFrameWaitsForALobToComeDownToTheReachHeight) {
    const float reach = GoalkeeperLevels.GetReachHeight(c_iTeam);
    ASSERT_GT(reach, 0.0f);
    struct SCase {
        const char* szName;
        // Frames before which the ball flies above the reach height.
        int32_t iHighUntil;
        // Only odd entries count, so a ball that is high until 46 is taken at 47. That entry is
        // 705 along, 105 past the foot: once the ball has come near, only its height is still
        // tested. From 99 the search steps to 101 and ends there.
        int32_t iFrame;
    };
    // At 15 a frame the path passes the keeper's foot, 600 along, at entry
    // 40 (entries 35 to 45 within 100); it is high until the case's frame.
    const SCase cases[] = {
        {"low all the way", 0, 35},
        {"high until entry 46", 46, 47},
        {"high until entry 51", 51, 51},
        {"never comes down", Ball_c_iFutureFrames, 101},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QvVec3 start = Out(20.0f * c_fYard);
        LayPath([&](int32_t i) {
            // The height switches in one step, so the case's entry number alone decides when the
            // ball is reachable, 50 above the reach height before it and on the ground from then
            // on.
            const float z = i < c.iHighUntil ? reach + 50.0f : Ball_c_fRadius;
            return QvVec3{start.x + Sign() * 15.0f * i, 0.0f, z};
        });
        // He stands exactly on the ball's line, so the foot of the projection is his own position
        // and the distances along the path are easy to count.
        PlaceKeeper({start.x + Sign() * 600.0f, 0.0f, 0.0f});
        auto* skill = Acquire<CSkillGK_SaveBall>();
        skill->Start(&Keeper());
        skill->Update(&Keeper());
        EXPECT_EQ(skill->m_iFirstFutureFrameBallCanBeInterceptedByGK, c.iFrame);
        // Frames beyond the path are its last entry's.
        EXPECT_EQ(skill->m_vFirstFuturePosBallCanBeInterceptedByGK, Flat(Ball.GetFuturePos(c.iFrame)));
        Release(skill);
    }
}

TEST_F(KeeperSkillsTest, APathThatNeverComesNearSendsTheKeeperToTheObstructionPoint) {
    // The ball stops 10 yards short of the keeper's foot on its line.
    const QvVec3 start = Out(30.0f * c_fYard, 300.0f);
    LayPath([&](int32_t i) {
        // From entry 30 on the ball rests 900 along, 1843 out, while the keeper's foot is 366 out,
        // so no entry comes within 100 of it. Entry 50 is that resting place, and the line still
        // has a direction to project on.
        const int32_t f = i < 30 ? i : 30;
        return QvVec3{start.x + Sign() * 30.0f * f, 300.0f, Ball_c_fRadius};
    });
    PlaceKeeper(Out(4.0f * c_fYard, 250.0f));
    auto* skill = Acquire<CSkillGK_SaveBall>();
    skill->Start(&Keeper());
    skill->Update(&Keeper());
    // The value -1 says that no entry was found, which is different from 101, where the ball came
    // near but never low enough.
    EXPECT_EQ(skill->m_iFirstFutureFrameBallCanBeInterceptedByGK, -1);
    ExpectNear(skill->GetObstructionPoint(), Out(4.0f * c_fYard, 300.0f));
    EXPECT_EQ(skill->m_vFirstFuturePosBallCanBeInterceptedByGK, skill->GetObstructionPoint());
    EXPECT_EQ(Steering().GetTargetDestination(), skill->GetObstructionPoint());

    // A ball that does not move: its line is the ball itself.
    LayPath([&](int32_t) { return start; });
    // Both ends of the line are the same point, so there is no length to divide by, and the answer
    // has to be the ball's own ground position.
    EXPECT_EQ(CSkillGK_SaveBall::ObstructionPoint(Out(4.0f * c_fYard, 250.0f)), Flat(start));
    Release(skill);
}

TEST_F(KeeperSkillsTest, ACurvingBallIsMetOnTheTenFrameSegmentThatCrossesTheKeepersDepth) {
    // The curve value is what makes the ball count as curving; the bent path alone does not.
    Ball.m_fCurve = 0.02f;
    // Bending across while it comes at 25 a frame from 35 yards out; the
    // 50-frame line would give another point.
    const QvVec3 start = Out(35.0f * c_fYard, -600.0f);
    ASSERT_GT(start.x * Sign(), 0.0f); // on the keeper's side of the half-way line
    LayPath([&](int32_t i) {
        const float f = (float)i;
        return QvVec3{start.x + Sign() * 25.0f * f, -600.0f + 0.2f * f * f, Ball_c_fRadius};
    });
    struct SCase {
        const char* szName;
        float fKeeperOut;
        int32_t iSegment; // first entry of the segment; -1: none crosses
    };
    // Entry i lies 35 yards - 25 i out: the depth 3 yards is passed between
    // entries 117 and 118 (beyond the path), 20 yards between 54 and 55.
    const SCase cases[] = {
        {"crossing in the segment 51 to 61", 20.0f * c_fYard, 51},
        {"crossing in the first segment", 33.0f * c_fYard, 1},
        {"the path ends before his depth", 3.0f * c_fYard, -1},
        {"behind the ball's start", 36.0f * c_fYard, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        const QvVec3 keeper = Out(c.fKeeperOut, 100.0f);
        ASSERT_TRUE(Ball.IsCurving());
        const QvVec3 point = CSkillGK_SaveBall::ObstructionPoint(keeper);
        // With no segment at his depth the keeper is given his own position, so he holds his
        // ground and does not run to a point on a stretch the ball never reaches.
        if (c.iSegment < 0) {
            EXPECT_EQ(point, Flat(keeper));
            continue;
        }
        // Using the skill's own projection leaves one thing to be checked here: which segment was
        // chosen. Segments start at odd entries and span ten, so 20 yards out, passed between
        // entries 54 and 55, belongs to 51 to 61.
        const QvVec3 expected = CSkillGK_SaveBall::ProjectOntoPath(
            Flat(Ball.GetFuturePos(c.iSegment)), Flat(Ball.GetFuturePos(c.iSegment + 10)), Flat(keeper));
        EXPECT_EQ(point, expected);
        // Not the straight ball's 50-frame line.
        const QvVec3 straight =
            CSkillGK_SaveBall::ProjectOntoPath(Flat(Ball.GetPos()), Flat(Ball.GetFuturePos(50)), Flat(keeper));
        // The two ways must give clearly different points in these cases, or a keeper using the
        // wrong one would go unnoticed.
        EXPECT_GT(Dist2D(point, straight), 10.0f);
    }
}

TEST_F(KeeperSkillsTest, AnAttackerDribblingAtTheKeeperIsApproachedBeyondFiveYardsAndTackledInside) {
    // The goal mouth ends 6 yards, about 549, from the middle. A ball on the line at y 200 is
    // therefore inside the mouth and one at y 900 outside it.
    ASSERT_FLOAT_EQ(Pitch.GetGoalMouthTopCorner(c_iTeam).y, 6.0f * c_fYard);
    struct SCase {
        const char* szName;
        float fBallOut, fKeeperFromBall;
        // Half the ball's distance from the goal centre is beyond 7 yards,
        // within 2 to 7, or short of 2; 0: he runs at the ball.
        int32_t iNarrowing;
        bool bTackles;
    };
    const SCase cases[] = {
        {"20 yards out: kept to 7 yards", 20.0f * c_fYard, 8.0f * c_fYard, 1, false},
        {"12 yards out: half the distance", 12.0f * c_fYard, 6.0f * c_fYard, 2, false},
        {"5 yards beyond the line: half the distance", 0.0f, 5.5f * c_fYard, 2, false},
        {"on the line: kept to 2 yards", 0.0f, 5.5f * c_fYard, 3, false},
        {"inside 5 yards, 350 away", 15.0f * c_fYard, 350.0f, 0, false},
        {"inside 5 yards, 250 away", 15.0f * c_fYard, 250.0f, 0, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Across the goal mouth when the ball is on the line.
        const QvVec3 ball = Out(c.fBallOut, c.fBallOut > 0.0f ? 400.0f : (c.iNarrowing == 2 ? 900.0f : 200.0f),
                                Ball_c_fRadius);
        // The four narrowing cases give about 936, 584, 450 and 100. Against the limits of 640 (7
        // yards) and 183 (2 yards), the first is cut down, the next two are used as they are and
        // the last is raised.
        const float half = 0.5f * Dist2D(ball, Goal());
        if (c.iNarrowing) {
            // This guards the table: if a distance is edited so that the case falls into another
            // band, it stops here and does not quietly check the wrong rule.
            ASSERT_EQ(c.iNarrowing, half > 7.0f * c_fYard ? 1 : half >= 2.0f * c_fYard ? 2 : 3);
        }
        LayPath([&](int32_t) { return ball; });
        // The ball counts as dribbled only with the animated flag, a player placed on it and the
        // ownership numbers all set, so the case sets all three.
        Ball.SetAnimated(true);
        Ball.m_vVel = {0.0f, 0.0f, 0.0f};
        Place(0, 2, ball.x, ball.y);
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iActionPlayer = 2;
        PlayerAction.m_iPlayerWithBall = 2;
        // The keeper beside the ball.
        PlaceKeeper({ball.x, ball.y - c.fKeeperFromBall, 0.0f});
        // Players and ball were moved directly, so the solver's distances are brought up to date
        // before the skill is asked to judge how near the keeper is.
        InterceptSolver.UpdateDistancesFromBall(c_iTeam);

        auto* skill = Acquire<CSkillGK_SaveBall>();
        skill->Start(&Keeper());
        // A reset skill has this flag false, so Start itself must have taken over the ball's
        // animated state.
        EXPECT_TRUE(skill->m_bLastBallState);
        // Random draws are counted because they advance a shared seed: one draw more or less would
        // change every random result that follows in the match.
        const int32_t draws = Draws([&] { skill->Update(&Keeper()); });
        const QvVec3 target = Steering().GetTargetDestination();
        if (c.iNarrowing) {
            // On the line from the goal centre to the ball.
            const float out = half > 7.0f * c_fYard ? 7.0f * c_fYard : half < 2.0f * c_fYard ? 2.0f * c_fYard : half;
            // The point is the goal centre plus the unit direction to the ball times the limited
            // distance, which keeps him on the line between the two however far he comes out.
            ExpectNear(target, Goal() + SolverGeometry::Normalized(Flat(ball) - Goal()) * out, 0.1f);
            EXPECT_EQ(skill->m_iFirstFutureFrameBallCanBeInterceptedByGK, -1); // no positioning step
        } else {
            EXPECT_STREQ(skill->GetStateText(), "attempting tackle");
            // At 350 he is inside 5 yards but still too far to tackle, at 250 he tackles, and in
            // both cases his target is the ball.
            EXPECT_EQ(target, Flat(ball));
        }
        // A won tackle shows in three places at once: the keeper owns the ball, he is in an
        // action, and the attacker is in one as well. At 350 none of them may have changed.
        EXPECT_EQ(PlayerAction.IsPlayerWithBall(c_iTeam, 0), c.bTackles);
        EXPECT_EQ(PlayerAnim.State(c_iTeam, 0) == CPlayerAnim::eState_DoingAction, c.bTackles);
        EXPECT_EQ(PlayerAnim.State(0, 2) == CPlayerAnim::eState_DoingAction, c.bTackles);
        // The stumble's one draw.
        EXPECT_EQ(draws, c.bTackles ? 1 : 0);
        Release(skill);
        // This takes the attacker out of his stumble and off the ball, so the next case does not
        // begin with a player already in an action.
        Place(0, 2, 0.0f, 0.0f);
    }
}

TEST_F(KeeperSkillsTest, TheKeeperWithTheBallAtHisOwnFeetDoesNotTackleHimself) {
    const QvVec3 ball = Out(8.0f * c_fYard, 0.0f, Ball_c_fRadius);
    LayPath([&](int32_t) { return ball; });
    // He is 40 from the ball, far inside the distance at which the previous test has him tackle,
    // so ownership is the only thing that can hold him back.
    PlaceKeeper({ball.x + Sign() * 40.0f, 0.0f, 0.0f});
    Ball.SetAnimated(true);
    PlayerAction.m_iTeamWithBall = c_iTeam;
    PlayerAction.m_iActionPlayer = 0;
    PlayerAction.m_iPlayerWithBall = 0;
    InterceptSolver.UpdateDistancesFromBall(c_iTeam);
    auto* skill = Acquire<CSkillGK_SaveBall>();
    skill->Start(&Keeper());
    // No tackle means no stumble, so nothing may be drawn, and Update carries on to the ordinary
    // positioning step.
    EXPECT_EQ(Draws([&] { skill->Update(&Keeper()); }), 0);
    EXPECT_NE(PlayerAnim.State(c_iTeam, 0), CPlayerAnim::eState_DoingAction);
    EXPECT_STREQ(skill->GetStateText(), "obstructing ball");
    Release(skill);
}

TEST_F(KeeperSkillsTest, TheBallsOwnerIsTakenOverOnlyWhileTheBallIsFourYardsOffTheSavePoint) {
    struct SCase {
        const char* szName;
        float fBallOut;
        bool bTakenOver;
    };
    // The ball rolls at the keeper; its save point is where it meets him.
    const SCase cases[] = {{"far from the save point", 25.0f * c_fYard, true},
                           {"within 4 yards of it", 7.0f * c_fYard, false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // From 25 yards the ball covers only 990 of the 1920 to the keeper in its whole path, so
        // the save point is the obstruction point, far beyond 4 yards (366). From 7 yards he is
        // 274 away and entry 19, at 190, is the save point, which is too close for the owner to be
        // taken over.
        LayRollingPath(Out(c.fBallOut, 0.0f, Ball_c_fRadius), {Sign() * 10.0f, 0.0f, 0.0f});
        PlaceKeeper(Out(4.0f * c_fYard));
        PlayerAction.m_iTeamWithBall = 0;
        // Only the action player is set and nobody is on the ball, as after a kick: the owner
        // taken over is the one who last played it.
        PlayerAction.m_iActionPlayer = 3;
        auto* skill = Acquire<CSkillGK_SaveBall>();
        skill->Start(&Keeper());
        skill->Update(&Keeper());
        EXPECT_EQ(skill->m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated, c.bTakenOver);
        // In the near case both numbers keep their reset value of -1, so the skill still does not
        // know who kicked the ball.
        EXPECT_EQ(skill->m_iLastTeamTouchedBall, c.bTakenOver ? 0 : -1);
        EXPECT_EQ(skill->m_iLastPlayerTouchedBall, c.bTakenOver ? 3 : -1);
        // He steps looking at the kicker once there is one.
        if (c.bTakenOver) {
            EXPECT_EQ(Steering().GetLookAtTarget(), Flat(PlayerAnim.Pos(0, 3)));
        }
        // Another owner clears the flag until the ball is far again.
        if (!c.bTakenOver) {
            // The flag is raised by hand to stand for an earlier takeover. The owner on record is
            // still -1 while the action player is 3, so the next Update sees a change of owner and
            // lowers it.
            skill->m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated = true;
            skill->Update(&Keeper());
            EXPECT_FALSE(skill->m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated);
        }
        Release(skill);
    }
}

TEST_F(KeeperSkillsTest, ThePickUpInsideTheAreaAndTheWalkBackOutsideIt) {
    struct SCase {
        const char* szName;
        QvVec3 vKeeper;
        bool bPicksUp;
    };
    const SCase cases[] = {
        {"in the six-yard box", Out(3.0f * c_fYard, 100.0f), true},
        {"20 yards out", Out(20.0f * c_fYard, 0.0f), false},
        // His four-yard square pokes out of the area's front edge.
        {"on the area's edge", Out(17.5f * c_fYard, 0.0f), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        PlaceKeeper(c.vKeeper);
        PlayerAction.m_iTeamWithBall = c_iTeam;
        PlayerAction.m_iActionPlayer = 0;
        PlayerAction.m_iPlayerWithBall = 0;
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        // His target starts where he stands, so a target in front of goal can only have come from
        // Update.
        Steering().SetTargetDestination(c.vKeeper);
        auto* skill = Acquire<CSkillGK_PickUpBall>();
        skill->Start(&Keeper());
        skill->Update(&Keeper());
        // The pick-up happens within one Update, which sets the holding flag and puts him into an
        // action together. Outside the area, where he may not use his hands, neither may change.
        EXPECT_EQ(PlayerAction.m_bIsAnyPlayerHoldingBall, c.bPicksUp);
        EXPECT_EQ(PlayerAnim.State(c_iTeam, 0) == CPlayerAnim::eState_DoingAction, c.bPicksUp);
        if (!c.bPicksUp) {
            // The walk back leads to a point 2.5 yards in front of the middle of the goal, and he
            // looks where he is going.
            ExpectNear(Steering().GetTargetDestination(), Out(2.5f * c_fYard), 0.01f);
            EXPECT_EQ(Steering().GetLookAtTarget(), Steering().GetTargetDestination());
        }
        // Neither branch ends the skill at once: the pick-up has only just begun, and a walking
        // keeper still has to arrive.
        EXPECT_FALSE(skill->m_bIsFinished);
        Release(skill);
        // Placing him here ends the pick-up before the next case.
        Place(c_iTeam, 0, 0.0f, 0.0f);
    }
}

TEST_F(KeeperSkillsTest, BehindTheDefenceTheKeeperComesOutNoFartherThanTwoYardsShortOfTheDeepestAttacker) {
    struct SCase {
        const char* szName;
        // The way out is the fraction times the ball's distance, but no more than the deepest
        // attacker's depth less 2 yards, a cap held between 2 and 15, and never under 1 yard. So
        // 0.9 * 30 = 27 is cut to 8, 0.5 * 14 = 7 stays, and 0.5 * 1.5 = 0.75 becomes 1.
        float fDeepestOut, fBallOut, fFraction;
        float fExpectedOut;
    };
    const SCase cases[] = {
        {"deepest attacker 10 yards out: 8 yards at most", 10.0f * c_fYard, 30.0f * c_fYard, 0.9f, 8.0f * c_fYard},
        {"deepest attacker 10 yards out, half way is less", 10.0f * c_fYard, 14.0f * c_fYard, 0.5f,
         7.0f * c_fYard},
        {"attacker level with the line: 2 yards", 0.0f, 25.0f * c_fYard, 0.7f, 2.0f * c_fYard},
        {"attacker beyond the line: still 2 yards", -3.0f * c_fYard, 25.0f * c_fYard, 0.7f, 2.0f * c_fYard},
        {"deep attackers: 15 yards at most", 40.0f * c_fYard, 35.0f * c_fYard, 0.9f, 15.0f * c_fYard},
        {"a ball at the line: a yard", 30.0f * c_fYard, 1.5f * c_fYard, 0.5f, 1.0f * c_fYard},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // Player 0 is the deepest and the others stand 10 apart farther out. If he were not
        // counted, the capped distance would be 10 too long, far more than the tolerance allows.
        for (int32_t p = 0; p < 5; ++p) Place(0, p, Out(c.fDeepestOut + 10.0f * p).x, 2000.0f);
        const QvVec3 ball = Out(c.fBallOut, 0.0f, Ball_c_fRadius);
        LayPath([&](int32_t) { return ball; });
        // Within that distance Update would send him at the ball and the narrowing target would
        // never reach the steering.
        PlaceKeeper(Out(40.0f * c_fYard, -2000.0f)); // beyond the intercept distance
        auto* skill = Acquire<CSkillGK_AnimatedBallBehindDefense>();
        skill->Start(&Keeper());
        // Start has drawn a random fraction, so the case's own value has to be written after it.
        skill->m_fDistToMoveUpLineWhenNarrowingAngle = c.fFraction;
        const QvVec3 expected = Goal() + SolverGeometry::Normalized(Flat(ball) - Goal()) * c.fExpectedOut;
        ExpectNear(skill->NarrowingTarget(c_iTeam), expected, 0.1f);
        // The seed is picked so that the frame's chance draw misses. A hit would redraw the
        // fraction during Update, and the target would no longer match the one worked out from the
        // case.
        SeedWhere([] { return !(QvRndFloat(1.0f) < 0.007f); });
        skill->Update(&Keeper());
        ExpectNear(Steering().GetTargetDestination(), expected, 0.1f);
        EXPECT_LE(Dist2D(Steering().GetTargetDestination(), Goal()), c.fExpectedOut + 0.1f);
        Release(skill);
    }
}

TEST_F(KeeperSkillsTest, BehindTheDefenceTheDistancesAreDrawnAtStartAndRedrawnByAFrameChance) {
    const QvVec3 ball = Out(25.0f * c_fYard, 0.0f, Ball_c_fRadius);
    LayPath([&](int32_t) { return ball; });
    auto* skill = Acquire<CSkillGK_AnimatedBallBehindDefense>();
    // Until Start runs the intercept distance is 0; the playing value comes from the draw made
    // there.
    EXPECT_EQ(skill->m_fAlwaysInterceptDistance, 0.0f);
    EXPECT_EQ(skill->m_fJiggleOffset, 0.5f);

    // The fraction, then the intercept distance from a range of nothing.
    RndSeed = 99;
    // Drawing from the same seed as Start foretells its result. The seed is then set back to 99,
    // because this draw has already moved it on.
    const float fraction = QvRndFloatRange(0.5f, 0.9f);
    RndSeed = 99;
    // The second draw is from a range whose ends are equal. It cannot change the value but still
    // uses up a random number, so it has to stay for the sequence to hold.
    EXPECT_EQ(Draws([&] { skill->Start(&Keeper()); }), 2);
    EXPECT_FALSE(skill->IsInterruptable());
    EXPECT_EQ(skill->m_fDistToMoveUpLineWhenNarrowingAngle, fraction);
    EXPECT_EQ(skill->m_fAlwaysInterceptDistance, 914.4f);

    struct SCase {
        const char* szName;
        bool bBelowChance;
        int32_t iDraws;
    };
    const SCase cases[] = {{"chance at 0.007 or above", false, 1}, {"chance below 0.007", true, 3}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The value lies outside the drawn range of 0.5 to 0.9, so a redraw can never be mistaken
        // for the old fraction.
        skill->m_fDistToMoveUpLineWhenNarrowingAngle = 0.25f;
        SeedWhere([&] { return (QvRndFloat(1.0f) < 0.007f) == c.bBelowChance; });
        const uint32_t seed = RndSeed;
        // This stands for the chance draw that Update makes first. The fraction is the number
        // after it, and the seed is put back below so that Update meets the same sequence.
        QvRndFloat(1.0f);
        const float redrawn = QvRndFloatRange(0.5f, 0.9f);
        RndSeed = seed;
        // Every frame costs the chance draw. When it hits, the fraction and the intercept distance
        // are both drawn again, which makes three.
        EXPECT_EQ(Draws([&] { skill->Update(&Keeper()); }), c.iDraws);
        EXPECT_EQ(skill->m_fDistToMoveUpLineWhenNarrowingAngle, c.bBelowChance ? redrawn : 0.25f);
        EXPECT_EQ(skill->m_fAlwaysInterceptDistance, 914.4f);
    }

    // Inside the intercept distance he runs at the ball.
    PlaceKeeper({ball.x + Sign() * 800.0f, 0.0f, 0.0f});
    SeedWhere([] { return !(QvRndFloat(1.0f) < 0.007f); });
    skill->Update(&Keeper());
    EXPECT_EQ(Steering().GetTargetDestination(), Flat(InterceptSolver.GetInterceptPosition(c_iTeam, 0)));
    Release(skill);
}

TEST_F(KeeperSkillsTest, BehindTheDefenceTheKeeperStaysUninterruptableWhileAnAttackerRunsAtGoal) {
    // An attacker 15 yards out in the middle, every defender upfield of him.
    struct SCase {
        const char* szName;
        // Each change runs after the common situation is laid out and spoils one of its
        // conditions, so a failure points to the condition that was missed.
        std::function<void()> change;
        bool bInterruptable;
    };
    const QvVec3 ball = Out(15.0f * c_fYard, 0.0f, Ball_c_fRadius);
    const SCase cases[] = {
        {"all four hold", [] {}, false},
        {"the ball is loose", [] { Ball.SetAnimated(false); }, true},
        {"the keeper has it",
         [] {
             PlayerAction.m_iTeamWithBall = c_iTeam;
             PlayerAction.m_iPlayerWithBall = 0;
         },
         true},
        {"a defender is nearer the goal line", [] { Place(c_iTeam, 3, Out(5.0f * c_fYard).x, 0.0f); }, true},
        {"wide of the middle", [&] { LayPath([&](int32_t) { return Out(15.0f * c_fYard, 2400.0f, 24.0f); }); },
         true},
        {"farther than 20 yards from goal",
         [&] { LayPath([&](int32_t) { return Out(21.0f * c_fYard, 0.0f, 24.0f); }); }, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The four outfield defenders stand 30 yards out with the ball at 15, so none of them is
        // between the attacker and the goal line.
        for (int32_t p = 1; p < 5; ++p) Place(c_iTeam, p, Out(30.0f * c_fYard).x, -1000.0f + 500.0f * p);
        LayPath([&](int32_t) { return ball; });
        Ball.SetAnimated(true);
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.m_iActionPlayer = 1;
        PlayerAction.m_iPlayerWithBall = 1;
        // The change has to come before Start and Update so that the skill meets the spoiled
        // situation from its first frame.
        c.change();
        auto* skill = Acquire<CSkillGK_AnimatedBallBehindDefense>();
        skill->Start(&Keeper());
        skill->Update(&Keeper());
        // Start makes the skill uninterruptable in every case, so a true here means that Update
        // let go of it.
        EXPECT_EQ(skill->IsInterruptable(), c.bInterruptable);
        // Once the danger is over it stays interruptable.
        if (c.bInterruptable) {
            // All the conditions are put back, whichever one was spoiled, and a further Update
            // must not claim the keeper again: the release is one-way until the skill is started
            // anew.
            LayPath([&](int32_t) { return ball; });
            Ball.SetAnimated(true);
            PlayerAction.m_iTeamWithBall = 0;
            PlayerAction.m_iPlayerWithBall = 1;
            Place(c_iTeam, 3, Out(30.0f * c_fYard).x, 500.0f);
            skill->Update(&Keeper());
            EXPECT_TRUE(skill->IsInterruptable());
        }
        Release(skill);
    }
}

using KeeperSkillsInPlayTest = SkillMatchFixture;

TEST_F(KeeperSkillsInPlayTest, KeepersRunningTheseSkillsPlayTheSameFramesAgainAfterARollback) {
    // Each side's keeper runs a different skill, so one match carries both kinds of record through
    // the rollback.
    const int32_t types[2] = {eSkillGK_SaveBall, eSkillGK_AnimatedBallBehindDefense};
    for (int32_t t = 0; t < 2; ++t) {
        CTeamPlayer& keeper = ZentroAI.GetPlayer(t, 0);
        ASSERT_TRUE(keeper.IsAIControlled());
        // In place of his tend-goal skill, which gives way to nothing of
        // priority 5.
        keeper.ReplaceSkill(CSkillPool::GetInstance().AcquireSkill(types[t]));
        ASSERT_EQ(keeper.GetCurrentSkillType(), types[t]);
    }
    // Some frames are played before the record is taken, so that the skills have worked on their
    // fields and the record holds more than their starting values.
    StepFrames(20);
    SSnapShot record;
    TakeSnapShot(record);
    // The frame number is kept beside the record and put back by hand before the replay, so both
    // runs count the same frames.
    const int32_t frame = FrameNumber;
    StepFrames(60);
    const uint32_t first = StateCrc();
    // The types are checked before the cast below, which would read the wrong class if a keeper
    // had changed his skill during the 60 frames.
    for (int32_t t = 0; t < 2; ++t) ASSERT_EQ(ZentroAI.GetPlayer(t, 0).GetCurrentSkillType(), types[t]);
    auto* save = static_cast<CSkillGK_SaveBall*>(ZentroAI.GetPlayer(0, 0).GetCurrentSkill());
    EXPECT_STRNE(save->GetStateText(), "");
    // The number is copied out now, because the restore and the second run overwrite the skill's
    // fields.
    const int32_t reachable = save->m_iFirstFutureFrameBallCanBeInterceptedByGK;

    ASSERT_TRUE(RestoreSnapShot(record));
    FrameNumber = frame;
    StepFrames(60);
    // Equal checksums mean the replay ended in the same state. A skill field missing from the
    // record, or an extra random draw, could make the two runs drift apart.
    EXPECT_EQ(StateCrc(), first);
    ASSERT_EQ(ZentroAI.GetPlayer(0, 0).GetCurrentSkillType(), eSkillGK_SaveBall);
    // The skill is fetched from the keeper again and the earlier pointer is not reused, as the
    // restore may have given him another object.
    EXPECT_EQ(static_cast<CSkillGK_SaveBall*>(ZentroAI.GetPlayer(0, 0).GetCurrentSkill())
                  ->m_iFirstFutureFrameBallCanBeInterceptedByGK,
              reachable);
    EXPECT_EQ(iAsserts, 0);
}

TEST(KeeperSkillsSnapShot, RoundTripsWithTheirCompareLines) {
    {
        // Each field gets a value other than its reset value, because a field left equal would
        // produce no compare line and its loss would go unseen. The lines show the reading skill's
        // value first, then the written one.
        CSkillGK_SaveBall written, read;
        written.Reset();
        written.m_vFirstFuturePosBallCanBeInterceptedByGK = {1200.5f, -33.25f, 0.0f};
        written.m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated = true;
        written.m_iLastTeamTouchedBall = 0;
        written.m_iLastPlayerTouchedBall = 4;
        written.m_bLastBallState = true;
        // The highest frame a record may hold, reached when the ball never comes down.
        written.m_iFirstFutureFrameBallCanBeInterceptedByGK = 101;
        RoundTrip(written, read,
                  {"   <skill data> m_vFirstFuturePosBallCanBeInterceptedByGK (0.00, 0.00, 0.00)!=(1200.50, -33.25, 0.00)",
                   "   <skill data> m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated false!=true",
                   "   <skill data> m_iLastTeamTouchedBall -1!=0", "   <skill data> m_iLastPlayerTouchedBall -1!=4",
                   "   <skill data> m_bLastBallState false!=true",
                   "   <skill data> m_iFirstFutureFrameBallCanBeInterceptedByGK -1!=101"});
        EXPECT_EQ(read.m_iFirstFutureFrameBallCanBeInterceptedByGK, 101);
        EXPECT_EQ(read.m_iLastPlayerTouchedBall, 4);
        EXPECT_TRUE(read.m_bLastBallState);
    }
    {
        CSkillGK_PickUpBall written, read;
        written.Reset();
        // This skill adds no compare line of its own here, so the shared finished flag is what
        // shows that its record is carried over.
        written.m_bIsFinished = true;
        RoundTrip(written, read, {"   <skill data> m_bIsFinished false!=true"});
    }
    {
        CSkillGK_AnimatedBallBehindDefense written, read;
        written.Reset();
        written.SetUninterruptable();
        written.m_fDistToMoveUpLineWhenNarrowingAngle = 0.625f;
        written.m_fAlwaysInterceptDistance = 914.4f;
        written.m_fJiggleOffset = 2.0f;
        // The lines follow the order in which the skill compares its fields, not the order of the
        // assignments above, so a new or moved field means changing this list too.
        RoundTrip(written, read,
                  {"   <skill data> m_bIsInterruptable true!=false",
                   "   <skill data> m_fAlwaysInterceptDistance 0.000!=914.400",
                   "   <skill data> m_fDistToMoveUpLineWhenNarrowingAngle 0.000!=0.625",
                   "   <skill data> m_fJiggleOffset 0.500!=2.000"});
        EXPECT_EQ(read.m_fDistToMoveUpLineWhenNarrowingAngle, 0.625f);
    }
}

TEST(KeeperSkillsSnapShot, ASaveRecordWithATeamPlayerOrFrameOutOfRangeIsRefused) {
    // The sink swallows whatever asserts the refused records raise. It is set for the whole
    // program, so it is taken out again at the end to leave later tests as they were.
    SetGameAssertSink([](const char*, void*) {}, nullptr);
    struct SCase {
        const char* szName;
        // The accepted ranges are -1 to 1 for the team, -1 to 4 for the player and -1 to 101 for
        // the frame, with -1 meaning none. Each refused case steps one past an end and keeps the
        // other two values valid.
        int32_t iTeam, iPlayer, iFrame;
        bool bRefused;
    };
    const SCase cases[] = {
        {"none of each", -1, -1, -1, false}, {"the last of each", 1, 4, 101, false},
        {"team 2", 2, 0, 5, true},           {"team -2", -2, 0, 5, true},
        {"player 5", 0, 5, 5, true},         {"player -2", 0, -2, 5, true},
        {"frame 102", 0, 0, 102, true},      {"frame -2", 0, 0, -2, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.szName);
        // The record as a save skill writes it, with the case's values.
        CRobustSnapshot snapshot;
        snapshot.Reset();
        // Values have to be written in the order and with the types in which Read takes them: four
        // flags, the three coordinates of the save point, then team, player and frame. A field
        // added to the skill's record has to be added here as well.
        for (int32_t i = 0; i < 4; ++i) snapshot.WriteBool(false);
        for (int32_t i = 0; i < 3; ++i) snapshot.WriteFloat(0.0f);
        snapshot.WriteInt(c.iTeam);
        snapshot.WriteInt(c.iPlayer);
        snapshot.WriteInt(c.iFrame);
        // Reading has to start again at the first value written.
        snapshot.ResetReadPosition();
        CSkillGK_SaveBall read;
        read.Reset();
        if (c.bRefused) {
            EXPECT_ANY_THROW(read.Read(snapshot));
        } else {
            EXPECT_NO_THROW(read.Read(snapshot));
            // The accepted cases also check that the numbers arrive unchanged, so limiting a value
            // to its range would not pass for accepting it.
            EXPECT_EQ(read.m_iLastTeamTouchedBall, c.iTeam);
            EXPECT_EQ(read.m_iLastPlayerTouchedBall, c.iPlayer);
            EXPECT_EQ(read.m_iFirstFutureFrameBallCanBeInterceptedByGK, c.iFrame);
        }
    }
    SetGameAssertSink(nullptr, nullptr);
}

} // namespace
