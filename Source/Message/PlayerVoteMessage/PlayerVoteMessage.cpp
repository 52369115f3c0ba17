#include "Message/PlayerVoteMessage/PlayerVoteMessage.h"

#include "Message/MessagePayload.h"
#include "Message/MessageServices.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerVoteMessage";

void SendVote(const char* sender, int32_t team, int32_t player, int32_t type, const CMessagePayload& p) {
    if (!CheckMessageSlot(c_szFile, sender, team, player)) return;
    p.SendImmediate(MakeObjectID(team, player), type);
}

} // namespace

void CPlayerVoteMessage::RequestVoteToKickPlayer(int32_t team, int32_t player, uint8_t target) {
    CMessagePayload p;
    p.U8(target);
    SendVote("CPlayerVoteMessage::RequestVoteToKickPlayer", team, player, CMessage::eType_RequestVoteToKickPlayer, p);
}

void CPlayerVoteMessage::SendYesVoteToKickPlayer(int32_t team, int32_t player) {
    SendVote("CPlayerVoteMessage::SendYesVoteToKickPlayer", team, player, CMessage::eType_SendYesVoteToKickPlayer,
             CMessagePayload());
}

void CPlayerVoteMessage::SendNoVoteToKickPlayer(int32_t team, int32_t player) {
    SendVote("CPlayerVoteMessage::SendNoVoteToKickPlayer", team, player, CMessage::eType_SendNoVoteToKickPlayer,
             CMessagePayload());
}

bool CPlayerVoteMessage::Process(const CMessage::SInst& inst) {
    switch (inst.m_eType) {
    case CMessage::eType_SendYesVoteToKickPlayer: MessageServices.AddYesVote(); return true;
    case CMessage::eType_SendNoVoteToKickPlayer: MessageServices.AddNoVote(); return true;
    default: return false;
    }
}
