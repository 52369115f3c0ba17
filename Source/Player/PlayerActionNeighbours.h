#pragma once
// What the actions ask of the modules that come later: the kick executors'
// last kicker and their frame count, the blackboard, the kick bar, the game
// controller's corner counter, the keeper's penalty-area rule, the
// power-ups' cannon-ball sound, the slide tackle's sound and skid marks, and
// the updates of the keeper actions. Those modules fill the
// table; until they do, each call is nothing.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SPlayerActionNeighbours {
    ZENTRO_SEAM_TABLE(PlayerActionNeighbours);

    ZENTRO_SEAM(void(int32_t team, int32_t player), SetLastKicker);     // CKickBall::SetLastKicker
    // CKickBall's m_iNumFramesSinceBallWasLastKicked.
    ZENTRO_SEAM(int32_t(), FramesSinceBallWasLastKicked);
    ZENTRO_SEAM(void(), ClearKick);                                     // CBlackboard::ClearKick
    ZENTRO_SEAM(void(int32_t team, int32_t player), ResetKickBar);      // CKickBar::ResetPlayer
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsKickBarCharging); // CKickBar::IsCharging
    // True only for a human keeper outside his penalty area (he then lets
    // the ball go).
    ZENTRO_SEAM(bool(int32_t team), EnforceHumanKeeperPenaltyArea);
    // CGameController's m_iNumFramesSinceCornerKick := frames.
    ZENTRO_SEAM(void(int32_t frames), SetFramesSinceCornerKick);
    ZENTRO_SEAM(void(), PlayCannonBallSound);                           // CCannonBall::PlaySound
    ZENTRO_SEAM(void(int32_t team, int32_t player), PlaySlideTackleSound);
    // CSkidMarks::AddMark (position, direction).
    ZENTRO_SEAM(void(float x, float y, float z, float dx, float dy, float dz), AddSkidMark);

    // The keeper actions' updates (team), in their turn.
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperCatch);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperDive);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperParry);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperGetUp);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperPickUp);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperRollOut);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperOverarmThrow);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperLongOverarmThrow);
    ZENTRO_SEAM(void(int32_t team), UpdateKeeperDropKick);
};

extern SPlayerActionNeighbours PlayerActionNeighbours;
