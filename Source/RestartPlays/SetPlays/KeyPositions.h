#pragma once
// The places of the current set play: one list for the team with the ball
// (attack) and one for the other team (defence), each entry a position and
// the player sent there (-1 while nobody is). Only one play runs at a time;
// it owns both lists until the next play is assigned or a reset empties them.
#include <cstdint>
#include <vector>

#include "QvSystem/QvMaths/QvMaths.h"

struct SKeyPosition {
    QvVec3 m_vPos;
    int32_t m_iPlayer; // -1: no player assigned
};

using CKeyPositionList = std::vector<SKeyPosition>;

extern CKeyPositionList AttackKeyPositions;
extern CKeyPositionList DefenceKeyPositions;

// The kicking team's player who receives the kick-off pass; -1 for none.
extern int32_t KickOffReceivingPlayer;
