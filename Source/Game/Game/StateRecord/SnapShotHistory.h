#pragma once
// The recent state records of a live match: one every fifth simulation frame
// in a ring of 50, so that the last 250 frames can be restored when a message
// arrives late. Slot 0 right after a reset may hold the record of a period's
// start (any frame). During replay playback, one record every 25 frames from
// the replay's first frame serves backward seeks. The same object compares a
// record with the live match field by field on screen.
#include <cstdint>
#include <memory>

#include "Game/Game/GoalNets/GoalNets.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Shared/Seams/Seam.h"

// What the history needs of modules above it or not built yet.
struct SSnapShotHistoryServices {
    ZENTRO_SEAM_TABLE(SnapShotHistoryServices);
    // The engine's debug font, until the 2D kinds exist: one line at (x, y) in
    // virtual-screen units, scaled and coloured (ARGB).
    ZENTRO_SEAM(void(float x, float y, float scaleX, float scaleY, uint32_t colour, const char* text), DrawDebugText);
    // The input device: the key of that scan code is held.
    ZENTRO_SEAM(bool(int32_t scanCode), IsKeyDown);
    // The replay-integrity recorder: a record of that frame was restored.
    ZENTRO_SEAM(void(int32_t frame), SnapShotRestored);
    // An observer that follows records as they are taken (a rewind's
    // re-simulation takes a frame's record again).
    ZENTRO_SEAM(void(const SSnapShot& record), SnapShotTaken);
};

extern SSnapShotHistoryServices SnapShotHistoryServices;

class CSnapShotHistory {
public:
    static constexpr int32_t c_iNumRecords = 50;
    static constexpr int32_t c_iRecordInterval = 5;
    static constexpr int32_t c_iSeekInterval = 25;
    // 9 hours of play at 25 frames a record.
    static constexpr int32_t c_iMaxSeekRecords = 65536;
    static constexpr float c_fCompareX = 480.0f;
    static constexpr float c_fCompareTopY = 240.0f;
    static constexpr float c_fCompareLineStep = 10.0f;
    static constexpr float c_fCompareBottomY = 768.0f;
    static constexpr float c_fCompareScale = 12.0f;
    static constexpr uint32_t c_uCompareColour = 0xFF00FFFF;
    static constexpr int32_t c_iShiftScanCode = 42;
    static constexpr uint32_t c_uToggleKey = 83; // S

    // The ring's records exist from the start; true.
    bool Allocate() { return true; }
    void Free() {}
    // Every record empty, next slot 0, enabled.
    void Reset();
    void Disable() { m_bIsDisabled = true; }
    bool IsDisabled() const { return m_bIsDisabled; }

    // Once per simulation step: a record at every multiple of 5 while a match
    // is entered and the history is enabled.
    void Update();
    // A record into the next slot now, whatever the frame.
    void TakeNow();

    // The first record in slot order of exactly that frame / taken 0 to 4
    // frames before it.
    SSnapShot* FindRecordForFrame(int32_t frame);
    SSnapShot* FindRecordNearFrame(int32_t frame);
    // Restores the record FindRecordNearFrame finds and answers its frame, or
    // -1 when there is none (nothing is changed then).
    int32_t RewindToFrame(int32_t frame);

    // Replay playback: (end - start) / 25 + 1 records; false when that many
    // cannot be had.
    bool AllocateSeekRecords(int32_t startFrame, int32_t endFrame);
    void FreeSeekRecords();
    void ClearSeekRecords();
    void UpdateSeekRecords();
    int32_t SeekToFrame(int32_t frame);
    int32_t RestoreNewestSeekRecord();
    int32_t NumSeekRecords() const { return m_iNumSeekRecords; }

    // Compares the record with the live match and prints the differences
    // (nothing while the display is switched off).
    void CompareWithSnapShot(const SSnapShot& record);
    void PrintCompareLine(const char* text);
    bool IsCompareDisplayOn() const { return m_bCompareDisplayOn; }
    void SetCompareDisplayOn(bool on) { m_bCompareDisplayOn = on; }

    int32_t NextSlot() const { return m_iNextSlot; }
    const SSnapShot& Record(int32_t slot) const { return m_aRecords[slot]; }

private:
    int32_t Restore(const SSnapShot& record);
    int32_t RestoreAtRest(const SSnapShot& record);

    SSnapShot m_aRecords[c_iNumRecords];
    // The nets move the ball inside the step but are no part of a record, so
    // each record keeps their motion beside it for a rollback to put back.
    CGoalNets::SMotion m_aNetMotion[c_iNumRecords];
    std::unique_ptr<SSnapShot[]> m_pSeekRecords;
    int32_t m_iSeekStartFrame = 0;
    int32_t m_iNumSeekRecords = 0;
    int32_t m_iNewestSeek = -1;
    int32_t m_iNextSlot = 0;
    bool m_bIsDisabled = false;
    bool m_bCompareDisplayOn = true;
    float m_fCompareLineY = c_fCompareTopY;
    int32_t m_iLinesPrinted = 0;
};

extern CSnapShotHistory SnapShotHistory;
