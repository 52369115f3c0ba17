#pragma once
// The recent state records of a live match: one every fifth simulation frame
// in a ring of 50, so that the last 250 frames can be restored when a message
// arrives late. Slot 0 right after a reset may hold the record of a period's
// start (any frame).
#include <cstdint>

#include "Game/StateRecord/StateRecord.h"

class CSnapShotHistory {
public:
    static constexpr int32_t c_iNumRecords = 50;
    static constexpr int32_t c_iRecordInterval = 5;

    // Every record empty, next slot 0, enabled.
    void Reset();
    void Disable() { m_bIsDisabled = true; }
    bool IsDisabled() const { return m_bIsDisabled; }

    // Once per simulation step: a record at every multiple of 5 while a match
    // is entered and the history is enabled.
    void Update();
    // A record into the next slot now, whatever the frame.
    void TakeNow();

    // The first record in slot order taken 0 to 4 frames before the frame.
    SSnapShot* FindRecordNearFrame(int32_t frame);
    SSnapShot* FindRecordForFrame(int32_t frame);
    // Restores the record FindRecordNearFrame finds and answers its frame, or
    // -1 when there is none.
    int32_t RewindToFrame(int32_t frame);

    int32_t NextSlot() const { return m_iNextSlot; }
    const SSnapShot& Record(int32_t slot) const { return m_aRecords[slot]; }

private:
    SSnapShot m_aRecords[c_iNumRecords];
    int32_t m_iNextSlot = 0;
    bool m_bIsDisabled = false;
};

extern CSnapShotHistory SnapShotHistory;
