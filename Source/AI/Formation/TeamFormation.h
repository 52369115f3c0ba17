#pragma once
// A team's line-up of five strategic positions: which position each player
// holds, where its target lies for the ball's place and possession, whether
// a point is in a player's home zone, and the per-player update that now and
// then swaps assignments or moves a position's offset.
#include <cstdint>

#include "AI/Formation/StrategicPosition.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class ITeamFormation : public ISnapshotObject {
public:
    static constexpr int32_t c_iNumPositions = 5;
    // Targets keep this far inside the play area.
    static constexpr float c_fTargetMargin = 274.32f; // 3 yards
    // Chances per update of trying the swaps and of a new offset.
    static constexpr float c_fSwapChance = 0.1f;
    static constexpr float c_fNewOffsetChance = 0.001f;
    // A player not on his way to a strategic position weighs this much more.
    static constexpr float c_fNotMovingWeight = 7.0f;

    // Positions at the origin (their offsets take their draws), then Reset.
    explicit ITeamFormation(int32_t team);
    ITeamFormation(const ITeamFormation&) = delete;
    ITeamFormation& operator=(const ITeamFormation&) = delete;

    // Each player holds the position of his number; every offset zero.
    void Reset() override;
    // The assignments, then each position's offset. A stored assignment
    // outside 0..4 refuses the record.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    // The positions for the current pitch, drawing as each one is made.
    virtual void Build() = 0;
    // The corners again from the pitch as it is now, without a draw.
    virtual void FitToPitch() = 0;

    int32_t GetTeam() const { return m_iTeam; }
    // The target of the player's position in pitch coordinates.
    QvVec3 GetStrategicPosition(int32_t player) const;
    // The target of a position for the ball's place and possession.
    QvVec3 GetPositionTarget(int32_t position) const;
    bool IsInHomeZone(int32_t player, const QvVec3& pos) const;
    int32_t GetAssignedPosition(int32_t player) const;
    // Two draws of the engine's sequence, whoever controls the player.
    void UpdatePlayer(int32_t player);

    const CStrategicPosition& Position(int32_t position) const;

protected:
    CStrategicPosition m_Positions[c_iNumPositions];

private:
    bool CheckPlayer(int32_t player, const char* operation) const;
    void TrySwaps(int32_t player);
    float SwapValue(int32_t i, int32_t j, int32_t si, int32_t sj) const;
    float WeightedDistanceSq(int32_t player, int32_t position) const;

    int32_t m_iTeam;
    int32_t m_iPlayerPositionAssignment[c_iNumPositions];
};
