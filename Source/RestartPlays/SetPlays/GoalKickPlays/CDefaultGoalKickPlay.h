#pragma once
// The default goal kick: the keeper stands behind the ball, everybody else
// stays where he is unless he stands off the pitch or inside the area kept
// clear, and then moves out towards the halfway line. Every player whose
// place is asked for takes part.
#include "RestartPlays/SetPlays/CRestartPlayBase.h"

class CDefaultGoalKickPlay : public CRestartPlayBase {
public:
    static constexpr float c_fTakerBehindBall = 355.0f;
    static constexpr float c_fOffPitchExtra = 914.4f; // 10 yards
    static constexpr float c_fPlayAreaMargin = 100.0f;

    bool IsAvailable() const override { return true; }
    // Drops any running set play.
    void InitializeAIPlayersWithSetPlaySkills() override;
    const char* GetName() const override { return "Default GoalKick"; }
    QvVec3& GetPlayerPos(QvVec3& out, int32_t team, int32_t player) override;
    void BuildKeyPositions() override {}
};
