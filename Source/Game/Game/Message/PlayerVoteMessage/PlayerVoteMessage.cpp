/*
 * Sends the kick request and its two answers as immediate messages, and handles them on arrival.
 * The request carries one byte naming the person to be kicked; the answers carry no data, as their
 * type alone is the vote. Process opens the vote only where the local player is on the requester's
 * team, and passes the answers to the message services.
 */
#include "Game/Game/Message/PlayerVoteMessage/PlayerVoteMessage.h"

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Message/MessageTypes.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerVoteMessage";

} // namespace

void CPlayerVoteMessage::RequestVoteToKickPlayer(int32_t team, int32_t player, uint8_t target) {
    CMessagePayload p;
    p.U8(target);
    p.SendImmediateToSlot(c_szFile, "CPlayerVoteMessage::RequestVoteToKickPlayer", team, player,
                          CMessage::eType_RequestVoteToKickPlayer);
}

void CPlayerVoteMessage::SendYesVoteToKickPlayer(int32_t team, int32_t player) {
    CMessagePayload().SendImmediateToSlot(c_szFile, "CPlayerVoteMessage::SendYesVoteToKickPlayer", team, player,
                                          CMessage::eType_SendYesVoteToKickPlayer);
}

void CPlayerVoteMessage::SendNoVoteToKickPlayer(int32_t team, int32_t player) {
    CMessagePayload().SendImmediateToSlot(c_szFile, "CPlayerVoteMessage::SendNoVoteToKickPlayer", team, player,
                                          CMessage::eType_SendNoVoteToKickPlayer);
}

bool CPlayerVoteMessage::Process(const CMessage::SInst& inst) {
    switch (inst.m_eType) {
    case CMessage::eType_RequestVoteToKickPlayer: {
        // Only the requester's team votes, and only on a real slot: the
        // target's bits would otherwise name no player.
        const int32_t target = inst.m_iDataSize == 1 ? inst.m_aData[0] : -1;
        // Playback, spectators and a bad target still return true: the message is handled, but no
        // vote opens.
        if (GameMode == eGameMode_ReplayPlayback || ParticipantServices.IsSpectating() || !IsSlotObjectID(target))
            return true;
        // The object id is the requester's slot, the payload the target's: a target of 0x12 opens
        // the vote on team 1, player 2.
        if ((inst.m_iObjectID >> 4) == LocalHumanControl.LocalTeam())
            MessageServices.OpenKickVote(target >> 4, target & 0xF);
        return true;
    }
    case CMessage::eType_SendYesVoteToKickPlayer: MessageServices.AddYesVote(); return true;
    case CMessage::eType_SendNoVoteToKickPlayer: MessageServices.AddNoVote(); return true;
    default: return false;
    }
}
