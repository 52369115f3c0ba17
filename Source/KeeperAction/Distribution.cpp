/*
 * Lets the keeper release a held ball by one shared routine, with the animation, speed limit and
 * sound taken from the description passed in. KickTowardsPos stores the kick and starts the
 * animation; Update waits for the contact frame and only then sends the ball off. Start can also
 * be called alone, and the ball then leaves with the velocity given by the clip.
 */
#include "KeeperAction/Distribution.h"

#include <string>

#include "Ball/Ball/Ball.h"
#include "KeeperAction/KeeperAction.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"

CRollOut RollOut;
COverarmThrow OverarmThrow;
CLongOverarmThrow LongOverarmThrow;
CDropKick DropKick;

using namespace KeeperAction;

namespace Distribution {

namespace {

constexpr const char* c_szFile = "Source\\KeeperAction\\Distribution";

bool InRange(const SDistribution& d, int32_t team, const char* op) {
    if (team >= 0 && team <= 1) return true;
    // The name is put together only for a bad team, so the usual path builds no string.
    return IsTeamInRange(team, (std::string(d.m_szClass) + "::" + op).c_str(), c_szFile);
}

// The clip's own release velocity: its auxiliary point 1 turned by the
// keeper's orientation (zero when the clip has none).
QvVec3 ClipVelocity(int32_t team) {
    const QvAnimInst& a = *PlayerAnim.Inst(team, c_iKeeper).AnimInst;
    QvVec3 vel{0.0f, 0.0f, 0.0f};
    // Point 1 is the second key, so at least two must exist.
    if (!a.m_pType || a.m_pType->m_iNumAuxKeys < 2) return vel;
    QvMat4 rot;
    QvMat4RotationQuat(rot, a.m_qRot);
    QvVec3TransformNormal(vel, a.m_pType->m_pAuxKeys[1].m_vPoint, rot);
    return vel;
}

} // namespace

bool IsAbleToDo(const SDistribution& d, int32_t team) {
    if (!InRange(d, team, "IsAbleToDo")) return false;
    return PlayerAction.IsPlayerHoldingBall(team, c_iKeeper) && !IsDoingAction(team);
}

bool KickTowardsPos(const SDistribution& d, int32_t team, const QvVec3& target, float speed, float lift) {
    if (!IsAbleToDo(d, team)) return false;
    // Faster requests are lowered to the limit, not refused: 90 against a limit of 70 would become
    // 70.
    if (speed >= d.m_fMaxSpeed) speed = d.m_fMaxSpeed;
    // Set before the animation starts, since Update looks for the pending kick at the contact
    // frame.
    PlayerAction.SetKickParams(team, c_iKeeper, true, &target, speed, lift, 0.0f);
    Start(d, team);
    return true;
}

void Start(const SDistribution& d, int32_t team) {
    if (!InRange(d, team, "Start")) return;
    PlayerAnim.SetCurrentAnimType(team, c_iKeeper, d.m_iAnimType);
    Ball.SetAnimated(true);
    PlayerAnim.SetState_DoingAction(team, c_iKeeper);
}

void Update(const SDistribution& d, int32_t team) {
    if (!InRange(d, team, "Update")) return;
    if (!IsAtContactOf(team, d.m_iAnimType, d.m_iAnimType)) return;
    // The ball is placed at the contact point first, so that its flight begins there.
    Ball.SetPos(ContactPointNow(team));
    if (PlayerAction.m_aKickParams[team][c_iKeeper].m_bIsPending)
        PlayerAction.ApplyKickParamsToBall(team, c_iKeeper);
    else
        Ball.m_vVel = ClipVelocity(team);
    if (d.m_bHardKickSound) Ball.PlayHardKickSound();
    // From here the ball is free: it no longer follows the animation, and no player counts as
    // holding it.
    Ball.SetAnimated(false);
    PlayerAction.SetPlayerWithBall(-1);
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    PlayerActionNeighbours.SetLastKicker(team, c_iKeeper);
}

} // namespace Distribution
