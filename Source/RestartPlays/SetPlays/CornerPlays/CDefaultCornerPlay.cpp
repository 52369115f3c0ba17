/*
 * Lays out the corner places from two tables of pitch shares, flipped by the signs of the restart
 * position, so one layout serves all four corners. The entries are appended without a player; the
 * base class chooses the players afterwards.
 */
#include "RestartPlays/SetPlays/CornerPlays/CDefaultCornerPlay.h"

#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "AI/SetPlays/SetPlayManager.h"

namespace {

constexpr float c_fHeight = 1.0f;

// Shares of the pitch length (x) and width (y) for a corner at (+x, +y).
struct SShare {
    float x, y;
};
constexpr SShare c_Attack[] = {
    {0.3583f, 0.0f}, {0.375f, -0.075f}, {0.4f, -0.15f}, {0.233f, 0.0375f}, {0.258f, -0.325f},
};
constexpr SShare c_Defence[] = {
    {0.408f, 0.2625f}, {0.25f, 0.175f}, {0.391f, 0.0375f}, {0.416f, -0.0375f}, {0.458f, -0.15f},
};

void AddPlaces(CKeyPositionList& list, const SShare* shares, int count, float mirrorX, float mirrorY) {
    const float L = Pitch.Length();
    const float W = Pitch.Width();
    for (int i = 0; i < count; ++i)
        list.push_back({{mirrorX * (shares[i].x * L), mirrorY * (shares[i].y * W), c_fHeight}, -1});
}

} // namespace

void CDefaultCornerPlay::BuildKeyPositions() {
    const QvVec3& r = GamePlayState.RestartPos();
    const float mirrorX = r.x < 0.0f ? -1.0f : 1.0f;
    const float mirrorY = r.y < 0.0f ? -1.0f : 1.0f;
    AddPlaces(AttackKeyPositions, c_Attack, 5, mirrorX, mirrorY);
    AddPlaces(DefenceKeyPositions, c_Defence, 5, mirrorX, mirrorY);
}

void CDefaultCornerPlay::InitializeAIPlayersWithSetPlaySkills() { SetPlayManager.ClearAllSetPlays(); }
