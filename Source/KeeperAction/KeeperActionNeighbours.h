#pragma once
// What the keeper actions ask of the modules above them: the blackboard's
// touch of the ball and the count of a caught shot, and for the keeper debug display whether the match is
// online, the bordered debug font and the debug keys. The match fills the
// table; until it does, each call is nothing.
#include <cstdint>

#include "Shared/Seams/Seam.h"

struct SKeeperActionNeighbours {
    ZENTRO_SEAM_TABLE(KeeperActionNeighbours);

    ZENTRO_SEAM(void(int32_t team, int32_t player), NotifyBallTouched); // CBlackboard::NotifyBallTouched
    // CBlackboard::CountShotSavedBy: the other team's shot caught by this
    // team's keeper counts as saved.
    ZENTRO_SEAM(void(int32_t team), CountShotSaved);
    ZENTRO_SEAM(bool(), IsOnlineMatch);
    // One line of the bordered debug font at the screen position.
    ZENTRO_SEAM(void(float x, float y, const char* text), PrintDebugText);
    // The key of that scan code is held.
    ZENTRO_SEAM(bool(int32_t scanCode), IsKeyDown);
};

extern SKeeperActionNeighbours KeeperActionNeighbours;
