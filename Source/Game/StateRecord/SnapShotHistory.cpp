/*
 * Fills a ring of state records as the match runs and goes back to one of them on request. A frame
 * number of -1 marks an empty slot, which both searches skip. A rewind also moves the next slot,
 * so that the frames simulated again replace their old records.
 */
#include "Game/StateRecord/SnapShotHistory.h"

#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameMode.h"

CSnapShotHistory SnapShotHistory;

void CSnapShotHistory::Reset() {
    for (SSnapShot& r : m_aRecords) r.m_iFrameNumber = -1;
    m_iNextSlot = 0;
    m_bIsDisabled = false;
}

void CSnapShotHistory::Update() {
    if (!Game.IsGameEntered() || m_bIsDisabled) return;
    if (FrameNumber % c_iRecordInterval == 0) TakeNow();
}

void CSnapShotHistory::TakeNow() {
    TakeSnapShot(m_aRecords[m_iNextSlot]);
    m_iNextSlot = (m_iNextSlot + 1) % c_iNumRecords;
}

SSnapShot* CSnapShotHistory::FindRecordNearFrame(int32_t frame) {
    for (SSnapShot& r : m_aRecords) {
        if (r.m_iFrameNumber < 0) continue;
        // For frame 123 a record of 120 gives 3 and is taken; 118 gives 5 and 125 gives -2, so
        // both are passed over.
        const int32_t back = frame - r.m_iFrameNumber;
        if (back >= 0 && back < c_iRecordInterval) return &r;
    }
    return nullptr;
}

SSnapShot* CSnapShotHistory::FindRecordForFrame(int32_t frame) {
    for (SSnapShot& r : m_aRecords)
        if (r.m_iFrameNumber >= 0 && r.m_iFrameNumber == frame) return &r;
    return nullptr;
}

int32_t CSnapShotHistory::RewindToFrame(int32_t frame) {
    SSnapShot* record = FindRecordNearFrame(frame);
    if (!record) return -1;
    const int32_t slot = (int32_t)(record - m_aRecords);
    const int32_t restored = record->m_iFrameNumber;
    // A period-start record in slot 0 must survive the re-simulation, which
    // takes records only at multiples of 5.
    m_iNextSlot = restored % c_iRecordInterval == 0 ? slot : 1;
    if (!RestoreSnapShot(*record)) return -1;
    return restored;
}
