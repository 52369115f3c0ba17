#pragma once
// The match phase as the pitch and the teams read it; the phase machine
// itself is in Game/GameState.
#include "Game/GameState/GameState.h"
