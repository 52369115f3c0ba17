/*
 * Turns a loose ball into one carried at a player's feet. Start checks IsAbleToDo and records the
 * new owner in PlayerAction; UpdateCarry then reads the owner back from there and puts the ball in
 * front of him on each call. Carrying pauses while he is in an action or the ball is held, and
 * both steps need the match to be in play.
 */
#include "Player/PlayerAction/Dribble.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvSkel/QvSkel.h"

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "Ball/Ball/BallPossession.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Fouls/Foul.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerActionNeighbours.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CDribble Dribble;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\Dribble";

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

} // namespace

float CDribble::GetAIStickyBallRadius() {
    return Ball.m_fSpeed > c_fAISlowBallSpeed ? c_fAIStickyBallRadiusFast : c_fAIStickyBallRadiusSlow;
}

float CDribble::GetStickyBallRadius(int32_t team, int32_t player) {
    return MultiHumanControl.IsControlled(team, player) ? GetHumanStickyBallRadius() : GetAIStickyBallRadius();
}

bool CDribble::IsBallWithinStickyBallRadiusOfPlayer(int32_t team, int32_t player) {
    if (!InRange(team, player, "CDribble::IsBallWithinStickyBallRadiusOfPlayer")) return false;
    const float r = GetStickyBallRadius(team, player);
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    const QvVec3 facing = PlayerAnim.CurrentFacingDir(team, player);
    // The circle's centre lies half a radius ahead of the player, so he reaches 1.5 r forwards but
    // 0.5 r backwards. With r = 100, a ball 140 ahead is 90 from the centre and counts; one 60
    // behind is 110 away and does not. Height is ignored here.
    const float cx = pos.x + facing.x * r * 0.5f, cy = pos.y + facing.y * r * 0.5f;
    const QvVec3& ball = Ball.GetPos();
    const float dx = ball.x - cx, dy = ball.y - cy;
    return r * r > dx * dx + dy * dy;
}

bool CDribble::IsAbleToDo(int32_t team, int32_t player) {
    if (!InRange(team, player, "CDribble::IsAbleToDo")) return false;
    // Both frame counts must be reached, which stops a ball that has just been kicked from
    // sticking to a nearby player at once.
    return PlayerAction.m_iPlayerWithBall < 0 && BallPossession.m_iNumFramesBallCurrentlyLoose >= c_iMinLooseFrames &&
           PlayerActionNeighbours.FramesSinceBallWasLastKicked() >= c_iMinFramesSinceKick &&
           PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction && !Foul.IsPlayerPenalised(team, player) &&
           Ball.m_fSpeed <= c_fMaxBallSpeed && Ball.GetPos().z < c_fMaxBallHeight &&
           IsBallWithinStickyBallRadiusOfPlayer(team, player);
}

bool CDribble::Start(int32_t team, int32_t player) {
    if (GamePlayState.State() != eGamePlay_InPlay || !IsAbleToDo(team, player)) return false;
    if (QvAnimInst* ball = BallAnim.m_pAnimInst) {
        if (QvAnimType* first = BallAnim.GetAnimType(0)) ball->m_pNextType = first;
        ball->Advance();
    }
    PlayerAction.SetPlayerControllingBall(team, player);
    return true;
}

void CDribble::UpdateCarry() {
    const int32_t team = PlayerAction.m_iTeamWithBall, player = PlayerAction.m_iPlayerWithBall;
    // A free ball has player -1, so it leaves here before the range check can report it as a bad
    // index.
    if (GamePlayState.State() != eGamePlay_InPlay || player < 0 || PlayerAction.m_bIsAnyPlayerHoldingBall) return;
    if (!InRange(team, player, "CDribble::UpdateCarry")) return;
    if (PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction) return;
    QvAnimInst* ball = BallAnim.m_pAnimInst;
    if (ball) ball->Advance();
    const CPlayerAnim::SInst& inst = PlayerAnim.Inst(team, player);
    // Forward is negative y in the player's own space. The fallback below agrees: angle 0 gives
    // (0, -distance) and a quarter turn gives (distance, 0).
    const QvVec3 ahead = {0.0f, -c_fCarryDistance, 0.0f};
    QvVec3 pos;
    if (const QvSkelInst* skel = inst.AnimInst->m_pSkelInst) {
        QvVec3TransformPoint(pos, ahead, skel->m_WorldMatrix);
    } else {
        // No body yet: the same point from the place and the facing.
        const float c = QvCos(inst.CurrentFacingAngle), s = QvSin(inst.CurrentFacingAngle);
        pos = inst.Pos() + QvVec3{-ahead.y * s, ahead.y * c, 0.0f};
    }
    // Set after the transform, so the body's height and tilt cannot lift the ball.
    pos.z = c_fCarryHeight;
    Ball.SetPos(pos);
    if (ball) QvQuatRotationAxis(ball->m_qRot, QvVec3{0.0f, 0.0f, 1.0f}, inst.CurrentFacingAngle);
}
