#pragma once
// The match's message recording: every message applied in a live match is
// kept in due-frame order, so that a rewind can re-simulate past frames with
// exactly the messages they had (late ones inserted where they belong). It
// also keeps the re-simulating mark and the frames at which the periods
// started and ended.
//
// Only what the match driver needs of the replay is here; writing, reading and
// playing replay files come with the replays.
#include <cstdint>
#include <cstddef>
#include <vector>

#include "Message/Message.h"

class CReplay {
public:
    static constexpr int32_t c_iMaxRecordInsts = 262144;

    // Allocates the record once; false when it cannot.
    bool Init();
    void Release();

    // An empty record and no period frames (the start of a recording).
    void StartRecording();
    // As at program start: an empty record, not re-simulating, the limit
    // reported again when reached.
    void ResetToStartUp();

    // Appends a copy of an applied instance; SetPing, ResetFrameSync,
    // TeamChatText and the vote-kick types are never kept. At the limit the
    // instance is dropped with one engine message.
    void RecordMessageInst(const CMessage::SInst& inst);
    // Inserts a late timed instance after the last recorded timed instance
    // whose due frame is not above its own.
    void InsertMessageInstFromEnd(const CMessage::SInst& inst);

    // Applies the recorded timed instances due at the frame (re-simulation).
    void DispatchRecordedMessages(int32_t frame);

    bool IsResimulating() const { return m_bIsResimulating != 0; }
    void SetResimulating(bool on) { m_bIsResimulating = on ? 1 : 0; }

    int32_t NumRecordedInsts() const { return (int32_t)m_Insts.size(); }
    const CMessage::SInst& RecordedInst(int32_t i) const { return m_Insts[(std::size_t)i]; }

    // The period frames, -1 until the period has started or ended.
    int32_t EnterFirstHalfFrameNumber = -1;
    int32_t ExitFirstHalfFrameNumber = -1;
    int32_t EnterSecondHalfFrameNumber = -1;
    int32_t ExitSecondHalfFrameNumber = -1;
    int32_t EnterPenaltiesHalfFrameNumber = -1;
    int32_t ExitPenaltiesHalfFrameNumber = -1;

private:
    static bool IsRecordedType(int32_t type);
    bool HasRoom();

    std::vector<CMessage::SInst> m_Insts; // capacity reserved once by Init
    uint8_t m_bIsResimulating = 0;
    bool m_bLimitReported = false;
};

extern CReplay Replay;
