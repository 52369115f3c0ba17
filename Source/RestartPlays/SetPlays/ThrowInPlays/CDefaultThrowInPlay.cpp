/*
 * Offers each team two places, one on either side of the throw-in, with the attackers further
 * infield than the defenders. Places outside the play area are left out, so near a corner a team
 * may get fewer.
 */
#include "RestartPlays/SetPlays/ThrowInPlays/CDefaultThrowInPlay.h"

#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"

namespace {

void AddIfOnPitch(CKeyPositionList& list, const QvVec3& pos) {
    if (Pitch.IsInPlayArea(pos)) list.push_back({pos, -1});
}

} // namespace

void CDefaultThrowInPlay::BuildKeyPositions() {
    const QvVec3& r = GamePlayState.RestartPos();
    // From the touch line into the pitch.
    const float s = r.y >= 0.0f ? -1.0f : 1.0f;
    const float z = r.z + 1.0f;
    // With the throw-in at y = 3400, s is -1 and the attackers stand at y = 1936.96, the defenders
    // at 2302.72.
    AddIfOnPitch(AttackKeyPositions, {r.x - 274.32f, r.y + s * 1463.04f, z});
    AddIfOnPitch(AttackKeyPositions, {r.x + 274.32f, r.y + s * 1463.04f, z});
    AddIfOnPitch(DefenceKeyPositions, {r.x - 365.76f, r.y + s * 1097.28f, z});
    AddIfOnPitch(DefenceKeyPositions, {r.x + 457.2f, r.y + s * 1097.28f, z});
}
