/*
 * Points the AI root's and team players' function slots at the global set-play manager.
 */
#include "Game/Game/SetPlayAnswers.h"

#include "AI/SetPlays/SetPlayManager.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/TeamAI/ZentroAINeighbours.h"

void FillSetPlayManagerSeams() {
    // Hands out the address of the global itself, so the caller works on the live manager and
    // doesn't own it.
    ZentroAINeighbours.SetPlayManager = []() -> ISnapshotObject* { return &SetPlayManager; };
    ZentroAINeighbours.UpdateSetPlayManager = [] { SetPlayManager.Update(); };
    ZentroAINeighbours.BindSetPlayTeamPlayers = [] { SetPlayManager.BindTeamPlayers(); };
    ZentroAINeighbours.ClearAllSetPlays = [] { SetPlayManager.ClearAllSetPlays(); };
    AINeighbours.IsPlayerInSetPlay = [](int32_t team, int32_t player) {
        return SetPlayManager.IsPlayerInSetPlay(team, player);
    };
    // An AI root built before its seams were filled binds now.
    if (ZentroAI.IsBuilt()) SetPlayManager.BindTeamPlayers();
}
