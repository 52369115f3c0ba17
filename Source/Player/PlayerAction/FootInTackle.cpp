/*
 * Puts a player without the ball into the standing tackle clip and carries him forward while it
 * plays. IsAbleToDo is the gate that Start asks for itself; Start then sets the clip and the
 * action state, and Update recognises the tackle by that clip alone. Nothing here moves the ball
 * or settles who wins it.
 */
#include "Player/PlayerAction/FootInTackle.h"

#include "Ball/Ball/Ball.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

CFootInTackle FootInTackle;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\FootInTackle";

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

bool IsDoingAction(int32_t team, int32_t player) {
    return PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction;
}

} // namespace

bool CFootInTackle::IsAbleToDo(int32_t team, int32_t player) {
    if (!InRange(team, player, "CFootInTackle::IsAbleToDo")) return false;
    const int32_t withBall = PlayerAction.m_iPlayerWithBall, teamWithBall = PlayerAction.m_iTeamWithBall;
    // A negative index means nobody has the ball, so it is sorted out before the range check,
    // which would report it. A player with the ball who is in an action himself cannot be tackled.
    if (withBall >= 0 && InRange(teamWithBall, withBall, "CFootInTackle::IsAbleToDo") &&
        IsDoingAction(teamWithBall, withBall))
        return false;
    return !PlayerAction.IsPlayerWithBall(team, player) && Ball.IsAnimated() && !IsDoingAction(team, player);
}

bool CFootInTackle::Start(int32_t team, int32_t player) {
    if (!IsAbleToDo(team, player)) return false;
    PlayerAnim.SetCurrentAnimType(team, player, CPlayerAnim::eAT_RunToFootInTackle);
    PlayerAnim.SetState_DoingAction(team, player);
    return true;
}

void CFootInTackle::Update(int32_t team, int32_t player) {
    if (!InRange(team, player, "CFootInTackle::Update")) return;
    if (PlayerAnim.CurrentAnimType(team, player) != CPlayerAnim::eAT_RunToFootInTackle) return;
    PlayerAction.AddSomeVelocityToPosition(team, player, c_fRunUpCarry);
}
