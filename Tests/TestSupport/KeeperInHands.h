#pragma once
// The keeper tests' shared steps: the clip a keeper action queued (or the
// one playing), and the ball put in the keeper's hands.
#include <cstdint>

#include "Ball/Ball/Ball.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvAnim/QvAnim.h"

namespace KeeperInHands {

inline int32_t QueuedRow(int32_t team) {
    const QvAnimInst& a = *PlayerAnim.Inst(team, 0).AnimInst;
    return PlayerAnim.IndexOfAnimType(a.m_pNextType ? a.m_pNextType : a.m_pType);
}

inline void PutBallInHands(int32_t team) {
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetActionPlayer(0);
    PlayerAction.SetPlayerWithBall(0);
    PlayerAction.m_bIsAnyPlayerHoldingBall = true;
    Ball.SetAnimated(true);
}

} // namespace KeeperInHands
