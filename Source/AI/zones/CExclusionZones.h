#pragma once
// The areas players are kept out of: around the restart spot and the goal
// mouths during restarts, the goalkeeper's area at a goal kick, the circle
// around a goalkeeper with the ball, raised goal shields and the shoot-out
// goal. The set plays ask it whether a place is allowed; once a step it moves
// players who stand where they must not.
//
// The active flags follow from the match state and are recomputed wherever
// they are read, so only the keeper-zone flag is part of the snapshot.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"
#include "MatchCore/SnapShot/ISnapshotObject.h"

class IZone;

class CExclusionZones : public ISnapshotObject {
public:
    enum ESlot : int32_t {
        eSlot_GoalMouthsWithBall = 0, // tested for the player with the ball, active or not
        eSlot_GoalMouths = 1,         // tested for everybody, active or not
        eSlot_Restart = 2,            // around the restart position
        eSlot_PenaltyArea0 = 3,       // the -x penalty area at set-up
        eSlot_PenaltyArea1 = 4,       // the +x penalty area at set-up
        eSlot_Goalkeeper = 5,         // around the ball a goalkeeper has
        eSlot_PenaltyShootout = 6,
        eSlot_GoalShieldMin = 7, // the -x goal mouth
        eSlot_GoalShieldMax = 8, // the +x goal mouth
        eNumSlots = 9,
    };

    static constexpr float c_fRestartRadius = 731.52f;    // 8 yards
    static constexpr float c_fGoalkeeperRadius = 822.96f; // 9 yards
    static constexpr float c_fKeeperZoneLeaveMargin = 73.152f;
    static constexpr float c_fKeeperZoneLeaveDistance = 100.0f;

    CExclusionZones() = default;
    CExclusionZones(const CExclusionZones&) = delete;
    CExclusionZones& operator=(const CExclusionZones&) = delete;
    ~CExclusionZones() override { ReleaseZones(); }

    // Builds the nine zones for the match (ends as in the first half) and
    // clears the active flags.
    void SetUp();
    void ReleaseZones();
    // Once a simulation step, after the players have moved.
    void Update();

    // The set plays' test of an allowed position.
    bool IsExcluded(int32_t team, int32_t player, const QvVec3& pos);
    // Only the restart zones (around the restart position, the penalty areas).
    bool IsExcludedAtRestart(int32_t team, int32_t player, const QvVec3& pos);

    // Clears the active flags when enabled, then enables.
    void Reset() override;
    // No zones, nothing active, enabled and no opponent in the keeper zone,
    // as at program start (a new match; SetUp builds the zones again).
    void ResetToStartUp();
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // The boot camp switches the zones off for its lessons; while off the
    // active flags are left as they are.
    void SetEnabled(bool enabled) { m_bIsEnabled = enabled; }
    bool IsEnabled() const { return m_bIsEnabled; }
    bool IsActive(int32_t slot) const { return slot >= 0 && slot < eNumSlots && m_abIsActive[slot]; }
    const IZone* Zone(int32_t slot) const { return slot >= 0 && slot < eNumSlots ? m_apZones[slot] : nullptr; }
    bool IsAnyOpponentInsideGoalkeeperZone() const { return m_bIsAnyOpponentInsideGoalkeeperZone; }

    // The activation from the match state (run by Update and the tests).
    void UpdateActiveZones();

private:
    bool IsInSlot(int32_t slot, const QvVec3& pos) const;
    bool CheckKeeperZone(int32_t team);
    void MakePlayerLeaveKeeperZone(int32_t team, int32_t player);
    void CheckPlayer(int32_t team, int32_t player, const QvVec3& prevPos);
    void PushOut(int32_t team, int32_t player, const QvVec3& prevPos);
    void MoveOntoCircle(int32_t team, int32_t player, int32_t slot);

    IZone* m_apZones[eNumSlots] = {};
    bool m_abIsActive[eNumSlots] = {};
    bool m_bIsEnabled = true;
    bool m_bIsAnyOpponentInsideGoalkeeperZone = false;
};

extern CExclusionZones ExclusionZones;
