/*
 * Defines the phase, restart state, mode and frame number that match modules share.
 */
#include "Game/MatchSeam/GameMode.h"
#include "Game/MatchSeam/GamePlay.h"
#include "Game/MatchSeam/GameState.h"

CGameState GameState;
CGamePlay GamePlayState;
int32_t GameMode;
int32_t FrameNumber;
