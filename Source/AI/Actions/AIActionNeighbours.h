#pragma once
// What the AI actions and payoff functions ask of modules in higher
// libraries or not built yet: the AI root's team players, the aim widget's
// leading pass, the pass requests, the soccer analyser's judgements, the
// power-ups, and the set-up of the ball-playing skills. The AI root fills the
// team players at its construction, the match the rest it can answer; until
// an entry is filled each call is nothing.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "Shared/Seams/Seam.h"

class CTeamPlayer;
class ISkill;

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

    // The ball-playing skills' set-up: the pass skill's target, receiver and
    // kind (0 on the ground, 1 chipped); the MarkPlayer skill's opponent; the
    // CrossBall skill's target for the player (it draws twice).
    ZENTRO_SEAM(void(ISkill* skill, const QvVec3& target, int32_t receiver, int32_t passKind), SetUpPassSkill);
    ZENTRO_SEAM(void(ISkill* skill, int32_t opponent), SetMarkPlayerTarget);
    ZENTRO_SEAM(void(ISkill* skill, CTeamPlayer* player), SetUpCrossBall);
};

extern SAIActionNeighbours AIActionNeighbours;
