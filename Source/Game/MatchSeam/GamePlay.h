#pragma once
// The restart state as the match modules read it (GamePlayState.State()); the
// restart-state machine itself is in Game/GamePlay.
#include "Game/GamePlay/GamePlay.h"
