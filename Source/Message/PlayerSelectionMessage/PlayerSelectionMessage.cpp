/*
 * Packs the requests and answers of choosing a player slot. A request names the slot in the object
 * id and the asking user in the payload; success repeats the slot, while failure carries just the
 * user's id. Of these types, Process here handles only the failure.
 */
#include "Message/PlayerSelectionMessage/PlayerSelectionMessage.h"

#include "MatchCore/MatchState/GameMode.h"
#include "Message/MessagePayload.h"
#include "Message/MessageServices.h"
#include "Message/PlayerMessage/PlayerMessage.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerSelectionMessage";

} // namespace

void CPlayerSelectionMessage::SetAsHumanControlled(int32_t team, int32_t player) {
    CMessagePayload().SendToSlot(c_szFile, "CPlayerSelectionMessage::SetAsHumanControlled", team, player,
                                 CMessage::eType_SetAsHumanControlled);
}

void CPlayerSelectionMessage::RequestSelectPlayer(int32_t team, int32_t player, int32_t playerId) {
    CMessagePayload p;
    p.I32(playerId);
    p.SendImmediateToSlot(c_szFile, "CPlayerSelectionMessage::RequestSelectPlayer", team, player,
                          CMessage::eType_RequestSelectPlayer);
}

void CPlayerSelectionMessage::SelectPlayerSuccessful(int32_t team, int32_t player, int32_t allocation,
                                                     int32_t playerId) {
    // The write order is the layout on receipt: allocation at byte 0, player id at byte 4, 8 bytes
    // together, as the type table demands.
    CMessagePayload p;
    p.I32(allocation);
    p.I32(playerId);
    p.SendImmediateToSlot(c_szFile, "CPlayerSelectionMessage::SelectPlayerSuccessful", team, player,
                          CMessage::eType_SelectPlayerSuccessful);
}

void CPlayerSelectionMessage::SelectPlayerFailed(int32_t playerId) {
    CMessagePayload::SendPlayerId(CMessage::eType_SelectPlayerFailed, playerId);
}

bool CPlayerSelectionMessage::Process(const CMessage::SInst& inst) {
    if (inst.m_eType != CMessage::eType_SelectPlayerFailed) return false;
    // Only the user whose request failed hears the sound, and a replay stays silent. The message
    // counts as handled either way.
    if (GameMode != eGameMode_ReplayPlayback && IsLocalUserPlayerId(ReadMessageI32(inst, 0)))
        MessageServices.PlayFailSound();
    return true;
}
