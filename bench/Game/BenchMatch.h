#pragma once
// The benchmarks' match: seed 1, local, on a manual clock, started and its
// pre-game left by the user's Enter; Step plays one frame.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchRunner.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"

namespace BenchMatch {

inline void Step(uint32_t key = 0) {
    Game.SetLastKey(key);
    Game.UpdateFrame();
    ++FrameNumber;
}

// The rules' own length unless minutes is given.
inline void Start(Platform::ManualClock& clock, float minutes = 0.0f) {
    QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
    Platform::SetClock(&clock);
    GameMode = eGameMode_LocalMatch;
    GameRules = CGameRules();
    if (minutes > 0.0f) GameRules.GDM = minutes;
    std::string error;
    if (!OpenMatchSounds("", error) || !(Game.Create() && Game.PrepareWorld())) std::abort();
    Game.SetMatchSeed(1);
    Game.SetGameEntered(true);
    Game.PrepareGame();
    Game.StartGame();
    Step(13);
}

} // namespace BenchMatch
