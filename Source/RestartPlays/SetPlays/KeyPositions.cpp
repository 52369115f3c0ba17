/*
 * Defines the places shared by the plays; both lists start empty.
 */
#include "RestartPlays/SetPlays/KeyPositions.h"

CKeyPositionList AttackKeyPositions;
CKeyPositionList DefenceKeyPositions;
int32_t KickOffReceivingPlayer = -1;
