/*
 * Carries match messages from sender to handler through a fixed pool of instances. Send gives a
 * message a due frame in the future, SendImmediate gives it 0; offline both go straight to
 * Receive, online they go to the game peer. Receive stores the message, and the processing passes
 * record it, run its handler through SInst::Process and free it. A timed message that comes too
 * late goes into the replay record, and the match is rolled back to apply it. Nothing can be
 * stored until Init has allocated the pool.
 */
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Game/Game/Game.h"
#include "Game/Game/Message/ChatTextMessage/ChatTextMessage.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/GamePlayerMessage/GamePlayerMessage.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/HumanControlMessage/HumanControlMessage.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/NetworkIntegrity/NetworkIntegrity.h"
#include "Game/Game/Message/PlayerAbilitiesMessage/PlayerAbilitiesMessage.h"
#include "Game/Game/Message/PlayerAttribsMessage/PlayerAttribsMessage.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"
#include "Game/Game/Message/PlayerVoteMessage/PlayerVoteMessage.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Message/TeamDetailsMessage/TeamDetailsMessage.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Message/MessageTypes.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

CMessage Message;

// The number of types and the payload limit are declared in two places and have to stay equal.
static_assert(CMessage::eType_NumberOf == MessageType_c_iNumberOf &&
              Message_c_iMaxDataBufferSize == MessageType_c_iMaxDataSize);

namespace {

constexpr const char* c_szFile = "Source\\Message\\Message";
// With the player in the low four bits this is 1 * 16 + 5 = 21. The bound alone also admits ids
// such as 7, player 7 of team 0; SInst::Process sorts those out for the types that name a slot.
constexpr int32_t c_iMaxObjectID = MakeObjectID(1, 5); // exclusive
// Later than any due frame Receive accepts, so it stands for no timed message: every real due
// frame is smaller, and the early returns that compare with it hold.
constexpr int32_t c_iNoFrame = 2147483647;

bool IsResimulating() { return Replay.IsResimulating(); }

// The argument checks of a send; each failure is reported. A call that fails
// one is refused afterwards: an object id outside the slots must not reach a
// handler, and a size above 80 must never be copied.
bool CheckSendArguments(const char* op, int32_t objectId, int32_t type, int32_t dataSize) {
    bool ok = true;
    if (!(objectId >= 0 && objectId < c_iMaxObjectID)) {
        GameAssertFailed(c_szFile, __LINE__,
                         "iObjectID >= 0 && iObjectID < MakeObjectID(Team.eAway, Team_c_iMaxPlayers)",
                         "[CMessage::%s] iObjectID = %d out of range!", op, objectId);
        ok = false;
    }
    if (!(type > CMessage::eType_Null && type < CMessage::eType_NumberOf)) {
        GameAssertFailed(c_szFile, __LINE__, "eType > eType_Null && eType < eType_NumberOf",
                         "[CMessage::%s] eType = %d out of range!", op, type);
        ok = false;
    }
    if (!(dataSize >= 0 && dataSize <= Message_c_iMaxDataBufferSize)) {
        GameAssertFailed(c_szFile, __LINE__, "iDataSize >= 0 && iDataSize <= Message_c_iMaxDataBufferSize",
                         "[CMessage::%s] iDataSize = %d out of range!", op, dataSize);
        ok = false;
    }
    return ok;
}

// Set once in the life of the program.
bool s_bPoolExhaustionReported = false;

} // namespace

CMessage::CMessage()
    : m_pInsts(nullptr), m_iMessageDelay(c_iDefaultMessageDelay), m_iMessageCount(0), m_iMessagesLate(0) {}

bool CMessage::Init() {
    // A second Init keeps the pool and only resets it. The nothrow form turns a failed allocation
    // into a null pointer, and so into false.
    if (!m_pInsts) m_pInsts = new (std::nothrow) SInst[Message_c_iMaxInsts];
    if (!m_pInsts) return false;
    Reset();
    return true;
}

void CMessage::Release() {
    delete[] m_pInsts;
    m_pInsts = nullptr;
    // Cleared together with the pool, so the passes find nothing to walk. A second Release is
    // harmless, as deleting a null pointer does nothing.
    m_iUsedEnd = m_iNumImmediate = m_iNumTimed = 0;
    m_iEarliestDue = c_iNoFrame;
}

void CMessage::Reset() {
    // An object id of -1 marks a free slot. The whole pool is walked, not just the part up to the
    // used end, because Init also calls this for a newly allocated array.
    if (m_pInsts)
        for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) m_pInsts[i].m_iObjectID = -1;
    m_iMessageCount = 0;
    m_iMessagesLate = 0;
    m_iPreGameLosses = 0;
    m_iLatestPreGameLossDue = -1;
    m_iUsedEnd = m_iNumImmediate = m_iNumTimed = 0;
    m_iEarliestDue = c_iNoFrame;
    CPlayerSelectionMessage::ClearPendingGrants();
}

void CMessage::ResetForNewMatch() {
    // Unlike Reset, this leaves immediate messages waiting in the pool, and it also puts the
    // message delay back to its default.
    RemoveTimedMessages();
    CPlayerSelectionMessage::ClearPendingGrants();
    m_iMessageCount = 0;
    m_iMessagesLate = 0;
    m_iPreGameLosses = 0;
    m_iLatestPreGameLossDue = -1;
    m_iMessageDelay = c_iDefaultMessageDelay;
}

void CMessage::Free(SInst& inst) {
    // Freeing a slot twice changes nothing, so the counters cannot be lowered twice for one
    // message.
    if (inst.m_iObjectID < 0) return;
    // The due frame tells which counter the instance was added to, so it must not change while the
    // instance is stored. The used end and the earliest due frame are left to the caller.
    if (inst.m_iDueFrameNumber == 0)
        --m_iNumImmediate;
    else
        --m_iNumTimed;
    inst.m_iObjectID = -1;
}

// Gives back only the free slots at the tail; gaps further down stay until Receive fills them.
// With slots 0 and 2 taken and a used end of 5, the end drops to 3.
void CMessage::TrimUsedEnd() {
    while (m_iUsedEnd > 0 && m_pInsts[m_iUsedEnd - 1].m_iObjectID < 0) --m_iUsedEnd;
}

void CMessage::Send(int32_t objectId, int32_t type, int32_t dataSize, const void* data) {
    if (!CheckSendArguments("Send", objectId, type, dataSize)) return;
    // Online, nothing timed leaves before the frame clock is synchronised.
    if (GameMode == eGameMode_OnlineMatch && !Game.IsClockSynced()) return;
    // The messages of the past are in the replay record already.
    if (GameMode == eGameMode_ReplayPlayback || IsResimulating()) return;
    // At frame 100 with a delay of 6 the message is due at 106. The delay gives it time to reach
    // the other peers before that frame; offline it applies just the same.
    const int32_t due = FrameNumber + m_iMessageDelay;
    if (GameMode == eGameMode_OnlineMatch)
        MessageServices.SendToGamePeer(objectId, due, type, dataSize, data);
    else
        Receive(objectId, due, type, dataSize, data);
}

void CMessage::SendImmediate(int32_t objectId, int32_t type, int32_t dataSize, const void* data) {
    if (!CheckSendArguments("SendImmediate", objectId, type, dataSize)) return;
    // There is no test of the clock here: due frame 0 refers to no frame, so immediate messages
    // also pass between peers that are still synchronising.
    if (GameMode == eGameMode_ReplayPlayback || IsResimulating()) return;
    if (GameMode == eGameMode_OnlineMatch)
        MessageServices.SendToGamePeer(objectId, 0, type, dataSize, data);
    else
        Receive(objectId, 0, type, dataSize, data);
}

// True means stored, not applied. The data is copied, so the caller's buffer is needed only during
// the call.
bool CMessage::Receive(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data) {
    bool ok = true;
    if (!(objectId >= 0 && objectId < c_iMaxObjectID)) {
        GameAssertFailed(c_szFile, __LINE__,
                         "iObjectID >= 0 && iObjectID < MakeObjectID(Team.eAway, Team_c_iMaxPlayers)",
                         "[CMessage::Receive] iObjectID = %d out of range!", objectId);
        ok = false;
    }
    // A due frame is checked in every mode: a negative one would be taken for
    // late forever, one past the recording's range can never be applied.
    if (!(dueFrame >= 0 && dueFrame < Message_c_iMaxDueFrame)) {
        GameAssertFailed(c_szFile, __LINE__, "iDueFrameNumber >= 0 && iDueFrameNumber < 262144",
                         "[CMessage::Receive] iDueFrameNumber = %d out of range!", dueFrame);
        ok = false;
    }
    if (!(type > eType_Null && type < eType_NumberOf)) {
        GameAssertFailed(c_szFile, __LINE__, "eType > eType_Null && eType < eType_NumberOf",
                         "[CMessage::Receive] eType = %d out of range!", type);
        ok = false;
    }
    if (!(dataSize >= 0 && dataSize <= Message_c_iMaxDataBufferSize)) {
        GameAssertFailed(c_szFile, __LINE__, "iDataSize >= 0 && iDataSize <= Message_c_iMaxDataBufferSize",
                         "[CMessage::Receive] iDataSize = %d out of range!", dataSize);
        ok = false;
    }
    // Refused only after every check has run, so one call reports all its bad arguments.
    if (!ok || !m_pInsts) return false;
    if (dataSize > 0 && !data) return false;
    // Before the clock is synchronised a due frame cannot be placed on this peer's time line, so
    // the message is dropped. Only a type that belongs in the replay record counts as lost.
    if (GameMode == eGameMode_OnlineMatch && dueFrame != 0 && !Game.IsClockSynced()) {
        if (Replay.IsRecordedType(type)) OnMessageLost(dueFrame);
        return false;
    }

    // Takes the lowest free slot, so gaps are filled first. With a used end of 5 and slot 2 free,
    // the message goes into slot 2 and the end stays at 5.
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) {
        SInst& inst = m_pInsts[i];
        if (inst.m_iObjectID >= 0) continue;
        inst.m_iObjectID = objectId;
        inst.m_iDueFrameNumber = dueFrame;
        inst.m_eType = type;
        inst.m_iDataSize = dataSize;
        if (dataSize > 0) std::memcpy(inst.m_aData, data, (size_t)dataSize);
        ++m_iMessageCount;
        if (i >= m_iUsedEnd) m_iUsedEnd = i + 1;
        if (dueFrame == 0) {
            ++m_iNumImmediate;
        } else {
            ++m_iNumTimed;
            if (dueFrame < m_iEarliestDue) m_iEarliestDue = dueFrame;
        }
        return true;
    }
    // The report is made once, but the sound below plays for each message that finds no slot.
    if (!s_bPoolExhaustionReported) {
        s_bPoolExhaustionReported = true;
        QvDebug.Message("[CMessage::Receive] Maximum message instances exceeded!\n");
        MessageServices.ReportEvent("Play", "[CMessage::Receive] Maximum message instances exceeded!");
    }
    MessageServices.PlayFailSound();
    return false;
}

// The walks read the used end on every step: a handler may store an instance
// in a later slot, which the same pass then applies, as a walk of the whole
// pool would.
void CMessage::ProcessImmediateMessages() {
    if (!m_pInsts || m_iNumImmediate == 0) return;
    for (int32_t i = 0; i < m_iUsedEnd; ++i) {
        SInst& inst = m_pInsts[i];
        if (inst.m_iObjectID < 0 || inst.m_iDueFrameNumber != 0) continue;
        // Recorded, applied, then freed. The slot stays taken while the handler runs, so a message
        // stored by the handler cannot overwrite the instance being read.
        Replay.RecordMessageInst(inst);
        inst.Process();
        Free(inst);
    }
    TrimUsedEnd();
}

bool CMessage::SInst::AppliesBefore(const SInst& a, const SInst& b) {
    // Compares contents only, never the slot or the time of arrival, so peers holding the same
    // messages sort them alike. For one type, object id 3 comes before 17. The bytes are compared
    // only at equal size, and two messages that still tie are identical, so their order makes no
    // difference.
    if (a.m_eType != b.m_eType) return a.m_eType < b.m_eType;
    if (a.m_iObjectID != b.m_iObjectID) return a.m_iObjectID < b.m_iObjectID;
    if (a.m_iDataSize != b.m_iDataSize) return a.m_iDataSize < b.m_iDataSize;
    return std::memcmp(a.m_aData, b.m_aData, (size_t)a.m_iDataSize) < 0;
}

void CMessage::ProcessDueMessages() {
    // Applies only messages due at exactly this frame. Those due earlier belong to
    // ProcessLateMessages, which therefore has to run first.
    if (!m_pInsts || m_iNumTimed == 0 || m_iEarliestDue > FrameNumber) return;
    // Found again from what stays.
    m_iEarliestDue = c_iNoFrame;
    // The pool's slots follow arrival, which differs between peers. What the
    // handlers store meanwhile for this frame is applied in the same pass.
    int32_t due[Message_c_iMaxInsts];
    // Each round gathers, sorts and applies what is due now. Messages that handlers store for this
    // same frame form the next round, sorted among themselves; the loop ends when a round finds
    // none.
    for (;;) {
        int32_t count = 0;
        for (int32_t i = 0; i < m_iUsedEnd; ++i) {
            const SInst& inst = m_pInsts[i];
            if (inst.m_iObjectID < 0 || inst.m_iDueFrameNumber == 0) continue;
            if (inst.m_iDueFrameNumber != FrameNumber) {
                if (inst.m_iDueFrameNumber < m_iEarliestDue) m_iEarliestDue = inst.m_iDueFrameNumber;
                continue;
            }
            due[count++] = i;
        }
        if (count == 0) break;
        // Indices are sorted instead of instances, so nothing moves in the pool while handlers may
        // be storing into it.
        std::stable_sort(due, due + count,
                         [&](int32_t a, int32_t b) { return SInst::AppliesBefore(m_pInsts[a], m_pInsts[b]); });
        for (int32_t k = 0; k < count; ++k) {
            SInst& inst = m_pInsts[due[k]];
            Replay.RecordMessageInst(inst);
            inst.Process();
            Free(inst);
        }
    }
    TrimUsedEnd();
}

void CMessage::ProcessLateMessages() {
    if (!m_pInsts || m_iNumTimed == 0) return;
    // With entry frame 200 and current frame 500, a message due at 150 is dropped, those due at
    // 480 and 490 cause one roll-back to 480, and one due at 500 stays for ProcessDueMessages.
    const int32_t lowerBound = Game.EntryFrame();
    if (m_iEarliestDue >= FrameNumber && m_iEarliestDue >= lowerBound) return;
    int32_t earliest = c_iNoFrame;
    bool changesState = false;
    m_iEarliestDue = c_iNoFrame;
    for (int32_t i = 0; i < m_iUsedEnd; ++i) {
        SInst& inst = m_pInsts[i];
        if (inst.m_iObjectID < 0 || inst.m_iDueFrameNumber == 0) continue;
        if (inst.m_iDueFrameNumber < lowerBound) {
            Free(inst);
        } else if (inst.m_iDueFrameNumber < FrameNumber) {
            // Not applied here: it goes into the replay record, and the re-simulation below runs
            // through its frame again.
            Replay.InsertMessageInstFromEnd(inst);
            // Remembered because a failed roll-back counts as a loss only if a message of a
            // recorded type was among the late ones.
            changesState = changesState || Replay.IsRecordedType(inst.m_eType);
            if (inst.m_iDueFrameNumber < earliest) earliest = inst.m_iDueFrameNumber;
            Free(inst);
            ++m_iMessagesLate;
        } else if (inst.m_iDueFrameNumber < m_iEarliestDue) {
            m_iEarliestDue = inst.m_iDueFrameNumber;
        }
    }
    TrimUsedEnd();
    // One roll-back to the earliest late frame covers all of them.
    if (earliest != c_iNoFrame && !Game.RollBackAndResimulate(earliest) && changesState) OnMessageLost(earliest);
}

// Online, a pre-game message lost is asked for again; in play the peer can no
// longer be in the host's state and leaves rather than play on apart.
void CMessage::OnMessageLost(int32_t dueFrame) {
    if (GameMode != eGameMode_OnlineMatch) return;
    if (GameState.State == eGameState_PreGame) {
        // Only counted here, with the latest due frame kept; this function sends no new request
        // itself.
        ++m_iPreGameLosses;
        if (dueFrame > m_iLatestPreGameLossDue) m_iLatestPreGameLossDue = dueFrame;
        return;
    }
    // A joiner whose clock is not yet the host's takes the host's record.
    if (!Game.IsClockSynced()) return;
    char text[96];
    std::snprintf(text, sizeof text, "[CMessage::ProcessLateMessages] Message due at frame %d could not be applied",
                  dueFrame);
    MessageServices.ReportEvent("Play", text);
    CNetworkIntegrity::LeaveOutOfSync();
}

// The order matters. Late messages come first, because they may roll the match back and change the
// state the later steps start from. The snapshot history is updated before this frame's messages
// are applied, and immediate messages go ahead of the due ones.
void CMessage::ProcessBetweenPeriods() {
    ProcessLateMessages();
    if (Game.IsClockSynced() || GameMode == eGameMode_LocalMatch) SnapShotHistory.Update();
    MessageServices.UpdateReplayIntegrity();
    ProcessImmediateMessages();
    ProcessDueMessages();
}

void CMessage::RemoveTimedMessages() {
    if (!m_pInsts) return;
    // Slots that are already free may pass this test with an old due frame; Free ignores them.
    for (int32_t i = 0; i < m_iUsedEnd; ++i)
        if (m_pInsts[i].m_iDueFrameNumber != 0) Free(m_pInsts[i]);
    m_iEarliestDue = c_iNoFrame;
    TrimUsedEnd();
}

void CMessage::RemoveMessagesBeforeLowerBound() {
    if (!m_pInsts) return;
    for (int32_t i = 0; i < m_iUsedEnd; ++i) {
        SInst& inst = m_pInsts[i];
        // Immediate messages have due frame 0, which is below any later entry frame, so they must
        // be excluded by name. The earliest due frame is not recomputed: it may now be too early,
        // which costs one extra walk but never hides a message.
        if (inst.m_iDueFrameNumber != 0 && inst.m_iDueFrameNumber < Game.EntryFrame()) Free(inst);
    }
    TrimUsedEnd();
}

int32_t CMessage::CountStoredInsts() const {
    int32_t n = 0;
    // Counts by looking at every slot, independently of the running counters and the used end.
    if (m_pInsts)
        for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) n += m_pInsts[i].m_iObjectID >= 0 ? 1 : 0;
    return n;
}

const char* CMessage::GetTypeName(int32_t type) {
    if (type < 0 || type >= eType_NumberOf) return "Unknown";
    return c_aszMessageTypeNames[type];
}

void CMessage::SInst::Process() const {
    // The handlers' return values are not used: the switch below already picks the right one by
    // type.
    if (m_eType == eType_Null) return;
    // BlockTransfer never belongs in the pool.
    if (m_eType < 0 || m_eType >= eType_BlockTransfer) {
        QvDebug.Output("Unknown message type: %d\n", m_eType);
        return;
    }
    // The control records check the slot themselves and report a bad one.
    if (m_eType >= eType_ControlsInactive && m_eType <= eType_RequestPassReleased) {
        CHumanControlMessage::Process(*this);
        return;
    }
    // The other handlers index per-slot tables by the object id of the types
    // that carry one.
    if (c_aMessageTypeInfo[m_eType].m_iObject != 0 && !IsSlotObjectID(m_iObjectID)) return;
    // A new type needs a case here as well as in its handler class; without one it ends in the
    // default branch and is dropped without a report.
    switch (m_eType) {
    case eType_BuildDate:
    case eType_SetPing:
    case eType_SetHostStatus:
    case eType_RequestHostStatus:
    case eType_SetClientStatus:
    case eType_RequestClientStatus:
    case eType_SetMatchID:
    case eType_ResetFrameSync:
    case eType_SetEnvironment: CGameMessage::Process(*this); break;
    case eType_EnterFirstHalf:
    case eType_EnterSecondHalf:
    case eType_EnterPenalties:
    case eType_RequestGameRules:
    case eType_SetGameRules: CGameRulesMessage::Process(*this); break;
    case eType_RequestTeamDetails:
    case eType_SetHomeTeamName:
    case eType_SetAwayTeamName:
    case eType_SetHomeSponsoredTeamCode:
    case eType_SetAwaySponsoredTeamCode: CTeamDetailsMessage::Process(*this); break;
    case eType_SetPlayerAsNone:
    case eType_SetPlayerAsKeeper:
    case eType_SetPlayerAsBot:
    case eType_SetPlayerAsDummy: CGamePlayerMessage::Process(*this); break;
    case eType_RequestAllPlayerDetails:
    case eType_PlayerJoined:
    case eType_PlayerParted:
    case eType_AdjustGameTracking:
    case eType_AcknowledgeAllPlayerDetails: CPlayerMessage::Process(*this); break;
    case eType_RequestSelectPlayer:
    case eType_SelectPlayerSuccessful:
    case eType_SelectPlayerFailed: CPlayerSelectionMessage::Process(*this); break;
    case eType_SetPlayerName:
    case eType_SetPlayerAvatarData:
    case eType_SetPlayerKitData: CPlayerAttribsMessage::Process(*this); break;
    case eType_SetPlayerAbilities: CPlayerAbilitiesMessage::Process(*this); break;
    case eType_ChatText:
    case eType_TeamChatText:
    case eType_SpectatorChatText_SpectatorName:
    case eType_SpectatorChatText_SpectatorText: CChatTextMessage::Process(*this); break;
    case eType_NetworkIntegrityData: NetworkIntegrity.Process(*this); break;
    case eType_RequestVoteToKickPlayer:
    case eType_SendYesVoteToKickPlayer:
    case eType_SendNoVoteToKickPlayer: CPlayerVoteMessage::Process(*this); break;
    default: break;
    }
}
