// Storage of the match-wide globals. They are plain records with constant
// initialisation, kept in this bottom library so that a module that only reads
// the phase, the restart state, the rules or the score links nothing else; the
// operations on them live with the phase and restart-state machines.
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/MatchSettings.h"

#include <atomic>

CGameState GameState;
CGamePlay GamePlayState;
CGameRules GameRules;
CMatchScore MatchScore;
int32_t GameMode;
int32_t FrameNumber;
bool DebugFreeze;

namespace {
std::atomic<int32_t> s_PublishedFrameNumber{0};
}
void PublishFrameNumber() { s_PublishedFrameNumber.store(FrameNumber, std::memory_order_relaxed); }
int32_t PublishedFrameNumber() { return s_PublishedFrameNumber.load(std::memory_order_relaxed); }
SMatchSettings MatchSettings;
