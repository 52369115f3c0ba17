// Storage of the match-wide globals. They are plain records with constant
// initialisation, kept in this bottom library so that a module that only reads
// the phase, the restart state, the rules or the score links nothing else; the
// operations on them live with the phase and restart-state machines.
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/MatchSettings.h"

CGameState GameState;
CGamePlay GamePlayState;
CGameRules GameRules;
CMatchScore MatchScore;
int32_t GameMode;
int32_t FrameNumber;
bool DebugFreeze;
SMatchSettings MatchSettings;
