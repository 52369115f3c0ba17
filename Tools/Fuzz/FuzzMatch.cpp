/*
 * Plays a local match into play once, keeps a snapshot of it and puts that snapshot back on
 * request. StartMatch has to run before RewindMatch, which relies on the record and frame number
 * it stored.
 */
#include "FuzzMatch.h"

#include <cstdlib>
#include <string>

#include "AI/TeamAI/ZentroAI.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Platform/Clock/Clock.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "MatchRunner.h"

namespace Fuzz {

namespace {
constexpr uint32_t c_uEnterKey = 13;
constexpr int32_t c_iFramesIntoPlay = 300;
SSnapShot g_Start;
int32_t g_iStartFrame = 0;
} // namespace

void StepFrame() {
    Game.UpdateFrame();
    // Clears the key after the frame has used it, so a press lasts one frame.
    Game.SetLastKey(0);
    if (!Game.IsPaused()) ++FrameNumber;
}

const SSnapShot& StartMatch() {
    static bool started = false;
    if (started) return g_Start;
    QvConfig.DebugOutput = QvConfig.DebugMessage = QvConfig.DebugAssert = QvConfig.DebugString = false;
    SetGameAssertSink([](const char*, void*) {}, nullptr);
    SetSnapShotCompareSink([](const char*, void*) {}, nullptr);
    // Static because the platform keeps using the clock through this pointer after the function
    // returns.
    static Platform::ManualClock clock;
    Platform::SetClock(&clock);
    GameMode = eGameMode_LocalMatch;
    GameRules = CGameRules();
    Game.SetMatchSeed(1);
    std::string error;
    if (!OpenMatchSounds("", error) || !(Game.Create() && Game.PrepareWorld())) std::abort();
    Game.SetGameEntered(true);
    Game.PrepareGame();
    Game.StartGame();
    Game.SetLastKey(c_uEnterKey);
    // The cap of 20000 frames ends the wait if play never starts, and the check below then aborts.
    for (int32_t i = 0; i < 20000 && GamePlayState.State() != eGamePlay_InPlay; ++i) StepFrame();
    if (GamePlayState.State() != eGamePlay_InPlay) std::abort();
    for (int32_t i = 0; i < c_iFramesIntoPlay; ++i) StepFrame();
    TakeSnapShot(g_Start);
    // Stored beside the record because RewindMatch sets FrameNumber separately.
    g_iStartFrame = FrameNumber;
    started = true;
    return g_Start;
}

void RewindMatch() {
    // Messages may change the rules, which live outside the record.
    GameRules = CGameRules();
    // Restoring from a copy leaves g_Start as it was taken for the next rewind.
    SSnapShot start = g_Start;
    if (!RestoreSnapShot(start)) std::abort();
    FrameNumber = g_iStartFrame;
}

} // namespace Fuzz
