/*
 * Runs a family of foot kicks from one set of functions, each steered by an SKick row. A kick
 * entry checks IsAbleToDo, stores target, speed and lift through PlayerAction and calls Start,
 * which only begins the clip. Update waits for that clip's contact frame, puts the ball at the
 * contact point, applies the stored kick and lets the ball go. The m_bFromFeet flag splits the
 * path: a kick from the feet needs the player to have the ball, the other kind needs him not to
 * and may miss.
 */
#include "Player/PlayerAction/KickAction.h"
#include "QvSystem/QvAnim/QvAnim.h"

#include <string>

#include "Ball/Ball/Ball.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"

namespace KickAction {

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\PlayerAction";

bool InRange(const SKick& kick, int32_t team, int32_t player, const char* op) {
    // Tested here first so that the name for the report, such as CShoot::Start, is built only for
    // a bad index.
    if (team >= 0 && team <= 1 && player >= 0 && player <= 4) return true;
    const std::string name = std::string(kick.m_szClass) + "::" + op;
    return CheckPlayerIndex(team, player, name.c_str(), c_szFile);
}

bool IsOwnAnim(const SKick& kick, int32_t anim) { return anim == kick.m_iStandAnim || anim == kick.m_iMoveAnim; }

// The ball at the clip's contact point, and a kick stored without a
// direction along the player's facing.
void MeetBall(int32_t team, int32_t player) {
    QvVec3 contact;
    if (PlayerAnim.Inst(team, player).AnimInst->GetAuxiliaryWorldPos(contact, 0)) Ball.SetPos(contact);
    // The facing is used only if all three parts are exactly zero. This has to happen before
    // Release, which applies the stored kick.
    CPlayerAction::SKickParams& k = PlayerAction.m_aKickParams[team][player];
    if (k.m_vTarget.x == 0.0f && k.m_vTarget.y == 0.0f && k.m_vTarget.z == 0.0f)
        k.m_vTarget = PlayerAnim.CurrentFacingDir(team, player);
}

void Release(const SKick& kick, int32_t team, int32_t player) {
    PlayerAction.ApplyKickParamsToBall(team, player);
    if (kick.m_eSound == eSound_HardKick)
        Ball.PlayHardKickSound();
    else
        Ball.PlayKickSound();
    Ball.SetAnimated(false);
    PlayerAction.SetPlayerWithBall(-1);
}

} // namespace

bool IsAbleToDo(const SKick& kick, int32_t team, int32_t player) {
    if (!InRange(kick, team, player, "IsAbleToDo")) return false;
    if (PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction) return false;
    // One comparison covers both kinds: a shot needs the ball at his feet, a running long pass
    // needs it not to be there.
    return PlayerAction.IsPlayerWithBall(team, player) == kick.m_bFromFeet;
}

float GetMaxSpeedBallCanBeKicked(const SKick& kick, int32_t team, int32_t player) {
    InRange(kick, team, player, "GetMaxSpeedBallCanBeKicked");
    return PlayerAction.ScaleByKickPower(team, player, kick.m_fBaseMaxSpeed);
}

bool KickTowardsPos(const SKick& kick, int32_t team, int32_t player, const QvVec3& target, float speed, float lift,
                    float curve) {
    // Asked before SetKickParams so that a refused kick leaves the stored one alone; Start does
    // not ask it.
    if (!IsAbleToDo(kick, team, player)) return false;
    const float max = GetMaxSpeedBallCanBeKicked(kick, team, player);
    // With a scaled maximum of 60, a speed of 80 is cut to 60 and one of 40 stays.
    if (speed >= max) speed = max;
    PlayerAction.SetKickParams(team, player, true, &target, speed, lift, curve);
    Start(kick, team, player);
    return true;
}

bool CannonBallKick(const SKick& kick, int32_t team, int32_t player, bool isTargetPos, const QvVec3& vector,
                    float speed, float lift) {
    if (!IsAbleToDo(kick, team, player)) return false;
    // isTargetPos tells whether the vector is a position to aim at or a direction.
    PlayerAction.SetKickParams(team, player, isTargetPos, &vector, speed, lift, 0.0f);
    Start(kick, team, player);
    return true;
}

void Start(const SKick& kick, int32_t team, int32_t player) {
    if (!InRange(kick, team, player, "Start")) return;
    // Has to be read before SetState_DoingAction replaces the state.
    const bool standing = PlayerAnim.State(team, player) == CPlayerAnim::eState_TargetPosReached;
    PlayerAnim.SetCurrentAnimType(team, player, standing ? kick.m_iStandAnim : kick.m_iMoveAnim);
    // The ball belongs to the clip through the wind-up; a first-time kick leaves it on its own
    // path until contact.
    if (kick.m_bFromFeet) Ball.SetAnimated(true);
    PlayerAnim.SetState_DoingAction(team, player);
}

// Start picks the clip by state, so the time fits the clip he will play only if moving is false
// for eState_TargetPosReached and true for any other state.
int32_t TimeToContact(const SKick& kick, bool moving) {
    return CPlayerAction::TimeToContact(moving ? kick.m_iMoveAnim : kick.m_iStandAnim);
}

void Update(const SKick& kick, int32_t team, int32_t player) {
    if (!InRange(kick, team, player, "Update")) return;
    if (!IsOwnAnim(kick, PlayerAnim.CurrentAnimType(team, player)) || !PlayerAnim.IsAtBallContactFrame(team, player))
        return;
    if (kick.m_bFromFeet) {
        MeetBall(team, player);
        // A player who lost the ball in the wind-up swings at nothing.
        if (!PlayerAction.IsPlayerWithBall(team, player)) return;
        Release(kick, team, player);
    } else {
        // Tested before MeetBall, so that a miss leaves the ball on its path.
        if (!IsBallKickable() || !IsBallInKickRangeNow(team, player)) return;
        MeetBall(team, player);
        Release(kick, team, player);
        // The kicker did not have the ball before, so team and action player are set to him here.
        PlayerAction.m_iTeamWithBall = team;
        PlayerAction.SetActionPlayer(player);
        PlayerAction.m_bIsAnyPlayerHoldingBall = false;
        PlayerActionNeighbours.SetFramesSinceCornerKick(99999);
    }
    // Reached only when the ball was released; the early returns leave the last kicker as he was.
    PlayerActionNeighbours.SetLastKicker(team, player);
}

} // namespace KickAction
