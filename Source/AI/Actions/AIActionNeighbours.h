#pragma once
// What the AI actions and payoff functions ask of modules in higher
// libraries or not built yet: the AI root's team players, the aim widget's
// leading pass, the pass requests, the soccer analyser's judgements and the
// power-ups. The AI root fills the
// team players at its construction, the match the rest it can answer; until
// an entry is filled each call is nothing.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

class CTeamPlayer;

struct SAIActionNeighbours {
    ZENTRO_SEAM_TABLE(AIActionNeighbours);

    // CZentroAI::GetPlayer; null outside 0..1 and 0..4.
    ZENTRO_SEAM(CTeamPlayer*(int32_t team, int32_t player), GetTeamPlayer);

    // CAimWidget::CalcLeadingPassPos.
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t passer, int32_t receiver), CalcLeadingPassPos);
    // CPassRequestor::IsPlayerRequestingAPass.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerRequestingAPass);

    // CSoccerAnalyser: the pass options at a point for a team-mate, the
    // forwardness of a point, the free space around it.
    ZENTRO_SEAM(float(int32_t team, int32_t player, const QvVec3& pos), GetPassOptionsValue);
    ZENTRO_SEAM(float(int32_t team, const QvVec3& pos), GetForwardness);
    ZENTRO_SEAM(float(int32_t team, int32_t player, const QvVec3& pos), GetFreeSpaceFactor);

    // CGoalShield::TryRaise and CShockWave::Use.
    ZENTRO_SEAM(void(int32_t team, int32_t player), TryRaiseGoalShield);
    ZENTRO_SEAM(void(int32_t team, int32_t player), UseShockWave);
};

extern SAIActionNeighbours AIActionNeighbours;
