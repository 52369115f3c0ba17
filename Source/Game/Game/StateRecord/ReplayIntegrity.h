#pragma once
// Replay integrity: while switched on, one state record at every simulation
// step of a match, saved beside the replay as "<base>.int" (the records one
// after another, no header). A playback compares each step with the stored
// record of its frame and lists the differences through the history's
// comparison display; two such files can also be compared record by record.
// A development tool: every operation does nothing while it is switched off.
// Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "Game/Game/StateRecord/StateRecord.h"
#include "Shared/Seams/Seam.h"

// What the recorder needs of the 2D kinds (its files lie in the replays'
// folder, which the replay's services answer).
struct SReplayIntegrityServices {
    ZENTRO_SEAM_TABLE(ReplayIntegrityServices);
    // The engine's debug font, bordered and centred in a box of that width.
    ZENTRO_SEAM(void(float x, float y, float boxWidth, float scaleX, float scaleY, uint32_t colour, const char* text),
                DrawCentredDebugText);
};

extern SReplayIntegrityServices ReplayIntegrityServices;

class CReplayIntegrity {
public:
    static constexpr int32_t c_iDefaultCapacity = 30000;
    static constexpr int64_t c_iRecordSize = (int64_t)sizeof(SSnapShot);
    static constexpr uint32_t c_uSwapDirectionKey = 48; // '0'
    static constexpr float c_fWarningY = 160.0f;
    static constexpr float c_fWarningBoxWidth = 1024.0f;
    static constexpr float c_fWarningScale = 32.0f;
    static constexpr uint32_t c_uWarningColour = 0xFFFF0000;

    // The settings ("ReplayIntegrityIsEnabled", "ReplayIntegrityMaxSnapShotInsts"),
    // taken before Allocate.
    void SetEnabled(bool enabled) { m_bEnabled = enabled; }
    bool IsEnabled() const { return m_bEnabled; }
    void SetCapacity(int32_t capacity) { m_iCapacity = capacity; }
    int32_t Capacity() const { return m_iCapacity; }

    // At start-up: room for the capacity's records (the size in 64 bits; a
    // size no allocation can have, or a negative capacity, fails). True on
    // success and when switched off.
    bool Allocate();
    void Free();
    int32_t NumAllocated() const { return m_iNumAllocated; }

    // Every record empty, none held.
    void ClearRecords();
    void ResetCompareIndex() {
        if (m_bEnabled) m_iCompareIndex = 0;
    }

    // Once per simulation step (and per frame of the loops between periods):
    // in compare mode (the history disabled) the next stored record against
    // the live match, else the live match recorded.
    void Update();
    // A paused step: the current record compared again.
    void UpdatePaused();
    // A history record of that frame is about to be restored: in playback the
    // comparison goes on from the stored record of that frame; otherwise the
    // records from that frame on go, to be recorded again.
    void SyncToRestoredFrame(int32_t frame);
    // The history has just taken the record of a period's start, inside the
    // step of the current frame: restoring it restores that frame's state
    // after its start, so the record of the frame's start is kept.
    void NotePeriodStartRecord();

    // "<base>.int", written under a temporary name and renamed. False when
    // nothing was written.
    bool WriteFile(const std::string& basePath) const;
    bool WriteFileAt(const std::string& path) const;
    // "<app data>/GameReplays/<name>.int": whole records up to the capacity;
    // a short last record is not counted, a record that is not sound ends
    // the reading. A missing file leaves none.
    bool LoadFile(const std::string& name);
    bool LoadFileAt(const std::string& path);

    // Two files compared with each other, record by record.
    void SetCompareFiles(const std::string& pathA, const std::string& pathB);
    void SetCompareFilesMode(bool on) { m_bCompareFilesMode = on; }
    bool IsCompareFilesMode() const { return m_bCompareFilesMode; }
    // A playback that records its steps as a live match does, for a fresh
    // integrity file, instead of comparing them with held records.
    void SetRecordDuringPlayback(bool on) { m_bRecordDuringPlayback = on; }
    bool IsRecordingDuringPlayback() const { return m_bRecordDuringPlayback; }
    // Both positions at the same frame: (0, d) when file A starts d frames
    // before file B, else (d, 0). A file that cannot be read changes nothing.
    void AlignCompareFiles();
    // The replay controls' steps (-100, -1, +1, +100); a position that would
    // fall below 0 aligns both again.
    void StepFilePositions(int32_t delta);
    // Once per frame in compare-files mode: key 0 swaps which file is
    // restored and which compared, then CompareFiles.
    void UpdateFileCompare();
    // Restores one file's record at its position and compares the other's
    // with it. False when a record could not be read (or is not sound).
    bool CompareFiles();
    void SetCompareDirection(bool aRestored) { m_bCompareDirection = aRestored; }
    bool CompareDirection() const { return m_bCompareDirection; }
    int32_t FilePositionA() const { return m_iFilePosA; }
    int32_t FilePositionB() const { return m_iFilePosB; }

    int32_t NumRecords() const { return m_iNumRecords; }
    int32_t CompareIndex() const { return m_iCompareIndex; }
    // The frame of a held record (-1: empty).
    int32_t RecordFrame(int32_t i) const;
    // A held record, copied out.
    bool CopyRecord(int32_t i, SSnapShot& out) const;

private:
    uint8_t* RecordBytes(int32_t i) const { return m_pRecords.get() + (int64_t)i * c_iRecordSize; }
    void CompareRecord(int32_t i);
    void SetRecordFrame(int32_t i, int32_t frame);

    bool m_bEnabled = false;
    bool m_bCompareFilesMode = false;
    bool m_bRecordDuringPlayback = false;
    bool m_bCompareDirection = true; // file A restored, file B compared
    int32_t m_iCapacity = c_iDefaultCapacity;
    // The records as their bytes: pages a match never reaches stay untouched.
    std::unique_ptr<uint8_t[]> m_pRecords;
    int32_t m_iNumAllocated = 0;
    int32_t m_iNumRecords = 0;
    // Records at or above it were never written since the last clear.
    int32_t m_iHighWater = 0;
    int32_t m_iCompareIndex = 0;
    int32_t m_iPeriodStartFrame = -1;
    // The re-simulated step whose start is recorded already.
    int32_t m_iSkipFrame = -1;
    int32_t m_iFilePosA = -1;
    int32_t m_iFilePosB = -1;
    std::string m_strFileA, m_strFileB;
};

extern CReplayIntegrity ReplayIntegrity;

// The match's own links to the recorder: the history's restore note, the
// loops between periods and the replay writer.
void FillReplayIntegritySeams();
