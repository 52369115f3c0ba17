/*
 * Keeps a position and a heading per player slot and passes them through the snapshot. Write, Read
 * and Compare all run over the one Walk, so they agree on the order, while HandOver fills a slot
 * when control changes.
 */
#include "Control/GameControl/ShoulderCamera/ShoulderCameraRecord.h"

#include "MatchCore/SnapShot/SnapShotWalk.h"

CShoulderCameraRecord ShoulderCameraRecord;

namespace {

bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

} // namespace

void CShoulderCameraRecord::Reset() { *this = CShoulderCameraRecord(); }

// This order is the record's layout: for each slot the position, then the heading. The longest
// label takes 20 of the 32 characters, terminator included.
template <class Op>
void CShoulderCameraRecord::Walk(Op& op) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            char label[32];
            op.Vec3(m_avPos[t][p], WalkLabel(op, label, "[%d][%d] m_vPos: ", (int)t, (int)p));
            op.Float(m_afHeading[t][p], WalkLabel(op, label, "[%d][%d] m_fHeading: ", (int)t, (int)p));
        }
}

void CShoulderCameraRecord::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

void CShoulderCameraRecord::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }

bool CShoulderCameraRecord::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    return WalkCompare(*this, snapshot, prefix);
}

float CShoulderCameraRecord::Heading(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_afHeading[team][player] : 0.0f;
}

QvVec3 CShoulderCameraRecord::Position(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_avPos[team][player] : QvVec3{0.0f, 0.0f, 0.0f};
}

// Changes nothing unless both slots are valid. The position comes from the caller, not from the
// old slot, which keeps its own values.
void CShoulderCameraRecord::HandOver(int32_t fromTeam, int32_t fromPlayer, int32_t toTeam, int32_t toPlayer,
                                     const QvVec3& oldPlayerPos) {
    if (!InRange(fromTeam, fromPlayer) || !InRange(toTeam, toPlayer)) return;
    m_avPos[toTeam][toPlayer] = oldPlayerPos;
    m_afHeading[toTeam][toPlayer] = m_afHeading[fromTeam][fromPlayer];
}
