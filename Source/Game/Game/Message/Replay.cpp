/*
 * Keeps the message instances a match applied, in a block that Init reserves up front.
 * StartRecording empties the record and takes the start state; instances are then appended as they
 * are applied, or inserted at their due place when late. Both ways in pass the same type filter
 * and room check.
 */
#include "Game/Game/Message/Replay.h"

#include <new>

#include "MatchCore/MatchState/GameMode.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

CReplay Replay;
bool g_bWasHost = false;
SReplayServices ReplayServices;

bool CReplay::Init() {
    try {
        m_Insts.reserve((size_t)c_iMaxRecordInsts);
        m_CheckBytes.assign((size_t)c_iMaxCheckBytes, 0);
        if (!m_pStartState) m_pStartState = std::make_unique<SSnapShot>();
    } catch (const std::bad_alloc&) {
        return false;
    }
    ClearRecording();
    return true;
}

void CReplay::Release() {
    m_Insts.clear();
    // Clearing alone keeps the capacity. Once the block is given back, HasRoom refuses instances
    // until Init reserves it again.
    m_Insts.shrink_to_fit();
    m_CheckBytes.clear();
    m_CheckBytes.shrink_to_fit();
    FreeUploadBuffer();
}

void CReplay::FreeUploadBuffer() {
    m_UploadBuffer.clear();
    m_UploadBuffer.shrink_to_fit();
}

void CReplay::ClearRecording() {
    m_Insts.clear();
    EnterFirstHalfFrameNumber = ExitFirstHalfFrameNumber = 0;
    EnterSecondHalfFrameNumber = ExitSecondHalfFrameNumber = 0;
    EnterPenaltiesHalfFrameNumber = ExitPenaltiesHalfFrameNumber = 0;
    m_iNumMarkers = 0;
    // The base for check bytes: RecordFrameCheck stores each at its distance from this frame.
    StartFrameNumber = FrameNumber;
}

void CReplay::StartRecording() {
    ClearRecording();
    CopyPlayerNames();
    // Only reads the match: recording never changes what is played.
    if (m_pStartState) TakeSnapShot(*m_pStartState);
    m_bIsResimulating = 0;
    g_bWasHost = ReplayServices.IsHost();
    GameID = ReplayServices.CurrentGameID();
}

void CReplay::ResetToStartUp() {
    ClearRecording();
    m_bIsResimulating = 0;
    m_bLimitReported = false;
}

// Keeping is the default, so a new message type is recorded unless it is listed here.
bool CReplay::IsRecordedType(int32_t type) {
    switch (type) {
    case CMessage::eType_SetPing:
    case CMessage::eType_ResetFrameSync:
    case CMessage::eType_TeamChatText:
    case CMessage::eType_RequestVoteToKickPlayer:
    case CMessage::eType_SendYesVoteToKickPlayer:
    case CMessage::eType_SendNoVoteToKickPlayer: return false;
    default: return true;
    }
}

// The record never grows past its reserved block, so recording allocates
// nothing while a match runs.
bool CReplay::HasRoom(const char* caller) {
    // The capacity test also refuses when no block has been reserved.
    if ((int32_t)m_Insts.size() < c_iMaxRecordInsts && m_Insts.size() < m_Insts.capacity()) return true;
    if (!m_bLimitReported) {
        m_bLimitReported = true;
        QvDebug.Message("[Replay] (%s) MaxRecordInsts exceeded!\n", caller);
    }
    return false;
}

void CReplay::RecordMessageInst(const CMessage::SInst& inst) {
    if (!IsRecordedType(inst.m_eType) || !HasRoom("RecordMessageInst")) return;
    m_Insts.push_back(inst);
}

void CReplay::InsertMessageInstFromEnd(const CMessage::SInst& inst) {
    if (!IsRecordedType(inst.m_eType) || !HasRoom("InsertMessageInstFromEnd")) return;
    size_t at = m_Insts.size();
    // Walks back from the end, stepping over immediate instances (due frame 0). With due frames
    // 100, 0, 105 recorded, a late 102 passes 105 and 0 and lands right after 100. If no earlier
    // timed instance stops the walk, it goes to the front.
    while (at > 0) {
        const CMessage::SInst& before = m_Insts[at - 1];
        // Within its frame it takes the place it would have had on time.
        if (before.m_iDueFrameNumber != 0 &&
            (before.m_iDueFrameNumber < inst.m_iDueFrameNumber ||
             (before.m_iDueFrameNumber == inst.m_iDueFrameNumber && !CMessage::SInst::AppliesBefore(inst, before))))
            break;
        --at;
    }
    m_Insts.insert(m_Insts.begin() + (std::ptrdiff_t)at, inst);
}
