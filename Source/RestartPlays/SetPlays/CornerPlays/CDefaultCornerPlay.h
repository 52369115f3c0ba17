#pragma once
// The default corner: five places for each team laid out for a corner at the
// (+x, +y) flag and mirrored to the corner being taken.
#include "RestartPlays/SetPlays/CRestartPlayBase.h"

class CDefaultCornerPlay : public CRestartPlayBase {
public:
    bool IsAvailable() const override { return true; }
    // Drops any running set play.
    void InitializeAIPlayersWithSetPlaySkills() override;
    const char* GetName() const override { return "Default Corner"; }
    void BuildKeyPositions() override;
};
