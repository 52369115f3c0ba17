#pragma once
// What the AI root and the team AIs ask of modules in higher libraries or not
// built yet: the rule engine's parameter kinds and rule bases, the team AI's
// the blackboard, the soccer analyser, the
// set-play manager, the difficulty levels, the match driver (pause, debug
// freeze, keys, re-simulation, the end-of-game request) and the user
// settings. Until they are filled each call is nothing; an object entry left
// empty is skipped in the step, the reset and the snapshot.
#include <cstdint>

#include "Shared/Seams/Seam.h"

class CRuleBase;
class ISnapshotObject;

struct SZentroAINeighbours {
    ZENTRO_SEAM_TABLE(ZentroAINeighbours);

    // CParameter::CreateInstances for Direction, RelativeDirection, TeamMate,
    // Opponent and Role; DestroyInstances.
    ZENTRO_SEAM(void(), CreateParameterInstances);
    ZENTRO_SEAM(void(), DestroyParameterInstances);
    // A new "Home Rules" rule base.
    ZENTRO_SEAM(CRuleBase*(), NewHomeRuleBase);
    // CBlackboard: a pass is in play, and the receiver it is meant for.
    ZENTRO_SEAM(bool(), IsPassInPlay);
    ZENTRO_SEAM(int32_t(), GetPassReceiver);
    // CRestartPlays::IsPlayerInvolvedInCurrentPlay.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerInvolvedInCurrentPlay);

    // The module-9 objects beside the teams, and their steps.
    ZENTRO_SEAM(ISnapshotObject*(), Blackboard);
    ZENTRO_SEAM(void(), UpdateBlackboard);
    ZENTRO_SEAM(ISnapshotObject*(), SoccerAnalyser);
    ZENTRO_SEAM(void(), UpdateSoccerAnalyser);
    ZENTRO_SEAM(ISnapshotObject*(), SetPlayManager);
    ZENTRO_SEAM(void(), UpdateSetPlayManager);
    ZENTRO_SEAM(void(), BindSetPlayTeamPlayers);
    ZENTRO_SEAM(void(), ClearAllSetPlays);

    // CDifficultyLevel of a team.
    ZENTRO_SEAM(int32_t(int32_t team), GetDifficulty);
    ZENTRO_SEAM(void(int32_t team, int32_t level), SetDifficulty);
    // The user setting CrowdVolumeType.
    ZENTRO_SEAM(void(int32_t type), SetCrowdVolumeType);
    // The debug mouse tool's selection flag.
    ZENTRO_SEAM(void(bool on), SetDebugMouseSelection);

    // The match driver: the pause key holds the match; the debug freeze flag;
    // frames simulated again; the held keys (scan codes) and the key pressed
    // this frame (virtual key); the end-of-game request.
    ZENTRO_SEAM(bool(), IsMatchPaused);
    ZENTRO_SEAM(bool(), IsDebugFrozen);
    ZENTRO_SEAM(bool(), IsReSimulating);
    ZENTRO_SEAM(bool(int32_t scanCode), IsKeyDown);
    ZENTRO_SEAM(uint32_t(), LastKey);
    ZENTRO_SEAM(void(), RequestEndOfGame);
};

extern SZentroAINeighbours ZentroAINeighbours;
