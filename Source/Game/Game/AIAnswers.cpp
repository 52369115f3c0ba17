#include "Game/Game/AIAnswers.h"

#include "AI/Blackboard/Blackboard.h"
#include "AI/Difficulty/DifficultyLevel.h"
#include "AI/Difficulty/GoalkeeperLevels.h"
#include "AI/Queries/QueryConventions.h"
#include "AI/Skills/Skill.h"
#include "AI/Solvers/SolverNeighbours.h"
#include "AI/TeamAI/AINeighbours.h"
#include "AI/TeamAI/TeamPlayer.h"
#include "AI/ZentroAI.h"
#include "AI/ZentroAINeighbours.h"
#include "AI/zones/CExclusionZones.h"
#include "AI/zones/CPitchZones.h"
#include "AI/zones/ZoneNeighbours.h"
#include "Game/Game/Game.h"
#include "Game/Participants/ParticipantServices.h"
#include "Game/PowerUps/PowerUps.h"
#include "Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Message/Replay.h"

void FillAINeighbours() {
    // Both keepers play at the rules' goalkeeper level whichever slot turned keeper.
    ParticipantServices.SetGoalkeeperLevel = [](int32_t, int32_t level) { GoalkeeperLevels.SetLevel(level); };
    ZentroAINeighbours.IsMatchPaused = [] { return Game.IsPaused(); };
    ZentroAINeighbours.IsReSimulating = [] { return Replay.IsResimulating(); };
    ZentroAINeighbours.IsKeyDown = [](int32_t scanCode) { return SnapShotHistoryServices.IsKeyDown(scanCode); };
    ZentroAINeighbours.LastKey = [] { return Game.LastKey(); };
    ZentroAINeighbours.RequestEndOfGame = [] { Game.SetExitRequested(); };
    ZentroAINeighbours.SetDifficulty = [](int32_t team, int32_t level) {
        CDifficultyLevel::GetInstance().SetDifficulty(team, level);
    };
    AINeighbours.IsPosInExclusionZone = [](int32_t team, int32_t player, const QvVec3& pos) {
        return ExclusionZones.IsExcluded(team, player, pos);
    };
    AINeighbours.IsInCrossFromZone = [](int32_t team, int32_t player) {
        return CPitchZones::GetInstance().IsPlayerInCrossFromZone(team, player);
    };
    AINeighbours.IsInCrossIntoZone = [](int32_t team, int32_t player) {
        return CPitchZones::GetInstance().IsPlayerInCrossIntoZone(team, player);
    };
    // The debug drawing stands in the zones' table until its module comes
    // (the game controller fills its own entry).
    AINeighbours.AreTestbedDebugLinesShown = [] { return ZoneNeighbours.AreTestbedDebugLinesShown(); };
    AINeighbours.AddDebugCircle = [](const QvVec3& centre, float radius, uint32_t colour) {
        ZoneNeighbours.AddDebugCircle(centre, radius, colour);
    };
    AINeighbours.AddDebugPlayerText = [](int32_t team, int32_t player, uint32_t colour, const char* text) {
        ZoneNeighbours.AddDebugPlayerText(team, player, colour, text);
    };
    // What the rule conditions ask of the match.
    QueryNeighbours.HoldsPowerUp = [](int32_t team, int32_t player, int32_t kind) {
        return PowerUps.FindInst(team, player, kind) >= 0;
    };
    QueryNeighbours.IsPlayerInOffsidePosition = [](int32_t team, int32_t player) {
        return GamePlayState.IsPlayerInOffsidePosition(team, player);
    };
}

void FillSolverNeighbours() {
    SolverNeighbours.IsKicker = [](int32_t team, int32_t player) {
        return CBlackboard::GetInstance().IsKicker(team, player);
    };
    SolverNeighbours.RunningSkillType = [](int32_t team, int32_t player) {
        if (team < 0 || team > 1 || player < 0 || player > 4) return (int32_t)eSkill_None;
        return ZentroAI.GetPlayer(team, player).GetCurrentSkillType();
    };
}
