/*
 * Keeps a fixed array of message instances between the moment an event is sent and the frame on
 * which it takes effect. Send and SendImmediate check their arguments and hand over to Receive,
 * which fills a free slot; the Process methods later pick slots by due frame, give them to the
 * replay, apply them and free them. A due frame of 0 means immediate, other values name the frame
 * to apply on. Init must succeed before anything can be stored. SInst::Process is the dispatcher
 * that turns a type into a call on the game state, the rules or the controls.
 */
#include "Message/Message.h"
#include "Message/GamePlayerMessage/GamePlayerMessage.h"

#include <cstring>

#include "Control/HumanControl.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Message/MessageTypes.h"
#include "Message/Replay.h"
#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvRandom.h"

CMessage Message;

// Control messages are passed to MultiHumanControl with their eType value unchanged, so both enums
// must number them alike. The asserts pin the first two and the last of that run; a type inserted
// into just one enum breaks the build here.
static_assert((int32_t)CMessage::eType_ControlsInactive == (int32_t)CMultiHumanControl::eMessage_KeepAlive);
static_assert((int32_t)CMessage::eType_ControllerPosition == (int32_t)CMultiHumanControl::eMessage_ControllerPosition);
static_assert((int32_t)CMessage::eType_RequestPassReleased == (int32_t)CMultiHumanControl::eMessage_RequestPassReleased);

namespace {

constexpr const char* c_szFile = "Source\\Message\\Message";
constexpr int32_t c_iMaxObjectID = MakeObjectID(1, 5); // exclusive

bool IsResimulating() { return Replay.IsResimulating(); }

// The argument checks of a send; each failure is reported. A call that fails
// one is refused afterwards: an object id outside the slots must not reach a
// handler, and a size above 80 must never be copied.
bool CheckSendArguments(const char* op, int32_t objectId, int32_t type, int32_t dataSize) {
    // The checks do not stop at the first failure, so a call with several bad arguments reports
    // each of them.
    bool ok = true;
    if (!(objectId >= 0 && objectId < c_iMaxObjectID)) {
        GameAssertFailed(c_szFile, __LINE__, "iObjectID >= 0 && iObjectID < MakeObjectID(Team.eAway, Team_c_iMaxPlayers)",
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

// Sets RndSeed before calling the phase method, so random numbers drawn during the entry already
// come from the shared seed. A payload under 4 bytes leaves RndSeed as it was, and the phase is
// still entered.
void ProcessPhaseEntry(const CMessage::SInst& inst, void (CGameState::*enter)()) {
    // The seed travels with the message so every peer enters the phase with
    // the same random sequence.
    if (inst.m_iDataSize >= 4) {
        uint32_t seed = 0;
        std::memcpy(&seed, inst.m_aData, 4);
        RndSeed = seed;
    }
    (GameState.*enter)();
}

// Packs the current seed lowest byte first: 0x12345678 travels as 78 56 34 12. The object id is 0
// because a phase change belongs to no player.
void SendSeed(int32_t type) {
    uint8_t data[4];
    const uint32_t seed = RndSeed;
    for (int i = 0; i < 4; ++i) data[i] = uint8_t(seed >> (8 * i));
    Message.Send(0, type, 4, data);
}

} // namespace

// Allocates nothing; until Init has run, Receive refuses messages and the processing methods
// return at once.
CMessage::CMessage()
    : m_pInsts(nullptr), m_iMessageDelay(c_iDefaultMessageDelay), m_iMessageCount(0), m_iMessagesLate(0) {}

// Can be called again: an existing array is kept and merely emptied.
bool CMessage::Init() {
    if (!m_pInsts) m_pInsts = new (std::nothrow) SInst[Message_c_iMaxInsts];
    if (!m_pInsts) return false;
    Reset();
    return true;
}

void CMessage::Release() {
    delete[] m_pInsts;
    m_pInsts = nullptr;
}

// An object id of -1 marks a slot as free; its other fields keep their old values and mean nothing
// until Receive fills them. The message delay is left alone here.
void CMessage::Reset() {
    if (m_pInsts)
        for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) m_pInsts[i].m_iObjectID = -1;
    m_iMessageCount = 0;
    m_iMessagesLate = 0;
}

// Immediate messages still waiting survive this, unlike in Reset, and the delay returns to its
// default.
void CMessage::ResetForNewMatch() {
    RemoveTimedMessages();
    m_iMessageCount = 0;
    m_iMessagesLate = 0;
    m_iMessageDelay = c_iDefaultMessageDelay;
}

// Stamps the message with a frame in the future: with a delay of 6, a send at frame 500 is due at
// frame 506. The result of Receive is dropped, so the caller does not learn that the array was
// full.
void CMessage::Send(int32_t objectId, int32_t type, int32_t dataSize, const void* data) {
    if (!CheckSendArguments("Send", objectId, type, dataSize)) return;
    // Online, nothing timed leaves before the frame clock is synchronised; the
    // game peer that would send it does not exist yet, so neither does the
    // online path.
    if (GameMode == eGameMode_OnlineMatch && !Game.IsClockSynced()) return;
    // During playback and re-simulation the recording supplies the messages. A new send from the
    // simulated code would apply the same event a second time.
    if (GameMode == eGameMode_ReplayPlayback || IsResimulating()) return;
    Receive(objectId, FrameNumber + m_iMessageDelay, type, dataSize, data);
}

// Stores the message with due frame 0, so it waits for the next ProcessImmediateMessages and needs
// no synchronised clock.
void CMessage::SendImmediate(int32_t objectId, int32_t type, int32_t dataSize, const void* data) {
    if (!CheckSendArguments("SendImmediate", objectId, type, dataSize)) return;
    if (GameMode == eGameMode_ReplayPlayback || IsResimulating()) return;
    Receive(objectId, 0, type, dataSize, data);
}

// Both sends end here. Returns true only when the message was stored; bad arguments, missing data,
// an unsynchronised clock or a full array give false.
bool CMessage::Receive(int32_t objectId, int32_t dueFrame, int32_t type, int32_t dataSize, const void* data) {
    bool ok = true;
    if (!(objectId >= 0 && objectId < c_iMaxObjectID)) {
        GameAssertFailed(c_szFile, __LINE__, "iObjectID >= 0 && iObjectID < MakeObjectID(Team.eAway, Team_c_iMaxPlayers)",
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
    if (!ok || !m_pInsts) return false;
    if (dataSize > 0 && !data) return false;
    if (GameMode == eGameMode_OnlineMatch && dueFrame != 0 && !Game.IsClockSynced()) return false;

    // Takes the lowest free slot: with 0 and 2 in use, the next message lands in 1. Messages due
    // on the same frame are therefore applied in slot order, which need not be the order of
    // arrival.
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) {
        SInst& inst = m_pInsts[i];
        if (inst.m_iObjectID >= 0) continue;
        inst.m_iObjectID = objectId;
        inst.m_iDueFrameNumber = dueFrame;
        inst.m_eType = type;
        inst.m_iDataSize = dataSize;
        // Bytes past m_iDataSize may be left over from an earlier message in this slot, so
        // handlers must go by the size.
        if (dataSize > 0) std::memcpy(inst.m_aData, data, (size_t)dataSize);
        ++m_iMessageCount;
        return true;
    }
    // Reported once per program run; Reset does not re-arm it.
    static bool s_bReported = false;
    if (!s_bReported) {
        s_bReported = true;
        QvDebug.Message("[CMessage::Receive] Maximum message instances exceeded!\n");
    }
    return false;
}

// A handler may itself send an immediate message. If that lands in a higher slot it is applied in
// this same pass, in a lower one it waits for the next call.
void CMessage::ProcessImmediateMessages() {
    if (!m_pInsts) return;
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) {
        SInst& inst = m_pInsts[i];
        if (inst.m_iObjectID < 0 || inst.m_iDueFrameNumber != 0) continue;
        Replay.RecordMessageInst(inst);
        inst.Process();
        // Freed only after Process returns. Freed earlier, a send from inside the handler could
        // take this slot and overwrite the instance being applied.
        inst.m_iObjectID = -1;
    }
}

void CMessage::ProcessDueMessages() {
    if (!m_pInsts) return;
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) {
        SInst& inst = m_pInsts[i];
        // The frame must match exactly: at frame 505 a message due at 506 stays, and one due at
        // 504 is left to ProcessLateMessages.
        if (inst.m_iObjectID < 0 || inst.m_iDueFrameNumber == 0 || inst.m_iDueFrameNumber != FrameNumber) continue;
        Replay.RecordMessageInst(inst);
        inst.Process();
        inst.m_iObjectID = -1;
    }
}

// Handles timed messages whose frame has already passed. They are not applied here but put into
// the recording, and the rollback then replays the frames with them in place.
void CMessage::ProcessLateMessages() {
    if (!m_pInsts) return;
    int32_t earliest = 2147483647;
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) {
        SInst& inst = m_pInsts[i];
        if (inst.m_iObjectID < 0 || inst.m_iDueFrameNumber == 0) continue;
        // Anything due before the entry frame is discarded: neither recorded, applied nor counted
        // as late.
        if (inst.m_iDueFrameNumber < Game.EntryFrame()) {
            inst.m_iObjectID = -1;
        } else if (inst.m_iDueFrameNumber < FrameNumber) {
            Replay.InsertMessageInstFromEnd(inst);
            if (inst.m_iDueFrameNumber < earliest) earliest = inst.m_iDueFrameNumber;
            inst.m_iObjectID = -1;
            ++m_iMessagesLate;
        }
    }
    // One rollback serves all late messages, and it must follow the loop so that each is in the
    // recording first. At frame 100, messages due at 97 and 95 cause a single rollback to 95.
    if (earliest != 2147483647) Game.RollBackAndResimulate(earliest);
}

void CMessage::RemoveTimedMessages() {
    if (!m_pInsts) return;
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i)
        if (m_pInsts[i].m_iDueFrameNumber != 0) m_pInsts[i].m_iObjectID = -1;
}

// Discards what ProcessLateMessages would discard, without starting a rollback. The test for 0
// spares immediate messages, whose due frame would otherwise count as too early.
void CMessage::RemoveMessagesBeforeLowerBound() {
    if (!m_pInsts) return;
    for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) {
        SInst& inst = m_pInsts[i];
        if (inst.m_iObjectID >= 0 && inst.m_iDueFrameNumber != 0 && inst.m_iDueFrameNumber < Game.EntryFrame())
            inst.m_iObjectID = -1;
    }
}

// Counts the slots in use now, whereas m_iMessageCount grows with every stored message and does
// not fall when one is applied.
int32_t CMessage::CountStoredInsts() const {
    int32_t n = 0;
    if (m_pInsts)
        for (int32_t i = 0; i < Message_c_iMaxInsts; ++i) n += m_pInsts[i].m_iObjectID >= 0 ? 1 : 0;
    return n;
}

const char* CMessage::GetTypeName(int32_t type) {
    if (type < 0 || type >= eType_NumberOf) return "Unknown";
    return c_aszMessageTypeNames[type];
}

// Applies the instance but does not free its slot, which is the caller's task. The object id holds
// the team above the low four bits and the player in them: 18 gives team 1, player 2.
void CMessage::SInst::Process() const {
    const int32_t team = m_iObjectID >> 4;
    const int32_t player = m_iObjectID & 0xF;
    switch (m_eType) {
    case eType_EnterFirstHalf: ProcessPhaseEntry(*this, &CGameState::EnterFirstHalf); break;
    case eType_EnterSecondHalf: ProcessPhaseEntry(*this, &CGameState::EnterSecondHalf); break;
    case eType_EnterPenalties: ProcessPhaseEntry(*this, &CGameState::EnterPenalties); break;
    case eType_SetMatchID:
        // The id is sent low byte first: bytes 0x34, 0x12 give 0x1234. Any other size is ignored.
        if (m_iDataSize == 2) Game.SetMatchID(uint32_t(m_aData[0]) | uint32_t(m_aData[1]) << 8);
        break;
    case eType_ResetFrameSync: Game.ResetClockSync(); break;
    case eType_SetGameRules:
        // Only a whole record is taken; a short one would leave the rules
        // half old, half new.
        if (m_iDataSize == CGameRules::c_iRecordSize) {
            uint8_t record[CGameRules::c_iRecordSize];
            std::memcpy(record, m_aData, sizeof(record));
            GameRules.ReadRecord(record);
            // Every peer plays with players deflecting the ball, whatever its own settings say.
            MatchSettings.m_bBallPlayerCollisionsAreEnabled = true;
        }
        break;
    case eType_ControlsInactive: break;
    case eType_ControllerPosition:
    case eType_MouseMovement:
    case eType_MouseWheelNotches:
    case eType_Action1Pressed:
    case eType_Action1Released:
    case eType_Action2Pressed:
    case eType_Action2Released:
    case eType_Action3Pressed:
    case eType_Action3Released:
    case eType_MoveToPressed:
    case eType_MoveToReleased:
    case eType_SprintPressed:
    case eType_SprintReleased:
    case eType_RequestPassPressed:
    case eType_RequestPassReleased:
        MultiHumanControl.ApplyMessage(team, player, m_eType, m_aData, m_iDataSize);
        break;
    case eType_SetPlayerAsNone:
    case eType_SetPlayerAsKeeper:
    case eType_SetPlayerAsBot:
    case eType_SetPlayerAsDummy: CGamePlayerMessage::Process(*this); break;
    default:
        // The other handlers come with their subsystems; a type outside the
        // table is only logged.
        if (m_eType <= eType_Null || m_eType >= eType_BlockTransfer) QvDebug.Output("Unknown message type: %d\n", m_eType);
        break;
    }
}

// The phase does not change at the call; it is entered when the message comes due.
void CGameRulesMessage::EnterFirstHalf() { SendSeed(CMessage::eType_EnterFirstHalf); }
void CGameRulesMessage::EnterSecondHalf() { SendSeed(CMessage::eType_EnterSecondHalf); }
void CGameRulesMessage::EnterPenalties() { SendSeed(CMessage::eType_EnterPenalties); }

// The press has no payload: the object id says whose it is, and the due frame when it counts.
void CHumanControlMessage::Action1Pressed(int32_t team, int32_t player) {
    Message.Send(MakeObjectID(team, player), CMessage::eType_Action1Pressed, 0, nullptr);
}

void CHumanControlMessage::Action1Released(int32_t team, int32_t player) {
    Message.Send(MakeObjectID(team, player), CMessage::eType_Action1Released, 0, nullptr);
}
