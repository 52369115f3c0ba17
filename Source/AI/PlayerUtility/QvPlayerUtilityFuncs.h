#pragma once
// The AI helpers that read the footballers' positions, facing and active
// flags.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

bool IsPosAheadOfPlayer(const QvVec3& pos, int32_t team, int32_t player);
bool IsPosNotAheadOfPlayer(const QvVec3& pos, int32_t team, int32_t player);
// No active player of the other team strictly within the radius of pos.
bool IsPosClearOfOpponents(int32_t team, float radius, const QvVec3& pos);
// pos lies strictly inside the cone of the full angle (degrees) around the
// player's current facing.
bool IsPosInPlayersFacingCone(int32_t team, int32_t player, const QvVec3& pos, float fullAngleDegrees);
