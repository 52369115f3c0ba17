#pragma once
// The footballers on the generated clips of the build's game tree: the tree
// to read, the clips loaded once per suite, and the scene every case starts
// from (ball in play, everyone inactive but team 0's player 1 at the centre).
#include <cstdio>
#include <string>

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallAnim.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Files/FileLookup.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerNeighbours.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"

namespace ClipsScene {

inline void UseTree(const std::string& root) {
    QvConfig.SetDefaults();
    QvConfig.DebugOutput = false;
    QvConfig.DebugAssert = false;
    QvConfig.DebugMessage = true;
    std::snprintf(QvConfig.ApplicationReadPath, sizeof QvConfig.ApplicationReadPath, "%s/", root.c_str());
    Platform::ForgetDirectoryListings();
    // The records load their receive sound: a silent device serves.
    Platform::SetAudioBackend(Platform::AudioBackend::Null);
    QvSound.InitSystem();
}

inline std::string BuildTree() { return std::string(ZENTRO_BINARY_DIR) + "/GameTree"; }

inline bool Load() {
    UseTree(BuildTree());
    return BallAnim.LoadAssets() && CPlayer::Load() && PlayerAnim.Load();
}

inline void Release() {
    PlayerAnim.Release();
    CPlayer::Release();
    BallAnim.Release();
    QvAnim.ReleaseAllTypes();
    QvSkel.ReleaseAllTypes();
}

inline void Place(int32_t t, int32_t p, const QvVec3& pos) {
    PlayerAnim.Inst(t, p).Pos() = pos;
    PlayerAnim.Inst(t, p).TargetPos = pos;
}

inline void Reset() {
    Pitch.SetDimensions(0.8f);
    Pitch.SetUpEndsForPhase(eGameState_FirstHalf);
    GameRules = CGameRules();
    GamePlayState.SetState(eGamePlay_InPlay);
    CPlayer::SetAllPlayersActive(false);
    PlayerAction.Reset();
    PlayerStats.Reset(true);
    PlayerAbilities.SetAllInGamePlayerValuesToBase();
    Ball.Reset();
    BallAnim.Reset();
    PlayerAnim.InitAllSInsts();
    Players[0][1].IsActive = true;
    Place(0, 1, {0.0f, 0.0f, 0.0f});
    PlayerNeighbours = SPlayerNeighbours();
}

} // namespace ClipsScene
