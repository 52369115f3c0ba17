/*
 * Plays the goalkeeper in three situations: saving or blocking the ball, picking it up, and coming
 * off his line when it is behind the defence. The save skill first decides whether an opponent on
 * the ball must be met or a shot must be saved, and otherwise steers to the point where he can get
 * in the ball's way. That point and its frame are kept between Updates, because the next save
 * decision uses them. The pick-up depends on the penalty area, and the third skill either runs at
 * the ball or narrows the angle by randomly drawn amounts. Snapshot methods must keep one field
 * order throughout.
 */
#include "AI/PlaySkills/KeeperSkills.h"

#include <cstdio>
#include <string>

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/KeeperSolver.h"
#include "AI/Solvers/SolverGeometry.h"
#include "AI/Steering/Steering.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "KeeperAction/KeeperAction.h"
#include "KeeperAction/KeeperSaves.h"
#include "KeeperAction/PickUp.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAction/FootInTackle.h"
#include "Player/PlayerAction/FromTackle.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

using namespace SolverGeometry;

namespace {

constexpr uint32_t c_uRed = 0xFFFF0000u;
constexpr uint32_t c_uGreen = 0xFF00FF00u;
constexpr float c_fDebugHeight = 5.0f;
// A stumble, never a trip.
constexpr int32_t c_iStumbleOnly = 0;

// Unchecked downcast: the keeper's steering must be a CSteering.
CSteering& SteeringOf(CTeamPlayer* player) { return *static_cast<CSteering*>(player->GetSteering()); }

QvVec3 AtDebugHeight(const QvVec3& v) { return {v.x, v.y, c_fDebugHeight}; }

// The lower bound is tested first, so if the bounds ever cross, a value below lo gives lo and any
// other value above hi gives hi.
float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

void DebugText(CTeamPlayer* player, uint32_t colour, const char* text) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    AINeighbours.AddDebugPlayerText(player->GetTeamID(), player->GetPlayerID(), colour, text);
}

} // namespace

// ------------------------------------------------------------ saving

void CSkillGK_SaveBall::Reset() {
    ResetBase(false);
    // -1 means no frame is known in which he can reach the ball; the save and the positioning both
    // start from that.
    m_iFirstFutureFrameBallCanBeInterceptedByGK = -1;
    m_vFirstFuturePosBallCanBeInterceptedByGK = {0.0f, 0.0f, 0.0f};
    m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated = false;
    m_iLastTeamTouchedBall = -1;
    m_iLastPlayerTouchedBall = -1;
}

// Read and Compare follow this order, in which the intercept frame comes last, after the ball
// state.
void CSkillGK_SaveBall::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    WriteSkillVector(snapshot, m_vFirstFuturePosBallCanBeInterceptedByGK);
    snapshot.WriteBool(m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated);
    snapshot.WriteInt(m_iLastTeamTouchedBall);
    snapshot.WriteInt(m_iLastPlayerTouchedBall);
    snapshot.WriteBool(m_bLastBallState);
    snapshot.WriteInt(m_iFirstFutureFrameBallCanBeInterceptedByGK);
}

void CSkillGK_SaveBall::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    ReadSkillVector(snapshot, m_vFirstFuturePosBallCanBeInterceptedByGK);
    snapshot.ReadBool(m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated);
    // The lower bounds let -1 through, the value for "nobody yet" and, further down, for "no
    // frame".
    snapshot.ReadInt(m_iLastTeamTouchedBall, -1, 1);
    snapshot.ReadInt(m_iLastPlayerTouchedBall, -1, 4);
    snapshot.ReadBool(m_bLastBallState);
    snapshot.ReadInt(m_iFirstFutureFrameBallCanBeInterceptedByGK, -1, c_iLastReachableFrame);
}

// Each field has its own test instead of one joined condition, so every value is taken off the
// record and each difference is reported.
bool CSkillGK_SaveBall::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBase(snapshot);
    if (!CompareSkillVector(snapshot, m_vFirstFuturePosBallCanBeInterceptedByGK,
                            "   <skill data> m_vFirstFuturePosBallCanBeInterceptedByGK ", "!="))
        same = false;
    if (!CompareSkillBool(snapshot, m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated,
                          "   <skill data> m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated "))
        same = false;
    if (!CompareSkillInt(snapshot, m_iLastTeamTouchedBall, "   <skill data> m_iLastTeamTouchedBall ", "!="))
        same = false;
    if (!CompareSkillInt(snapshot, m_iLastPlayerTouchedBall, "   <skill data> m_iLastPlayerTouchedBall ", "!="))
        same = false;
    if (!CompareSkillBool(snapshot, m_bLastBallState, "   <skill data> m_bLastBallState ")) same = false;
    if (!CompareSkillInt(snapshot, m_iFirstFutureFrameBallCanBeInterceptedByGK,
                         "   <skill data> m_iFirstFutureFrameBallCanBeInterceptedByGK ", "!="))
        same = false;
    return same;
}

// The ball state is taken after Reset, so the first call of Position sees a change only if the
// ball really switched between animated and free since the start.
void CSkillGK_SaveBall::Start(CTeamPlayer*) {
    Reset();
    m_bLastBallState = Ball.IsAnimated();
}

// Drops p at a right angle onto the line from a to b: a (0,0), b (10,0) and p (4,3) give 40 / 10 =
// 4 and the point (4,0). The result isn't limited to the segment and may lie before a or beyond b.
// Inputs must be flat, because the length is measured in 2D.
QvVec3 CSkillGK_SaveBall::ProjectOntoPath(const QvVec3& a, const QvVec3& b, const QvVec3& p) {
    const QvVec3 ab = b - a;
    // Equal points, as with a ball at rest, have no length to divide by, so the distance to p is
    // taken instead.
    const float t = IsEqualVector3(a, b) ? Distance2D(b, p) : QvVec3Dot(ab, p - a) / Distance2D(a, b);
    return a + Normalized(ab) * t;
}

// Finds where the keeper should stand to block the ball's path. A straight ball needs one line
// through its present and a future position; a curving one is cut into short segments, each
// treated as straight.
QvVec3 CSkillGK_SaveBall::ObstructionPoint(const QvVec3& keeper) {
    const QvVec3 at = Flat(keeper);
    if (!Ball.IsCurving())
        return ProjectOntoPath(Flat(Ball.GetPos()), Flat(Ball.GetFuturePos(c_iStraightPathFrames)), at);
    // The first segment over which the ball crosses the keeper's depth.
    const float depth = Abs(at.x);
    for (int32_t first = c_iFirstCurveSegment; first <= c_iLastCurveSegment; first += c_iCurveSegmentFrames) {
        const QvVec3 a = Flat(Ball.GetFuturePos(first));
        const QvVec3 b = Flat(Ball.GetFuturePos(first + c_iCurveSegmentFrames));
        // Absolute values let one test serve both ends of the pitch, and it asks for a ball moving
        // outwards. With the keeper at depth 40, a segment from 35 to 45 matches, while one from
        // 45 to 35 doesn't.
        if (Abs(a.x) < depth && depth < Abs(b.x)) return ProjectOntoPath(a, b, at);
    }
    // The curve doesn't cross his depth within the frames searched, so he holds his own spot.
    return at;
}

void CSkillGK_SaveBall::Update(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID();
    // An animated ball normally rules out a save. The exception is a keeper who can read the shot
    // when the path meets his goal line: he goes to the saving branch before the ball is free.
    if (Ball.IsAnimated() && !(GoalkeeperLevels.CanReadShot() && DoesBallTrajectoryIntersectGoalLine(team))) {
        // Only an opponent on the ball is tackled: the keeper with the ball at
        // his own feet, or a team-mate's, is left alone.
        const int32_t ownerTeam = PlayerAction.m_iTeamWithBall;
        if (ownerTeam == 1 - team) {
            TackleOrApproach(player, ownerTeam, PlayerAction.m_iActionPlayer);
            return;
        }
    } else if (IsBallOnPitch() && GamePlayState.State() == eGamePlay_InPlay) {
        m_szStateText = "[----- SAVING! -----]";
        // The frame was found by Position on an earlier Update, or is still -1 after Start. The
        // ordinary save is chosen only if the emergency dive did not start.
        if (!TryEmergencyLongDive(team, m_iFirstFutureFrameBallCanBeInterceptedByGK)) ChooseKeeperSave(team);
    }
    // Asked after the save attempt, so that a save begun just now isn't disturbed by steering.
    // While no action runs he keeps moving into the ball's path.
    if (!KeeperAction::IsDoingAction(team)) Position(player);
}

// Away from the ball he tends his goal while facing it; inside the tackle range he runs to
// intercept and tackles on reaching it. The owner is passed in by value, so handing the keeper
// control of the ball doesn't change who stumbles.
void CSkillGK_SaveBall::TackleOrApproach(CTeamPlayer* player, int32_t ownerTeam, int32_t owner) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    CSteering& steering = SteeringOf(player);
    if (!(Distance2D(player->GetPosition(), Ball.GetPos()) < c_fTackleRange)) {
        QvVec3 target;
        GetKeeperTendGoalPosition(target, team);
        steering.SetTargetDestination(target);
        steering.UpdateMoveFacingBall(false);
        return;
    }
    m_szStateText = "attempting tackle";
    steering.MoveToInterceptPosition();
    if (InterceptSolver.GetDistFromBall(team, p) < c_fTackleReach) {
        FootInTackle.Start(team, p);
        // The owner may be -1 when no player is on record, and then nobody is made to stumble,
        // though the keeper still takes control.
        if (owner >= 0) FromTackle.Start(ownerTeam, owner, c_iStumbleOnly);
        PlayerAction.SetPlayerControllingBall(team, p);
    }
    // Runs on each Update inside the tackle range, whether or not the tackle was made.
    Dribble.Start(team, p);
}

// Works in two steps: find the point on the ball's path nearest to the keeper, then the frame in
// which the ball arrives there within his reach height. He moves to the ball's position in that
// frame, so both must be worked out before steering.
void CSkillGK_SaveBall::Position(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID();
    m_szStateText = "obstructing ball";
    const int32_t ownerTeam = PlayerAction.m_iTeamWithBall, owner = PlayerAction.m_iActionPlayer;
    // A new owner, or below a switch between animated and free, means the ball's path has changed
    // and the earlier save point no longer counts as calculated.
    if (ownerTeam != m_iLastTeamTouchedBall || owner != m_iLastPlayerTouchedBall)
        m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated = false;
    if (Ball.IsAnimated() != m_bLastBallState) {
        m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated = false;
        m_bLastBallState = Ball.IsAnimated();
    }

    m_vObstructionPoint = ObstructionPoint(player->GetPosition());
    m_iFirstFutureFrameBallCanBeInterceptedByGK =
        InterceptSolver.FindBallArrivalFrame(m_vObstructionPoint, GoalkeeperLevels.GetReachHeight(team));
    // If the ball arrives in frame 12, the target is its position 12 frames ahead, brought down to
    // the ground. A negative frame means it doesn't arrive, and he goes to the obstruction point.
    m_vFirstFuturePosBallCanBeInterceptedByGK =
        m_iFirstFutureFrameBallCanBeInterceptedByGK < 0
            ? m_vObstructionPoint
            : Flat(Ball.GetFuturePos(m_iFirstFutureFrameBallCanBeInterceptedByGK));
    // The last toucher is noted only while the save point is still away from the ball. Close to it
    // the earlier player is kept, and with him the direction the keeper looks in.
    if (!IsWithinDistance(Ball.GetPos(), m_vFirstFuturePosBallCanBeInterceptedByGK, c_fSavePointSettled)) {
        m_bFirstFuturePosBallCanBeInterceptedByGKHasBeenCalculated = true;
        m_iLastPlayerTouchedBall = owner;
        m_iLastTeamTouchedBall = ownerTeam;
    }

    CSteering& steering = SteeringOf(player);
    steering.SetTargetDestination(m_vFirstFuturePosBallCanBeInterceptedByGK);
    // Both indices are needed to look up a position. Until a toucher has been noted they are -1,
    // and he faces the ball instead.
    if (m_iLastTeamTouchedBall >= 0 && m_iLastPlayerTouchedBall >= 0) {
        steering.SetLookAtTarget(Flat(PlayerAnim.Pos(m_iLastTeamTouchedBall, m_iLastPlayerTouchedBall)));
        steering.StepRelativeToLookAt(true);
    } else {
        steering.UpdateMoveFacingBall(true);
    }
}

// Red marks where he is heading and green the obstruction point; the two coincide when no arrival
// frame was found.
void CSkillGK_SaveBall::RenderDebugInfo(CTeamPlayer* player) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    const std::string text = std::string("SaveBall: ") + m_szStateText;
    DebugText(player, c_uRed, text.c_str());
    const QvVec3 keeper = AtDebugHeight(player->GetPosition());
    const QvVec3 save = AtDebugHeight(m_vFirstFuturePosBallCanBeInterceptedByGK);
    AINeighbours.AddDebugCircle(save, 30.0f, c_uRed);
    AINeighbours.AddDebugLine(keeper, save, c_uRed);
    const QvVec3 obstruction = AtDebugHeight(m_vObstructionPoint);
    AINeighbours.AddDebugCircle(obstruction, 20.0f, c_uGreen);
    AINeighbours.AddDebugLine(keeper, obstruction, c_uGreen);
    // Only the horizontal one of the two circles about a ball within reach.
    if (GoalkeeperLevels.GetReachHeight(player->GetTeamID()) >= Ball.GetPos().z)
        AINeighbours.AddDebugCircle(Ball.GetPos(), 30.0f, c_uGreen);
}

// ------------------------------------------------------------ picking up

void CSkillGK_PickUpBall::Update(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID();
    // The area test is repeated on each Update, so a keeper who has the ball outside first walks
    // towards his default position and starts the pick-up once he is inside.
    if (IsPlayerSquareInPenaltyArea(team, player->GetPlayerID())) {
        PickUp.Start(team);
        DebugText(player, c_uGreen, "is in penalty area - picking up ball");
        return;
    }
    QvVec3 back;
    GetKeeperDefaultPosition(back, team);
    SteeringOf(player).MoveToPosition(back);
    DebugText(player, c_uGreen, "walking back inside penalty area");
}

// ------------------------------------------------------------ behind the defence

void CSkillGK_AnimatedBallBehindDefense::Reset() {
    ResetBase(false);
    // Zero until Start draws real values. An intercept distance of 0 can't be undercut, so he
    // would never run at the ball without that draw.
    m_fDistToMoveUpLineWhenNarrowingAngle = 0.0f;
    m_fAlwaysInterceptDistance = 0.0f;
    m_fJiggleOffset = 0.5f;
}

// The move-up fraction goes first, then the intercept distance; Read and Compare depend on it.
void CSkillGK_AnimatedBallBehindDefense::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteFloat(m_fDistToMoveUpLineWhenNarrowingAngle);
    snapshot.WriteFloat(m_fAlwaysInterceptDistance);
    snapshot.WriteFloat(m_fJiggleOffset);
}

void CSkillGK_AnimatedBallBehindDefense::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadFloat(m_fDistToMoveUpLineWhenNarrowingAngle);
    snapshot.ReadFloat(m_fAlwaysInterceptDistance);
    snapshot.ReadFloat(m_fJiggleOffset);
}

// The record holds the fraction first; the lines print the distance first.
bool CSkillGK_AnimatedBallBehindDefense::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBase(snapshot);
    float fraction = 0.0f, intercept = 0.0f;
    // Both values are read here in record order, so the tests below can report them the other way
    // round without mixing them up.
    snapshot.ReadFloat(fraction);
    snapshot.ReadFloat(intercept);
    if (!CompareSkillFloatValues(m_fAlwaysInterceptDistance, intercept, "   <skill data> m_fAlwaysInterceptDistance ",
                                 "!="))
        same = false;
    if (!CompareSkillFloatValues(m_fDistToMoveUpLineWhenNarrowingAngle, fraction,
                                 "   <skill data> m_fDistToMoveUpLineWhenNarrowingAngle ", "!="))
        same = false;
    if (!CompareSkillFloat(snapshot, m_fJiggleOffset, "   <skill data> m_fJiggleOffset ", "!=")) same = false;
    return same;
}

// The fraction varies within its bounds, while equal bounds hold the intercept distance at
// c_fInterceptDistance.
void CSkillGK_AnimatedBallBehindDefense::DrawDistances() {
    m_fDistToMoveUpLineWhenNarrowingAngle = QvRndFloatRange(c_fMinMoveUpFraction, c_fMaxMoveUpFraction);
    m_fAlwaysInterceptDistance = QvRndFloatRange(c_fInterceptDistance, c_fInterceptDistance);
}

// Locks the skill against interruption until Update finds the danger past. The distances must be
// drawn here, because the first Update usually works with them as they are.
void CSkillGK_AnimatedBallBehindDefense::Start(CTeamPlayer*) {
    SetUninterruptable();
    DrawDistances();
}

// Puts him on the line from goal centre to ball, a fraction of the way out: a ball 1000 away with
// a fraction of 0.3 gives 300 before the bounds apply. The upper bound shrinks as the nearest
// opponent gets closer to the goal line, so he isn't drawn out too far. Flattening keeps a high
// ball from lifting the target.
QvVec3 CSkillGK_AnimatedBallBehindDefense::NarrowingTarget(int32_t team) const {
    const QvVec3 goal = Pitch.GetGoalCentre(team);
    const QvVec3& ball = Ball.GetPos();
    const float limit =
        Clamp(GetNearestOpponentGoalLineDistance(team) - c_fBehindDeepestOpponent, c_fMinLimit, c_fMaxLimit);
    const float out = Clamp(Distance2D(goal, ball) * m_fDistToMoveUpLineWhenNarrowingAngle, c_fMinMoveUp, limit);
    return goal + Normalized(Flat(ball - goal)) * out;
}

void CSkillGK_AnimatedBallBehindDefense::Update(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    // An occasional new draw shifts how far he comes out during one run. It precedes the distance
    // test, so the new values count in this same Update.
    if (QvRndFloat(1.0f) < c_fRedrawChance) DrawDistances();
    CSteering& steering = SteeringOf(player);
    m_bIntercepting = Distance2D(player->GetPosition(), Ball.GetPos()) < m_fAlwaysInterceptDistance;
    if (m_bIntercepting) {
        steering.MoveToInterceptPosition();
    } else {
        steering.SetTargetDestination(NarrowingTarget(team));
        steering.UpdateMoveFacingBall(true);
    }
    // All four conditions must hold for danger. As soon as one fails, for instance when the ball
    // comes free or he has it himself, another skill may take over.
    const bool danger = Ball.IsAnimated() && !PlayerAction.IsPlayerWithBall(team, p) &&
                        IsBallBehindDefenceCentrally(team) && IsBallNearGoal(team);
    if (!danger) SetInterruptable();
}

void CSkillGK_AnimatedBallBehindDefense::RenderDebugInfo(CTeamPlayer* player) {
    char text[80];
    // Shows the choice made by the last Update; the fraction is printed only where it decides his
    // position.
    if (m_bIntercepting)
        std::snprintf(text, sizeof text, "AnimatedBallBehindDefense: intercepting ball");
    else
        std::snprintf(text, sizeof text, "AnimatedBallBehindDefense: narrowing angle %.3f",
                      m_fDistToMoveUpLineWhenNarrowingAngle);
    DebugText(player, c_uGreen, text);
}

// ------------------------------------------------------------ maker

ISkill* NewKeeperSkill(int32_t type) {
    // Each call allocates a new object for the caller to take over; types outside this group give
    // null.
    switch (type) {
    case eSkillGK_SaveBall: return new CSkillGK_SaveBall();
    case eSkillGK_PickUpBall: return new CSkillGK_PickUpBall();
    case eSkillGK_AnimatedBallBehindDefense: return new CSkillGK_AnimatedBallBehindDefense();
    default: return nullptr;
    }
}
