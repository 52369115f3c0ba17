/*
 * Keeps reset values for several parts of the match state and passes one of them, the pair of
 * player-switch values, through a snapshot store. Writing, reading and comparing take the pair in
 * the same index order, because the store is read back in sequence. A comparison changes no live
 * value and posts a line for each difference.
 */
#include "Game/StateRecord/RecordHolders.h"

#include <cstdio>
#include <cstring>

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

SRecordHolders RecordHolders;

namespace {

constexpr QvQuat c_qIdentity = {0.0f, 0.0f, 0.0f, 1.0f};


// A compare line of a holder's block: "   <Owner> field [live != stored]".
bool CompareInt(CRobustSnapshot& s, int32_t live, const char* owner, const char* field) {
    // Read before the test, so that the next read starts at the next stored value whether or not
    // this one matches.
    int32_t stored = 0;
    s.ReadInt(stored);
    if (stored == live) return true;
    char line[128];
    std::snprintf(line, sizeof line, "   <%s> %s [%d != %d]", owner, field, (int)live, (int)stored);
    PrintSnapShotCompareLine(line);
    return false;
}

} // namespace

void SRecordHolders::Reset() {
    std::memset(m_aiOverlays, 0, sizeof m_aiOverlays);
    std::memset(m_aCameras, 0, sizeof m_aCameras);
    m_iNumFramesLeftTilAnimHitsTheGround = 0;
    ResetBallAnim();
    m_aiPlayerControllingGK[0] = m_aiPlayerControllingGK[1] = -1;
}

void SRecordHolders::ResetBallAnim() {
    m_iBallAnimType = 0;
    m_iBallAnimNextType = -1;
    m_fBallAnimSpeed = 1.0f;
    m_fBallAnimFrame = 0.0f;
    m_vBallAnimVel = {0.0f, 0.0f, 0.0f};
    m_qBallAnimRot = c_qIdentity;
    m_iBallAnimBlendCounter = 0;
    m_vBallAnimBlendPrevTrans = {0.0f, 0.0f, 0.0f};
}

void SRecordHolders::WritePlayerSwitch(CRobustSnapshot& s) const {
    for (int32_t v : m_aiPlayerControllingGK) s.WriteInt(v);
}
void SRecordHolders::ReadPlayerSwitch(CRobustSnapshot& s) {
    for (int32_t& v : m_aiPlayerControllingGK) s.ReadInt(v);
}
bool SRecordHolders::ComparePlayerSwitch(CRobustSnapshot& s) const {
    bool same = CompareInt(s, m_aiPlayerControllingGK[0], "PlayerSwitch", "m_iPlayerControllingGK[0]");
    // The call stands left of the && so that the second value is read and reported even when the
    // first differs.
    return CompareInt(s, m_aiPlayerControllingGK[1], "PlayerSwitch", "m_iPlayerControllingGK[1]") && same;
}
