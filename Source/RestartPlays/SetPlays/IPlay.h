#pragma once
// One set play for a restart: it places key positions around the restart
// position, assigns players of both teams to them and answers, for every
// player, where he must stand.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class IPlay {
public:
    virtual ~IPlay() {}
    virtual void AssignPlayersToKeyPositions() = 0;
    // The player's place; answers the out vector.
    virtual QvVec3& GetPlayerPos(QvVec3& out, int32_t team, int32_t player) = 0;
    virtual bool IsAvailable() const = 0;
    // Hands set-play skills to the AI players once everybody is in place.
    virtual void InitializeAIPlayersWithSetPlaySkills() = 0;
    virtual const char* GetName() const = 0;
    virtual void ResetPlay() {}
};
