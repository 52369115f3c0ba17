/*
 * Keeps a position and a heading for 2 teams of 5 players and carries them through match
 * snapshots. Write, Read and Compare walk the slots in one order, team by team and position before
 * heading, so a field added to one must be added at the same place in the others. Heading,
 * Position and HandOver check their indices before touching the arrays.
 */
#include "Control/ShoulderCamera/ShoulderCameraRecord.h"

#include <cstdio>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CShoulderCameraRecord ShoulderCameraRecord;

namespace {

bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

} // namespace

void CShoulderCameraRecord::Reset() { *this = CShoulderCameraRecord(); }

void CShoulderCameraRecord::Write(CRobustSnapshot& snapshot) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            const QvVec3& v = m_avPos[t][p];
            snapshot.WriteVec3(v.x, v.y, v.z);
            snapshot.WriteFloat(m_afHeading[t][p]);
        }
}

void CShoulderCameraRecord::Read(CRobustSnapshot& snapshot) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            snapshot.ReadVec3(m_avPos[t][p]);
            snapshot.ReadFloat(m_afHeading[t][p]);
        }
}

// Returns true only when every float matches. A null prefix counts as an empty one.
bool CShoulderCameraRecord::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            char tag[64];
            // With prefix "Cam", team 1 and player 3 the tag is "Cam[1][3] ". A longer prefix is
            // cut to fit the 64 bytes.
            std::snprintf(tag, sizeof tag, "%s[%d][%d] ", prefix ? prefix : "", (int)t, (int)p);
            const QvVec3& v = m_avPos[t][p];
            // The call stands left of &&, so it runs even after a mismatch and the later fields
            // are still compared.
            same = CompareSnapShotFloat(snapshot, v.x, tag, "m_vPos.x: ") && same;
            same = CompareSnapShotFloat(snapshot, v.y, tag, "m_vPos.y: ") && same;
            same = CompareSnapShotFloat(snapshot, v.z, tag, "m_vPos.z: ") && same;
            same = CompareSnapShotFloat(snapshot, m_afHeading[t][p], tag, "m_fHeading: ") && same;
        }
    return same;
}

float CShoulderCameraRecord::Heading(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_afHeading[team][player] : 0.0f;
}

QvVec3 CShoulderCameraRecord::Position(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_avPos[team][player] : QvVec3{0.0f, 0.0f, 0.0f};
}

void CShoulderCameraRecord::HandOver(int32_t fromTeam, int32_t fromPlayer, int32_t toTeam, int32_t toPlayer,
                                     const QvVec3& oldPlayerPos) {
    if (!InRange(fromTeam, fromPlayer) || !InRange(toTeam, toPlayer)) return;
    // The place comes from the caller, the heading from the old slot, which itself stays
    // unchanged.
    m_avPos[toTeam][toPlayer] = oldPlayerPos;
    m_afHeading[toTeam][toPlayer] = m_afHeading[fromTeam][fromPlayer];
}
