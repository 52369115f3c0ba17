#pragma once
// The default throw-in: two places for the throwing team 16 yards in, 3
// yards either side of the throw, and two for the other team 12 yards in.
#include "RestartPlays/SetPlays/CRestartPlayBase.h"

class CDefaultThrowInPlay : public CRestartPlayBase {
public:
    bool IsAvailable() const override { return true; }
    void InitializeAIPlayersWithSetPlaySkills() override {}
    const char* GetName() const override { return "Default Throw-in"; }
    // A place off the play area (near a corner flag) is left out.
    void BuildKeyPositions() override;
};
