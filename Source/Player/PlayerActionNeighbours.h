#pragma once
// What the action state asks of the modules that come later: the dribble's
// carry, the kick executors' last kicker, the blackboard, the kick bar, the
// game controller's corner counter, the power-ups' cannon-ball sound, and the
// updates and receive tests of the headers, receives, tackles and keeper
// actions. Those modules fill the table; until they do, each call is nothing.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SPlayerActionNeighbours {
    ZENTRO_SEAM_TABLE(PlayerActionNeighbours);

    ZENTRO_SEAM(void(), UpdateCarry);                                   // CDribble::UpdateCarry
    ZENTRO_SEAM(void(int32_t team, int32_t player), SetLastKicker);     // CKickBall::SetLastKicker
    ZENTRO_SEAM(void(), ClearKick);                                     // CBlackboard::ClearKick
    ZENTRO_SEAM(void(int32_t team, int32_t player), ResetKickBar);      // CKickBar::ResetPlayer
    // CGameController's m_iNumFramesSinceCornerKick := frames.
    ZENTRO_SEAM(void(int32_t frames), SetFramesSinceCornerKick);
    ZENTRO_SEAM(void(), PlayCannonBallSound);                           // CCannonBall::PlaySound

    // The outfield actions' updates that are not kicks, in their turn.
    ZENTRO_SEAM(void(int32_t team, int32_t player), UpdateHeader);
    ZENTRO_SEAM(void(int32_t team, int32_t player), UpdateBicycleKick);
    ZENTRO_SEAM(void(int32_t team, int32_t player), UpdateReceive);
    ZENTRO_SEAM(void(int32_t team, int32_t player), UpdateFootInTackle);
    ZENTRO_SEAM(void(int32_t team, int32_t player), UpdateSlideTackle);
    ZENTRO_SEAM(void(int32_t team, int32_t player), UpdateFromTackle);
    // CReceive::IsSuitableToDo and CReceive::Start (team, player, variant).
    ZENTRO_SEAM(bool(int32_t team, int32_t player, int32_t variant), IsReceiveSuitable);
    ZENTRO_SEAM(bool(int32_t team, int32_t player, int32_t variant), StartReceive);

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
