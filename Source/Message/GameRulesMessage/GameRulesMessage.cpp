/*
 * Sends match phase changes and the game rules as messages and applies them on receipt. A phase
 * message carries the sender's random seed, which Process installs before it enters the phase, so
 * that both sides go on from the same seed. Rules travel as one fixed-size record that replaces
 * GameRules and then updates the settings that depend on it.
 */
#include "Message/GameRulesMessage/GameRulesMessage.h"

#include "AI/Difficulty/GoalkeeperLevels.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/MatchState/MatchSettings.h"
#include "Message/MessagePayload.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

void SendSeed(int32_t type) {
    CMessagePayload p;
    p.U32(RndSeed);
    p.Send(0, type);
}

void ProcessPhaseEntry(const CMessage::SInst& inst, void (CGameState::*enter)()) {
    // The seed is set first, so random draws made while entering the phase already use it. With
    // fewer than 4 bytes of payload the current seed stays and the phase is entered all the same.
    if (inst.m_iDataSize >= 4) RndSeed = ReadMessageU32(inst, 0);
    (GameState.*enter)();
}

} // namespace

void CGameRulesMessage::EnterFirstHalf() { SendSeed(CMessage::eType_EnterFirstHalf); }
void CGameRulesMessage::EnterSecondHalf() { SendSeed(CMessage::eType_EnterSecondHalf); }
void CGameRulesMessage::EnterPenalties() { SendSeed(CMessage::eType_EnterPenalties); }
void CGameRulesMessage::RequestGameRules() { Message.SendImmediate(0, CMessage::eType_RequestGameRules, 0, nullptr); }

void CGameRulesMessage::SetGameRules(const CGameRules& rules) {
    uint8_t record[CGameRules::c_iRecordSize];
    rules.WriteRecord(record);
    Message.SendImmediate(0, CMessage::eType_SetGameRules, CGameRules::c_iRecordSize, record);
}

// RequestGameRules has no case here, so it gets false like an unknown type.
bool CGameRulesMessage::Process(const CMessage::SInst& inst) {
    switch (inst.m_eType) {
    case CMessage::eType_EnterFirstHalf: ProcessPhaseEntry(inst, &CGameState::EnterFirstHalf); return true;
    case CMessage::eType_EnterSecondHalf: ProcessPhaseEntry(inst, &CGameState::EnterSecondHalf); return true;
    case CMessage::eType_EnterPenalties: ProcessPhaseEntry(inst, &CGameState::EnterPenalties); return true;
    case CMessage::eType_SetGameRules:
        // Only a whole record is taken; a short one would leave the rules
        // half old, half new.
        if (inst.m_iDataSize == CGameRules::c_iRecordSize) {
            uint8_t record[CGameRules::c_iRecordSize];
            // The size test above keeps this copy within record, which has exactly that many
            // bytes.
            for (int32_t i = 0; i < CGameRules::c_iRecordSize; ++i) record[i] = inst.m_aData[i];
            GameRules.ReadRecord(record);
            // Must follow ReadRecord, because the level comes from the rules just taken over.
            GoalkeeperLevels.SetLevel(GameRules.KDT);
            // Every peer plays with players deflecting the ball, whatever its own settings say.
            MatchSettings.m_bBallPlayerCollisionsAreEnabled = true;
        }
        // A record of the wrong size is also answered with true: the message counts as handled,
        // but nothing changes.
        return true;
    default: return false;
    }
}
