#pragma once
// The playing field in pitch coordinates: x along the length, y across, z up,
// centred on the origin; one yard is 91.44 units. Every peer recomputes it
// from the scale and the match phase, so it is not part of the snapshot.
//
// A team's frame has the team attacking towards +x. Team 0 defends the -x end
// unless the ends are swapped; team 1 the opposite.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CPitch {
public:
    static constexpr float c_fYard = 91.44f;
    static constexpr float c_fFullLength = 11000.232f; // 120.3 yards
    static constexpr float c_fFullWidth = 7315.2f;     // 80 yards
    static constexpr float c_fFieldMarginX = 600.0f;
    static constexpr float c_fFieldMarginY = 400.0f;
    static constexpr float c_fGoalMouthHalfWidth = 548.64f;      // 6 yards
    static constexpr float c_fGoalMouthHeight = 388.62f;         // 4.25 yards
    static constexpr float c_fNearMissHalfWidth = 1097.28f;      // 12 yards
    static constexpr float c_fNearMissHeight = 777.24f;          // 8.5 yards

    // One team's end.
    struct SEnd {
        QvVec2 PenaltySpotPos;
        QvVec2 PenaltyAreaMinPos;
        QvVec2 PenaltyAreaMaxPos;
        QvVec2 GoalAreaMinPos;
        QvVec2 GoalAreaMaxPos;
        QvVec3 GoalMouthMinPos;
        QvVec3 GoalMouthMaxPos;
        QvVec3 NearMissGoalMouthMinPos;
        QvVec3 NearMissGoalMouthMaxPos;
    };

    // Length, width, play area, field and centre spot from the scale (the
    // first form takes a new scale, the second keeps the current one).
    void SetDimensions(float scale);
    void SetDimensions();
    // Ends and both team blocks from the current match phase.
    void SetUpEnds();
    // The same for a given phase (EGameState).
    void SetUpEndsForPhase(int32_t phase);
    // Ends as a state record kept them: after the second half the ends stay
    // as they were played, which the phase alone cannot tell.
    void RestoreEnds(bool swapped, int32_t phase);
    // Team 0 uses team 1's (+x) goal for the shoot-out; its near-miss corners
    // stay where they are.
    void UseSingleGoalForPenalties();

    // x and y negated when the team's frame is flipped against pitch
    // coordinates (team 1 XOR ends swapped); its own inverse.
    QvVec3 OrientVectorForTeam(int32_t team, const QvVec3& v) const;
    // The same in place; answers whether it flipped.
    bool OrientVector2ForTeamInPlace(int32_t team, QvVec2& v) const;

    QvVec3 GetGoalCentre(int32_t team) const;
    QvVec3 GetGoalMouthBottomCorner(int32_t team) const;
    QvVec3 GetGoalMouthTopCorner(int32_t team) const;

    // x drawn first, then y, from the engine's random sequence; z 0.
    QvVec3 GetRandomPosInPenaltyArea(int32_t team) const;
    QvVec3 GetRandomPosInPlayArea() const;

    // Inclusive rectangles in the pitch plane; z is ignored.
    bool IsInPlayArea(const QvVec3& p) const;
    bool IsInPitchSurround(const QvVec3& p) const;
    bool IsInPenaltyArea(int32_t team, const QvVec3& p) const;
    bool IsInGoalArea(int32_t team, const QvVec3& p) const;
    // The oriented x is below 0 (the halfway line belongs to neither half).
    bool IsInOwnHalf(int32_t team, const QvVec3& p) const;
    bool IsInTeamHalf(int32_t team, const QvVec3& p) const;

    // Into the play area shrunk by margin on every side; when the margin
    // exceeds half an extent the coordinate is held between the crossed bounds.
    void ClampToPlayArea(QvVec2& p, float margin) const;

    bool AreEndsSwapped() const { return m_bEndsSwapped; }
    float Scale() const { return m_fScale; }
    float Length() const { return m_fLength; }
    float Width() const { return m_fWidth; }
    const QvVec2& PlayAreaMinPos() const { return m_PlayAreaMinPos; }
    const QvVec2& PlayAreaMaxPos() const { return m_PlayAreaMaxPos; }
    const QvVec2& FieldMinPos() const { return m_FieldMinPos; }
    const QvVec2& FieldMaxPos() const { return m_FieldMaxPos; }
    const QvVec2& CentreSpotPos() const { return m_CentreSpotPos; }
    // Team 0's end for a team outside 0..1 (reported).
    const SEnd& End(int32_t team) const;

private:
    void SetUpEnd(SEnd& end, bool flipped) const;
    bool IsFlippedForTeam(int32_t team) const { return (team == 1) != m_bEndsSwapped; }

    bool m_bEndsSwapped;
    float m_fScale;
    float m_fLength;
    float m_fWidth;
    QvVec2 m_PlayAreaMinPos;
    QvVec2 m_PlayAreaMaxPos;
    QvVec2 m_FieldMinPos;
    QvVec2 m_FieldMaxPos;
    QvVec2 m_CentreSpotPos;
    SEnd m_Ends[2]; // team 0 (home), team 1 (away)
};

extern CPitch Pitch;
