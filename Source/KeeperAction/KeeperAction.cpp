/*
 * Holds the steps that the keeper's actions build on: checking the team and his state, predicting
 * whether a clip meets the ball, and taking the ball over. StartAnim sets the state that
 * IsDoingAction reads, and TakeBallIntoHands sets the possession that HasBall reads; together
 * these two decide whether IsAbleToSave lets another save start.
 */
#include "KeeperAction/KeeperAction.h"

#include "Ball/Ball/Ball.h"
#include "KeeperAction/KeeperActionNeighbours.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace KeeperAction {

bool IsTeamInRange(int32_t team, const char* operation, const char* file) {
    GAME_ASSERT(team >= 0 && team < 2, file, "[%s] iTeam = %d out of range!", operation, team);
    // The assertion only reports; callers rely on this result to leave before they index anything
    // by team.
    return team >= 0 && team < 2;
}

bool IsDoingAction(int32_t team) { return PlayerAnim.State(team, c_iKeeper) == CPlayerAnim::eState_DoingAction; }

bool HasBall(int32_t team) {
    return PlayerAction.m_iTeamWithBall == team && PlayerAction.m_iPlayerWithBall == c_iKeeper;
}

bool IsAbleToSave(int32_t team) { return !HasBall(team) && !IsDoingAction(team); }

// With 3 frames and a jitter of 5, a draw of -5 gives -2, which is raised to 0, so the ball is
// never looked up in the past.
int32_t AddTimingJitter(int32_t frames, int32_t jitter) {
    frames += QvRndIntRange(-jitter, jitter);
    return frames < 0 ? 0 : frames;
}

QvVec3 FutureBallPos(int32_t frames) { return Ball.GetFuturePos(frames > 99 ? 99 : frames); }

float Distance3(const QvVec3& a, const QvVec3& b) {
    const QvVec3 d = a - b;
    return QvSqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

float Distance2(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return QvSqrt(dx * dx + dy * dy);
}

// Only the moment at which the ball is looked up is jittered; the contact point stays exact. A
// larger jitter therefore misjudges a fast ball by more.
bool IsSuitableWithJitter(int32_t team, int32_t animType, int32_t jitter, float reach) {
    const int32_t t = AddTimingJitter(CPlayerAction::TimeToContact(animType), jitter);
    return Distance3(FutureBallPos(t), CPlayerAction::ContactWorldPos(team, c_iKeeper, animType)) < reach;
}

QvVec3 RotateByFacing(int32_t team, const QvVec3& local) {
    // Model space faces -y; the facing angle a turns it to (sin a, -cos a).
    const float a = PlayerAnim.Inst(team, c_iKeeper).CurrentFacingAngle;
    // A local (0, -1, 0) stays as it is at angle 0 and becomes (1, 0, 0) at a quarter turn; z is
    // never turned.
    const float c = QvCos(a), s = QvSin(a);
    return {local.x * c - local.y * s, local.x * s + local.y * c, local.z};
}

bool IsAtContactOf(int32_t team, int32_t firstRow, int32_t lastRow) {
    const int32_t row = PlayerAnim.CurrentAnimType(team, c_iKeeper);
    return row >= firstRow && row <= lastRow && PlayerAnim.IsAtBallContactFrame(team, c_iKeeper);
}

QvVec3 ContactPointNow(int32_t team) {
    QvVec3 out = PlayerAnim.Pos(team, c_iKeeper);
    PlayerAnim.Inst(team, c_iKeeper).AnimInst->GetAuxiliaryWorldPos(out, 0);
    return out;
}

// The shot is counted before the possession fields change, so the blackboard's call still runs
// with the possession from before the catch.
void TakeBallIntoHands(int32_t team) {
    // A parry tells the blackboard of its touch, which counts a saved shot
    // there; a catch does not touch the blackboard's kick.
    KeeperActionNeighbours.CountShotSaved(team);
    Ball.PlayReceiveSound();
    Ball.SetAnimated(true);
    PlayerAction.m_iPlayerBeforeKeeperTeam = team;
    PlayerAction.m_iPlayerBeforeKeeper = c_iKeeper;
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetActionPlayer(c_iKeeper);
    PlayerAction.SetPlayerWithBall(c_iKeeper);
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
}

void StartAnim(int32_t team, int32_t animType) {
    PlayerAnim.SetCurrentAnimType(team, c_iKeeper, animType);
    PlayerAnim.SetState_DoingAction(team, c_iKeeper);
}

} // namespace KeeperAction
