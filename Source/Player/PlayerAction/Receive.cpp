/*
 * Lets a player take a flying ball with chest or head and gives him possession at the clip's
 * contact frame. IsSuitableToDo judges input, angle and the ball's predicted path, while Start
 * asks only IsAbleToDo, so the caller has to ask about suitability first. Start changes only the
 * player's clip and state; possession moves in Update, and only if the ball is then near the
 * contact point. A missed ball leaves possession as it was.
 */
#include "Player/PlayerAction/Receive.h"
#include "QvSystem/QvAnim/QvAnim.h"

#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CReceive Receive;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\Receive";

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

bool IsReceiveAnim(int32_t anim) { return anim == CPlayerAnim::eAT_ChestBall || anim == CPlayerAnim::eAT_HeadReceive; }

} // namespace

int32_t CReceive::DetermineAnimType(int32_t variant) {
    int32_t anim = CPlayerAnim::eAT_None;
    if (variant == eVariant_Chest) anim = CPlayerAnim::eAT_ChestBall;
    if (variant == eVariant_Head) anim = CPlayerAnim::eAT_HeadReceive;
    GAME_ASSERT(anim != CPlayerAnim::eAT_None, c_szFile, "[CReceive::DetermineAnimType] No anim type was determined!");
    return anim;
}

bool CReceive::IsAbleToDo(int32_t team, int32_t player) {
    return CPlayerAction::IsFreeToMeetBall(team, player, "CReceive::IsAbleToDo");
}

bool CReceive::IsSuitableToDo(int32_t team, int32_t player, int32_t variant) {
    if (!InRange(team, player, "CReceive::IsSuitableToDo")) return false;
    // A human receives only while he holds Action2.
    if (MultiHumanControl.IsControlled(team, player) && !InputDevice.IsAction2PressedNotInUse(team, player))
        return false;
    if (PlayerActionNeighbours.IsKickBarCharging(team, player)) return false;
    // A ball in a keeper's hands is his until he lets it go.
    if (PlayerAction.m_bIsAnyPlayerHoldingBall) return false;
    const int32_t anim = DetermineAnimType(variant);
    if (anim == CPlayerAnim::eAT_None) return false;
    // The chest needs the ball more squarely in front: one 60 degrees off his facing lies inside
    // the head's limit of 75 but outside the chest's 45.
    const float halfAngle = variant == eVariant_Chest ? c_fChestHalfAngle : c_fHeadHalfAngle;
    if (!PlayerAction.IsBallGenerallyInFrontOfPlayer(team, player, halfAngle)) return false;
    // The prediction is held to a reach of 65, tighter than the 115 allowed in Update, so a ball
    // that strays a little from its predicted path can still be taken.
    return CPlayerAction::IsSuitableAgainstFuturePath(team, player, anim, c_fReach, false);
}

int32_t CReceive::TimeToContact(int32_t team, int32_t player, int32_t variant) {
    // A bad index is only reported; the clip alone gives the time.
    InRange(team, player, "CReceive::TimeToContact");
    return CPlayerAction::TimeToContact(DetermineAnimType(variant));
}

QvVec3 CReceive::ContactWorldPos(int32_t team, int32_t player, int32_t variant) {
    if (!InRange(team, player, "CReceive::ContactWorldPos")) return {0.0f, 0.0f, 0.0f};
    return CPlayerAction::ContactWorldPos(team, player, DetermineAnimType(variant));
}

bool CReceive::Start(int32_t team, int32_t player, int32_t variant) {
    if (!IsAbleToDo(team, player)) return false;
    PlayerAnim.SetCurrentAnimType(team, player, DetermineAnimType(variant));
    PlayerAnim.SetState_DoingAction(team, player);
    return true;
}

void CReceive::Update(int32_t team, int32_t player) {
    if (!InRange(team, player, "CReceive::Update")) return;
    // Possession can change only at the contact frame of one of the two receive clips; in any
    // other clip or frame the player is left alone.
    if (!IsReceiveAnim(PlayerAnim.CurrentAnimType(team, player)) || !PlayerAnim.IsAtBallContactFrame(team, player))
        return;
    QvVec3 contact;
    if (!PlayerAnim.Inst(team, player).AnimInst->GetAuxiliaryWorldPos(contact, 0)) return;
    // A distance of exactly 115 is already a miss.
    if (!(QvVec3Length(Ball.GetPos() - contact) < c_fTakeReach)) return;
    // A keeper caught the ball after the receive began: it stays in his hands.
    if (PlayerAction.m_bIsAnyPlayerHoldingBall) return;
    // From now on the receive clip's ball clip moves the ball; whoever had it
    // at his feet before loses it.
    Ball.PlayReceiveSound();
    // m_iPlayerBeforeKeeperTeam and m_iPlayerBeforeKeeper must name the same man, so both are set
    // in this one pass.
    PlayerAction.m_iPlayerBeforeKeeperTeam = team;
    PlayerAction.m_iTeamWithBall = team;
    // The flag stays set until something frees the ball, as the release of a kick does.
    Ball.SetAnimated(true);
    PlayerAction.m_iPlayerBeforeKeeper = player;
    PlayerAction.SetActionPlayer(player);
    PlayerAction.SetPlayerWithBall(player);
}
