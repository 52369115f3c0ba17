#pragma once
// The default kick-off: the highest-numbered available outfield player kicks
// off to the next one below him; everybody else stands at his formation
// place. The AI players are given one of two passing routines.
#include "RestartPlays/SetPlays/IPlay.h"

class CDefaultKickOffPlay : public IPlay {
public:
    static constexpr float c_fHeight = 1.0f;
    static constexpr QvVec3 c_vKickerPos = {0.0f, 70.0f, c_fHeight};
    static constexpr QvVec3 c_vReceiverPos = {0.0f, -140.0f, c_fHeight};

    // Chooses the kicker (the taker) and the receiver; no key position, and
    // nobody is marked as taking part.
    void AssignPlayersToKeyPositions() override;
    QvVec3& GetPlayerPos(QvVec3& out, int32_t team, int32_t player) override;
    bool IsAvailable() const override { return true; }
    // Draws one random number when the AI plays any outfield player.
    void InitializeAIPlayersWithSetPlaySkills() override;
    const char* GetName() const override { return "Default Kick Off"; }
};
