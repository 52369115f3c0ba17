/*
 * Carries changes of a player slot's role as messages: the setters send a type with an object ID
 * that names team and player, and Process unpacks that ID and calls the matching GamePlayer
 * operation. The setters do not touch GamePlayer themselves, so a change takes effect when its
 * message is processed. Both ends check the slot, with teams 0 to 1 and players 0 to 4.
 */
#include "Message/GamePlayerMessage/GamePlayerMessage.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Participants/GamePlayer.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\GamePlayerMessage";

// op is the public function's name and serves the assert texts, so that a report shows which
// setter got the bad slot.
void Send(const char* op, int32_t team, int32_t player, int32_t type) {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CGamePlayerMessage::%s] iTeam = %d out of range!", op, team);
    GAME_ASSERT(player >= 0 && player < 5, c_szFile, "[CGamePlayerMessage::%s] iPlayer = %d out of range!", op,
                player);
    // An id outside the slots would name another slot or none at all.
    if (team < 0 || team > 1 || player < 0 || player > 4) return;
    // There is no payload: the ID says which slot, the type what it becomes.
    Message.Send(MakeObjectID(team, player), type, 0, nullptr);
}

} // namespace

void CGamePlayerMessage::SetPlayerAsNone(int32_t team, int32_t player) {
    Send("SetPlayerAsNone", team, player, CMessage::eType_SetPlayerAsNone);
}

void CGamePlayerMessage::SetPlayerAsKeeper(int32_t team, int32_t player) {
    Send("SetPlayerAsKeeper", team, player, CMessage::eType_SetPlayerAsKeeper);
}

void CGamePlayerMessage::SetPlayerAsBot(int32_t team, int32_t player) {
    Send("SetPlayerAsBot", team, player, CMessage::eType_SetPlayerAsBot);
}

void CGamePlayerMessage::SetPlayerAsDummy(int32_t team, int32_t player) {
    Send("SetPlayerAsDummy", team, player, CMessage::eType_SetPlayerAsDummy);
}

void CGamePlayerMessage::SetPlayerAsBotOrNoneAccordingToGameRules(int32_t team, int32_t player) {
    // The choice is made on the sending side. The message already says bot or none, so Process
    // does not consult the rules again.
    if (GameRules.IB)
        Send("SetPlayerAsBotOrNoneAccordingToGameRules", team, player, CMessage::eType_SetPlayerAsBot);
    else
        Send("SetPlayerAsBotOrNoneAccordingToGameRules", team, player, CMessage::eType_SetPlayerAsNone);
}

bool CGamePlayerMessage::Process(const CMessage::SInst& inst) {
    // The low four bits are the player, the bits above them the team: 0x13 is team 1, player 3.
    const int32_t team = inst.m_iObjectID >> 4;
    const int32_t player = inst.m_iObjectID & 0xF;
    // Once a negative ID is refused, team cannot be negative either. 0x20 gives team 2 and 0x05
    // gives player 5, and both are refused.
    if (inst.m_iObjectID < 0 || team > 1 || player > 4) return false;
    switch (inst.m_eType) {
    case CMessage::eType_SetPlayerAsNone: GamePlayer.SetPlayerAsNone(team, player); return true;
    case CMessage::eType_SetPlayerAsKeeper: GamePlayer.SetPlayerAsKeeper(team, player); return true;
    case CMessage::eType_SetPlayerAsBot: GamePlayer.SetPlayerAsBot(team, player); return true;
    case CMessage::eType_SetPlayerAsDummy: GamePlayer.SetPlayerAsDummy(team, player); return true;
    default: return false;
    }
}
