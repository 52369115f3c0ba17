/*
 * Starts the periods of the match and hands the host's rules to the other peers. A period entry is
 * a timed message with a random seed, which each peer takes over before it enters the period.
 * Rules travel by request and answer: the host replies to RequestGameRules with several immediate
 * messages, the rules record last. A receiver takes the record and then overrides some of its
 * values for online play.
 */
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "Game/Game/Game.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/LocalUserSpectating.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "Team/FormationTypes.h"

namespace {

// The seed is read when the message is sent, not when it is due. Draws made by the sender in
// between do not matter, because it takes this value back when it applies its own message.
void SendSeed(int32_t type) {
    CMessagePayload p;
    p.U32(RndSeed);
    p.Send(0, type);
}

void ProcessPhaseEntry(const CMessage::SInst& inst, void (CGameState::*enter)()) {
    // The seed must be in place before the entry, so that random draws made while entering already
    // come from the shared sequence. With a payload under four bytes the period is still entered,
    // on this peer's own seed.
    if (inst.m_iDataSize >= 4) RndSeed = ReadMessageU32(inst, 0);
    (GameState.*enter)();
    MessageServices.AcquireMouseExclusively();
}

void ProcessEnterFirstHalf(const CMessage::SInst& inst) {
    // Playback skips the report and the switch of view, but enters the half like a live match.
    if (GameMode != eGameMode_ReplayPlayback) {
        // A second entry restarts the match from a kick-off: worth knowing
        // about, but every peer still applies it alike.
        if (GameState.State != eGameState_PreGame && !Replay.IsResimulating())
            ParticipantServices.ReportEvent(
                "Play", "RandomRestartIssue - processing EnterFirstHalf message when not in pregame!",
                (int32_t)ParticipantServices.GameId());
        MessageServices.EnterMatchView();
    }
    ProcessPhaseEntry(inst, &CGameState::EnterFirstHalf);
    // Done for the first half only; the other two periods go straight to ProcessPhaseEntry.
    SetLocalUserEnteredMatch(true);
    MessageServices.SetLocalUserEnteredMatch();
}

void ProcessRequestGameRules() {
    // With the host alone answering, a request that reaches several peers brings one set of
    // answers.
    if (!ParticipantServices.IsHost()) return;
    CGameMessage::BuildDate();
    CGameMessage::SetHostStatus((uint8_t)g_iHostStatus);
    CGameMessage::SetMatchID((uint16_t)Game.MatchID());
    CGameRulesMessage::SetGameRules(GameRules);
}

void ProcessSetGameRules(const CMessage::SInst& inst) {
    // Only a whole record is taken; a short one would leave the rules half
    // old, half new.
    if (inst.m_iDataSize != CGameRules::c_iRecordSize) return;
    uint8_t record[CGameRules::c_iRecordSize];
    for (int32_t i = 0; i < CGameRules::c_iRecordSize; ++i) record[i] = inst.m_aData[i];
    // A refused record ends the handling here: the overrides, the goalkeeper level, the formations
    // and the note of arrival are all skipped.
    if (!GameRules.ReadRecord(record)) {
        QvDebug.Output("[CGameRulesMessage] SetGameRules refused: match length or game speed out of range\n");
        return;
    }
    // Whatever the host chose, every online match gives every restart, plays
    // at 0.9 speed, has no extra time and no OSRE.
    GameRules.RST = 1;
    GameRules.GS = 0.9f;
    GameRules.AET = 0;
    GameRules.OSRE = 0;
    // Uses a value from the record just read, so it can only follow a successful ReadRecord.
    GoalkeeperLevels.SetLevel(GameRules.KDT);
    FormationTypes.ResetFormationTypes();
    // Every peer plays with players deflecting the ball, whatever its own settings say.
    MatchSettings.m_bBallPlayerCollisionsAreEnabled = true;
    MessageServices.EnablePlayerNames();
    // The note is optional, hence the test. It comes last so that whoever is told finds the rules,
    // the goalkeeper level and the formations already in place.
    if (MessageServices.NoteGameRulesArrived.IsFilled()) MessageServices.NoteGameRulesArrived();
}

} // namespace

void CGameRulesMessage::EnterFirstHalf() { SendSeed(CMessage::eType_EnterFirstHalf); }
void CGameRulesMessage::EnterSecondHalf() { SendSeed(CMessage::eType_EnterSecondHalf); }
void CGameRulesMessage::EnterPenalties() { SendSeed(CMessage::eType_EnterPenalties); }
void CGameRulesMessage::HostEntersFirstHalf() {
    // The status changes on this peer at once, the period only when the timed entry falls due. For
    // those frames g_iHostStatus is ahead of GameState.
    CGameMessage::SetHostStatus(eHostStatus_IsInFirstHalf);
    EnterFirstHalf();
}

void CGameRulesMessage::HostEntersSecondHalf() {
    CGameMessage::SetHostStatus(eHostStatus_IsInSecondHalf);
    EnterSecondHalf();
}

void CGameRulesMessage::HostEntersPenalties() {
    CGameMessage::SetHostStatus(eHostStatus_IsInPenalties);
    EnterPenalties();
}

// An immediate message leaves even while the frame clock is not synchronised; online, a timed one
// would be dropped by CMessage::Send until then.
void CGameRulesMessage::RequestGameRules() { Message.SendImmediate(0, CMessage::eType_RequestGameRules, 0, nullptr); }

void CGameRulesMessage::SetGameRules(const CGameRules& rules) {
    uint8_t record[CGameRules::c_iRecordSize];
    rules.WriteRecord(record);
    // The whole record fits one message, 36 of at most 80 bytes, so the receiver never has to put
    // parts together.
    Message.SendImmediate(0, CMessage::eType_SetGameRules, CGameRules::c_iRecordSize, record);
}

bool CGameRulesMessage::Process(const CMessage::SInst& inst) {
    switch (inst.m_eType) {
    case CMessage::eType_EnterFirstHalf: ProcessEnterFirstHalf(inst); return true;
    // The member pointer is the only difference between these two entries; seed, order and mouse
    // handling are shared.
    case CMessage::eType_EnterSecondHalf: ProcessPhaseEntry(inst, &CGameState::EnterSecondHalf); return true;
    case CMessage::eType_EnterPenalties: ProcessPhaseEntry(inst, &CGameState::EnterPenalties); return true;
    case CMessage::eType_RequestGameRules: ProcessRequestGameRules(); return true;
    case CMessage::eType_SetGameRules: ProcessSetGameRules(inst); return true;
    default: return false;
    }
}
