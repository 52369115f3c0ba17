/*
 * Sends kick votes as immediate messages and passes incoming yes and no votes to the message
 * services, which receive one call per message. The voting slot travels in the object id.
 */
#include "Message/PlayerVoteMessage/PlayerVoteMessage.h"

#include "Message/MessagePayload.h"
#include "Message/MessageServices.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerVoteMessage";

} // namespace

// The slot is the one asking; the player to be kicked is the single payload byte.
void CPlayerVoteMessage::RequestVoteToKickPlayer(int32_t team, int32_t player, uint8_t target) {
    CMessagePayload p;
    p.U8(target);
    p.SendImmediateToSlot(c_szFile, "CPlayerVoteMessage::RequestVoteToKickPlayer", team, player, CMessage::eType_RequestVoteToKickPlayer);
}

void CPlayerVoteMessage::SendYesVoteToKickPlayer(int32_t team, int32_t player) {
    CMessagePayload().SendImmediateToSlot(c_szFile, "CPlayerVoteMessage::SendYesVoteToKickPlayer", team, player, CMessage::eType_SendYesVoteToKickPlayer);
}

void CPlayerVoteMessage::SendNoVoteToKickPlayer(int32_t team, int32_t player) {
    CMessagePayload().SendImmediateToSlot(c_szFile, "CPlayerVoteMessage::SendNoVoteToKickPlayer", team, player, CMessage::eType_SendNoVoteToKickPlayer);
}

// A vote request is not handled here and returns false, as does any other type.
bool CPlayerVoteMessage::Process(const CMessage::SInst& inst) {
    switch (inst.m_eType) {
    case CMessage::eType_SendYesVoteToKickPlayer: MessageServices.AddYesVote(); return true;
    case CMessage::eType_SendNoVoteToKickPlayer: MessageServices.AddNoVote(); return true;
    default: return false;
    }
}
