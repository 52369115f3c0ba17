#pragma once
// STAND-IN: the least of the shoulder camera that the simulation reads, per
// slot a position and a heading, until the match cameras exist. Every peer
// keeps it (the aim widget locks onto the ball along the heading), so it is
// in the state record, in the camera's block. Only the control hand-over
// writes it.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"
#include "QvSystem/QvMaths/QvMaths.h"

class CShoulderCameraRecord : public ISnapshotObject {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // 0 for an index out of range.
    float Heading(int32_t team, int32_t player) const;
    QvVec3 Position(int32_t team, int32_t player) const;
    // The hand-over: the new slot takes the old player's position and the old
    // slot's heading.
    void HandOver(int32_t fromTeam, int32_t fromPlayer, int32_t toTeam, int32_t toPlayer, const QvVec3& oldPlayerPos);

    // The members in their store order, for the store's walks.
    template <class Op>
    void Walk(Op& op);

private:
    QvVec3 m_avPos[2][5] = {};
    float m_afHeading[2][5] = {};
};

extern CShoulderCameraRecord ShoulderCameraRecord;
