#pragma once
// One strategic position of a team's line-up, in the team's own frame (the
// team attacks towards +x, the centre spot is the origin): the rectangle its
// target slides in while the opponents have the ball, the one while the team
// or nobody has it, its home zone, the goal-side rule, and a small random
// offset.
#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CStrategicPosition {
public:
    // The line-up's corners are stored shrunk by this factor.
    static constexpr float c_fCornerScale = 0.67f;

    // A position's random offset: drawn when made, zero after Reset.
    class COffset : public ISnapshotObject {
    public:
        static constexpr float c_fRange = 640.08f; // 7 yards

        // Two draws of the engine's sequence.
        COffset();
        // x from a draw, then y from a second draw; z is kept.
        void Randomize();

        void Reset() override;
        void Write(CRobustSnapshot& snapshot) override;
        void Read(CRobustSnapshot& snapshot) override;
        bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

        QvVec3 m_v{0.0f, 0.0f, 0.0f};
    };

    // A rectangle of the team's frame, edges included, not scaled.
    struct SZone {
        QvVec3 From{0.0f, 0.0f, 0.0f};
        QvVec3 To{0.0f, 0.0f, 0.0f};
        bool Contains(const QvVec3& pos) const;
    };

    // Every corner and the home zone at the origin, not goal-side.
    CStrategicPosition() = default;
    CStrategicPosition(const QvVec3& a, const QvVec3& b, const QvVec3& c, const QvVec3& d, const SZone& homeZone,
                       bool goalSide);
    // The offset stays with the position it belongs to.
    void CopyAllButOffset(const CStrategicPosition& other);
    void SetCorners(const QvVec3& a, const QvVec3& b, const QvVec3& c, const QvVec3& d);

    COffset m_vOffset;
    // Defence corners A, B; attack corners C, D.
    QvVec3 m_vA{0.0f, 0.0f, 0.0f};
    QvVec3 m_vB{0.0f, 0.0f, 0.0f};
    QvVec3 m_vC{0.0f, 0.0f, 0.0f};
    QvVec3 m_vD{0.0f, 0.0f, 0.0f};
    SZone m_HomeZone;
    // While defending the target is never farther up the pitch than the ball.
    bool m_bGoalSide = false;
};
