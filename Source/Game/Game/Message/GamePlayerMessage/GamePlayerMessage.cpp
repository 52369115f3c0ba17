/*
 * Asks for a slot to be filled with a kind, and fills it through GamePlayer when the message is
 * applied. The senders change nothing themselves, so even the sending peer sees the new kind only
 * once Process has run.
 */
#include "Game/Game/Message/GamePlayerMessage/GamePlayerMessage.h"

#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "MatchCore/MatchState/GameState.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\GamePlayerMessage";

// The payload stays empty: the type names the kind and the object id names the slot.
void Send(const char* sender, int32_t team, int32_t player, int32_t type) {
    CMessagePayload().SendToSlot(c_szFile, sender, team, player, type);
}

} // namespace

void CGamePlayerMessage::SetPlayerAsNone(int32_t team, int32_t player) {
    Send("CGamePlayerMessage::SetPlayerAsNone", team, player, CMessage::eType_SetPlayerAsNone);
}

void CGamePlayerMessage::SetPlayerAsKeeper(int32_t team, int32_t player) {
    Send("CGamePlayerMessage::SetPlayerAsKeeper", team, player, CMessage::eType_SetPlayerAsKeeper);
}

void CGamePlayerMessage::SetPlayerAsBot(int32_t team, int32_t player) {
    Send("CGamePlayerMessage::SetPlayerAsBot", team, player, CMessage::eType_SetPlayerAsBot);
}

void CGamePlayerMessage::SetPlayerAsDummy(int32_t team, int32_t player) {
    Send("CGamePlayerMessage::SetPlayerAsDummy", team, player, CMessage::eType_SetPlayerAsDummy);
}

void CGamePlayerMessage::SetPlayerAsBotOrNoneAccordingToGameRules(int32_t team, int32_t player) {
    // The sender decides and the decision travels as the type, so receivers fill the slot alike
    // without consulting their own rules.
    Send("CGamePlayerMessage::SetPlayerAsBotOrNoneAccordingToGameRules", team, player,
         GameRules.IB ? CMessage::eType_SetPlayerAsBot : CMessage::eType_SetPlayerAsNone);
}

bool CGamePlayerMessage::Process(const CMessage::SInst& inst) {
    const int32_t team = inst.m_iObjectID >> 4;
    const int32_t player = inst.m_iObjectID & 0xF;
    // Object id 20 (0x14) is team 1, player 4, and passes; 21 gives player 5 and is refused. The
    // sign needs its own test: -16 would unpack to team -1, player 0, and pass the other two.
    if (inst.m_iObjectID < 0 || team > 1 || player > 4) return false;
    switch (inst.m_eType) {
    case CMessage::eType_SetPlayerAsNone: GamePlayer.SetPlayerAsNone(team, player); return true;
    case CMessage::eType_SetPlayerAsKeeper: GamePlayer.SetPlayerAsKeeper(team, player); return true;
    case CMessage::eType_SetPlayerAsBot: GamePlayer.SetPlayerAsBot(team, player); return true;
    case CMessage::eType_SetPlayerAsDummy: GamePlayer.SetPlayerAsDummy(team, player); return true;
    default: return false;
    }
}
