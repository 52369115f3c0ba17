#pragma once
// What the team players, the team AIs and their skills ask of modules in
// higher libraries or not built yet: the steering, the formation, the pitch
// zones, the rule actions, the game controller and the debug drawing. The
// match and those modules fill the table; until they do, each call is
// nothing.
#include <cstdint>
#include <memory>

#include "Shared/Seams/Seam.h"

#include "QvSystem/QvMaths/QvMaths.h"

class CAgentAction;
class ISkill;

struct SAINeighbours {
    ZENTRO_SEAM_TABLE(AINeighbours);

    // The team's formation: the strategic position of the slot and whether a
    // point lies in its home zone.
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), GetStrategicPosition);
    ZENTRO_SEAM(bool(int32_t team, int32_t player, const QvVec3& pos), IsInHomeZone);

    // CExclusionZones::IsPosInExclusionZone: a zone that applies to the slot
    // holds the point.
    ZENTRO_SEAM(bool(int32_t team, int32_t player, const QvVec3& pos), IsPosInExclusionZone);
    // GetAngleNarrowingPosition: the keeper's point between the centre of his
    // goal and the ball.
    ZENTRO_SEAM(QvVec3(int32_t team, int32_t player), GetAngleNarrowingPosition);

    // CPitchZones: the slot is in his team's cross-from or cross-into zone.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsInCrossFromZone);
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsInCrossIntoZone);

    // IAction::Execute of a rule's action with its bound parameters.
    ZENTRO_SEAM(void(CAgentAction* action, int32_t team), ExecuteAgentAction);

    // CGameController: the slot's human-in-control flag off.
    ZENTRO_SEAM(void(int32_t team, int32_t player), ClearHumanInControl);
    // The ball has been placed (every placement raises it).
    ZENTRO_SEAM(void(), SetBallPlaced);
    // CSetPlayManager::IsPlayerInSetPlay.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsPlayerInSetPlay);

    // A prototype of a skill class of a higher library (the ball-playing,
    // keeper, set-play and assist skills), made with its default
    // constructor; the pool clones it and deletes it. Null for a type it does
    // not make.
    ZENTRO_SEAM(ISkill*(int32_t type), NewSkillPrototype);

    // CDebugDraw while "DisplayTestbedDebugLines" is set.
    ZENTRO_SEAM(bool(), AreTestbedDebugLinesShown);
    ZENTRO_SEAM(void(const QvVec3& centre, float radius, uint32_t colour), AddDebugCircle);
    ZENTRO_SEAM(void(const QvVec3& from, const QvVec3& to, uint32_t colour), AddDebugLine);
    ZENTRO_SEAM(void(int32_t team, int32_t player, uint32_t colour, const char* text), AddDebugPlayerText);
};

extern SAINeighbours AINeighbours;
