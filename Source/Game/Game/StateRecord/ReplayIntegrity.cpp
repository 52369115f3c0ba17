/*
 * Keeps a row of state records in one block of bytes and either adds the live match to it at each
 * step or compares the match with it. Update chooses between the two by whether the history is
 * disabled and whether a playback is being recorded. When the history restores a frame,
 * SyncToRestoredFrame moves the compare index or cuts the row back, so that the two stay in step.
 * A separate mode leaves the row alone and compares two files by restoring a record of one and
 * checking the other against it. The scratch record is shared by these paths, so its content lasts
 * only until the next use.
 */
#include "Game/Game/StateRecord/ReplayIntegrity.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "Game/Game/Game.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Platform/Paths/Paths.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

CReplayIntegrity ReplayIntegrity;
SReplayIntegrityServices ReplayIntegrityServices;

namespace {

// The record a step takes or a file compare reads, before it is stored or
// compared.
SSnapShot s_Scratch;

// One record of a file at a record position; false when the file cannot be
// opened or ends before the record does.
bool ReadRecordAt(const std::string& path, int32_t position, SSnapShot& out) {
    if (position < 0) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Seeking past the end of a file can succeed, so it is the short read that reveals a missing
    // record.
    const bool read = fseeko(file, (off_t)position * (off_t)CReplayIntegrity::c_iRecordSize, SEEK_SET) == 0 &&
                      std::fread(out.Bytes(), (size_t)CReplayIntegrity::c_iRecordSize, 1, file) == 1;
    std::fclose(file);
    return read;
}

int32_t FrameOf(const SSnapShot& record) { return record.m_iFrameNumber; }

} // namespace

bool CReplayIntegrity::Allocate() {
    // Switched off counts as success, so that start-up can go on without a store.
    if (!m_bEnabled) return true;
    Free();
    if (m_iCapacity < 0) return false;
    const int64_t bytes = (int64_t)m_iCapacity * c_iRecordSize;
    // Dividing back catches a wrapped product, and the second test catches a size that fits 64
    // bits but no array on this platform.
    if (bytes / c_iRecordSize != m_iCapacity || (uint64_t)bytes > (uint64_t)PTRDIFF_MAX) return false;
    if (bytes > 0) {
        // The bytes are left uninitialised, so a record must not be read until it has been
        // written; the high-water mark keeps track of that.
        m_pRecords.reset(new (std::nothrow) uint8_t[(size_t)bytes]);
        if (!m_pRecords) {
            QvDebug.Message("[CReplayIntegrity] (Allocate) %d records could not be had\n", (int)m_iCapacity);
            return false;
        }
    }
    // Set only once the memory is there. After a failure it stays 0, so Update finds the store
    // full and writes nothing.
    m_iNumAllocated = m_iCapacity;
    m_iNumRecords = m_iHighWater = 0;
    return true;
}

void CReplayIntegrity::Free() {
    m_pRecords.reset();
    m_iNumAllocated = m_iNumRecords = m_iHighWater = 0;
}

// Relies on the frame number being the first field of the record. The copy by bytes avoids any
// demand on alignment.
void CReplayIntegrity::SetRecordFrame(int32_t i, int32_t frame) { std::memcpy(RecordBytes(i), &frame, sizeof frame); }

int32_t CReplayIntegrity::RecordFrame(int32_t i) const {
    // Bounded by the high-water mark, not by the number held, so a record cut off by a restore can
    // still be asked for its frame, but unwritten bytes are never read.
    if (i < 0 || i >= m_iHighWater) return -1;
    int32_t frame = -1;
    std::memcpy(&frame, RecordBytes(i), sizeof frame);
    return frame;
}

bool CReplayIntegrity::CopyRecord(int32_t i, SSnapShot& out) const {
    if (i < 0 || i >= m_iNumRecords) return false;
    std::memcpy(out.Bytes(), RecordBytes(i), (size_t)c_iRecordSize);
    return true;
}

// Records above the high-water mark were never written since the last clear,
// so they are empty already.
void CReplayIntegrity::ClearRecords() {
    if (!m_bEnabled) return;
    // Marking the frame as -1 is enough to empty a record; the rest of its bytes stay. The compare
    // index is not touched and has its own reset.
    for (int32_t i = 0; i < m_iHighWater; ++i) SetRecordFrame(i, -1);
    m_iNumRecords = m_iHighWater = 0;
    m_iPeriodStartFrame = m_iSkipFrame = -1;
}

void CReplayIntegrity::NotePeriodStartRecord() {
    // Remembered for SyncToRestoredFrame, which treats a return to this frame differently.
    if (m_bEnabled) m_iPeriodStartFrame = FrameNumber;
}

void CReplayIntegrity::CompareRecord(int32_t i) {
    // Callers check the index first; with a bad one the scratch would still hold an earlier
    // record, and that would be compared.
    CopyRecord(i, s_Scratch);
    SnapShotHistory.CompareWithSnapShot(s_Scratch);
}

void CReplayIntegrity::Update() {
    if (!m_bEnabled || !Game.IsGameEntered() || m_bCompareFilesMode) return;
    if (SnapShotHistory.IsDisabled() && !m_bRecordDuringPlayback) {
        // The index waits during the pre-game phase, so the first stored record meets the first
        // step after it. Past the last record nothing is compared.
        if (m_iCompareIndex >= 0 && m_iCompareIndex < m_iNumRecords && GameState.State != eGameState_PreGame) {
            CompareRecord(m_iCompareIndex);
            ++m_iCompareIndex;
        }
        return;
    }
    // With room for 30000, the last record goes to index 29999, and the next step shows the
    // warning instead of writing past the end.
    if (m_iNumRecords >= m_iNumAllocated) {
        char text[96];
        std::snprintf(text, sizeof text, "Replay integrity snapshot recording exceeded %d frames!",
                      (int)m_iNumAllocated);
        ReplayIntegrityServices.DrawCentredDebugText(0.0f, c_fWarningY, c_fWarningBoxWidth, c_fWarningScale,
                                                     c_fWarningScale, c_uWarningColour, text);
        return;
    }
    // This step's start is already held, so it is passed over once; recording it again would put
    // the same frame in the row twice.
    if (FrameNumber == m_iSkipFrame) {
        m_iSkipFrame = -1;
        return;
    }
    // A playback's comparison starts after the pre-game phase: so does the
    // file it records.
    if (m_bRecordDuringPlayback && GameState.State == eGameState_PreGame) return;
    // Afresh each time, so that the store's unused tail is the same in every run.
    s_Scratch = SSnapShot();
    TakeSnapShot(s_Scratch);
    std::memcpy(RecordBytes(m_iNumRecords), s_Scratch.Bytes(), (size_t)c_iRecordSize);
    ++m_iNumRecords;
    // The mark only rises here, since a restore may have lowered the count below records written
    // earlier.
    if (m_iNumRecords > m_iHighWater) m_iHighWater = m_iNumRecords;
}

void CReplayIntegrity::UpdatePaused() {
    if (!m_bEnabled || !Game.IsGameEntered() || m_bCompareFilesMode || !SnapShotHistory.IsDisabled() ||
        m_bRecordDuringPlayback)
        return;
    // Unlike Update, the index stays put, so a pause of any length keeps comparing the same
    // record.
    if (m_iCompareIndex >= 0 && m_iCompareIndex < m_iNumRecords && GameState.State != eGameState_PreGame)
        CompareRecord(m_iCompareIndex);
}

void CReplayIntegrity::SyncToRestoredFrame(int32_t frame) {
    if (!m_bEnabled || m_iNumRecords < 1) return;
    // The first record of that frame decides; when there is none, nothing changes.
    for (int32_t i = 0; i < m_iNumRecords; ++i) {
        if (RecordFrame(i) != frame) continue;
        if (GameMode == eGameMode_ReplayPlayback && !m_bRecordDuringPlayback) {
            m_iCompareIndex = i;
        } else if (frame == m_iPeriodStartFrame) {
            // Say the row holds frames 100 to 109 and 105 is restored, so i is 5. If 105 began a
            // period, 6 records stay and the step of 105 is skipped. Otherwise 5 stay and 105 is
            // recorded afresh.
            m_iNumRecords = i + 1;
            m_iSkipFrame = frame;
        } else {
            m_iNumRecords = i;
            m_iSkipFrame = -1;
        }
        return;
    }
}

bool CReplayIntegrity::WriteFile(const std::string& basePath) const { return WriteFileAt(basePath + ".int"); }

bool CReplayIntegrity::WriteFileAt(const std::string& path) const {
    if (!m_bEnabled) return false;
    // Counts the records held now, leaving out those beyond a cut. With none held the file is
    // written empty, and the literal stands in for a store that may be null.
    const size_t size = (size_t)m_iNumRecords * (size_t)c_iRecordSize;
    // A half-written file under the real name would compare as a shorter run.
    return Platform::WriteFileAtomically(path, size ? (const void*)m_pRecords.get() : "", size, 0644);
}

bool CReplayIntegrity::LoadFile(const std::string& name) {
    if (!m_bEnabled) return false;
    const std::string folder = ReplayServices.GameReplaysFolder();
    if (folder.empty()) {
        // Drops the held records, as a missing file does, so a playback is not compared with those
        // of another match.
        m_iNumRecords = 0;
        return false;
    }
    return LoadFileAt(folder + "/" + name + ".int");
}

bool CReplayIntegrity::LoadFileAt(const std::string& path) {
    if (!m_bEnabled) return false;
    m_iNumRecords = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Room is checked before reading, so a longer file is cut at the capacity and a partial last
    // record fails the read.
    while (m_iNumRecords < m_iNumAllocated && std::fread(s_Scratch.Bytes(), (size_t)c_iRecordSize, 1, file) == 1) {
        // The records are restored and compared field by field: one that is
        // not sound ends the file.
        if (const char* why = CheckSnapShotFromOutside(s_Scratch)) {
            QvDebug.Message("[CReplayIntegrity] (LoadFile) record %d of %s refused: %s\n", (int)m_iNumRecords,
                            path.c_str(), why);
            break;
        }
        std::memcpy(RecordBytes(m_iNumRecords), s_Scratch.Bytes(), (size_t)c_iRecordSize);
        ++m_iNumRecords;
    }
    if (m_iNumRecords > m_iHighWater) m_iHighWater = m_iNumRecords;
    std::fclose(file);
    // True means the file was opened, even if it was empty or cut short; NumRecords tells how much
    // was kept.
    return true;
}

void CReplayIntegrity::SetCompareFiles(const std::string& pathA, const std::string& pathB) {
    m_strFileA = pathA;
    m_strFileB = pathB;
    // At -1 UpdateFileCompare does nothing, so new files wait for AlignCompareFiles.
    m_iFilePosA = m_iFilePosB = -1;
}

void CReplayIntegrity::AlignCompareFiles() {
    if (!m_bEnabled) return;
    SSnapShot& a = s_Scratch;
    if (!ReadRecordAt(m_strFileA, 0, a)) return;
    // Held in 64 bits so that the difference of two extreme frame numbers cannot overflow.
    const int64_t frameA = FrameOf(a);
    if (!ReadRecordAt(m_strFileB, 0, a)) return;
    const int64_t frameB = FrameOf(a);
    // Frames come from files: a distance no position can hold changes nothing.
    const int64_t d = frameA > frameB ? frameA - frameB : frameB - frameA;
    if (d > INT32_MAX) return;
    // The file that starts later is read from its beginning and the other moves ahead to meet it.
    // If A starts at frame 120 and B at 100, A gets 0 and B gets 20, which is frame 120 when B has
    // one record per frame.
    if (frameA > frameB) {
        m_iFilePosA = 0;
        m_iFilePosB = (int32_t)d;
    } else {
        m_iFilePosB = 0;
        m_iFilePosA = (int32_t)d;
    }
}

void CReplayIntegrity::StepFilePositions(int32_t delta) {
    if (!m_bEnabled) return;
    // Both move by the same amount, which keeps their distance. From 0 and 20, a step of -1 would
    // give -1 and 19, so the files are aligned again instead.
    const int64_t a = (int64_t)m_iFilePosA + delta, b = (int64_t)m_iFilePosB + delta;
    if (a < 0 || b < 0 || a > INT32_MAX || b > INT32_MAX) {
        AlignCompareFiles();
        return;
    }
    m_iFilePosA = (int32_t)a;
    m_iFilePosB = (int32_t)b;
}

void CReplayIntegrity::UpdateFileCompare() {
    if (!m_bEnabled || !m_bCompareFilesMode) return;
    // Handled before the positions are checked, so the direction can be swapped even while the
    // files are not aligned.
    if (Game.LastKey() == c_uSwapDirectionKey) m_bCompareDirection = !m_bCompareDirection;
    if (m_iFilePosA < 0 || m_iFilePosB < 0) return;
    CompareFiles();
}

bool CReplayIntegrity::CompareFiles() {
    if (!m_bEnabled) return false;
    const std::string& restored = m_bCompareDirection ? m_strFileA : m_strFileB;
    const std::string& compared = m_bCompareDirection ? m_strFileB : m_strFileA;
    const int32_t restoredPos = m_bCompareDirection ? m_iFilePosA : m_iFilePosB;
    const int32_t comparedPos = m_bCompareDirection ? m_iFilePosB : m_iFilePosA;
    // The restore comes first because it sets the live match that the other record is compared
    // with, and it must be done with the scratch before the next read overwrites it. If that read
    // fails, the match has already been changed.
    if (!ReadRecordAt(restored, restoredPos, s_Scratch) || !RestoreSnapShotFromOutside(s_Scratch)) return false;
    if (!ReadRecordAt(compared, comparedPos, s_Scratch)) return false;
    if (const char* why = CheckSnapShotFromOutside(s_Scratch)) {
        QvDebug.Message("[CReplayIntegrity] (CompareFiles) record %d of %s refused: %s\n", (int)comparedPos,
                        compared.c_str(), why);
        return false;
    }
    SnapShotHistory.CompareWithSnapShot(s_Scratch);
    return true;
}

void FillReplayIntegritySeams() {
    // Each link captures nothing and goes to the one global recorder, which checks for itself
    // whether it is switched on.
    SnapShotHistoryServices.SnapShotRestored = [](int32_t frame) { ReplayIntegrity.SyncToRestoredFrame(frame); };
    MessageServices.UpdateReplayIntegrity = [] { ReplayIntegrity.Update(); };
    // The result of the write is dropped here, so the replay writer does not learn of a failure.
    ReplayServices.WriteIntegrityFile = [](const std::string& basePath) { ReplayIntegrity.WriteFile(basePath); };
}
