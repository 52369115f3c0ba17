/*
 * Sends the messages about players arriving, leaving and being tracked, and applies those that
 * come back through Process. Slot events carry team and player in the object id, while messages
 * addressed to a person carry the player id as payload. Process compares that id with the local
 * user to decide whether a reply concerns this machine.
 */
#include "Message/PlayerMessage/PlayerMessage.h"

#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Game/GamePlayLogServices.h"
#include "Game/Participants/GameTracking.h"
#include "Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Message/MessagePayload.h"
#include "Message/MessageServices.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerMessage";

} // namespace

// A negative user id never matches, so a user without an id is not mistaken for a message carrying
// -1.
bool IsLocalUserPlayerId(int32_t playerId) {
    const SLocalUser* user = ParticipantServices.LocalUser();
    return user && user->iUserId >= 0 && user->iUserId == playerId;
}

void CPlayerMessage::RequestAllPlayerDetails(int32_t playerId) {
    CMessagePayload::SendPlayerId(CMessage::eType_RequestAllPlayerDetails, playerId);
}

// Checks the slot itself because the watch service is told before the send. The frame it receives
// is that of the call, not the later due frame.
void CPlayerMessage::PlayerJoined(int32_t team, int32_t player) {
    if (!CheckMessageSlot(c_szFile, "CPlayerMessage::PlayerJoined", team, player)) return;
    MessageServices.WatchPlayerJoined(FrameNumber, team, player);
    Message.Send(MakeObjectID(team, player), CMessage::eType_PlayerJoined, 0, nullptr);
}

void CPlayerMessage::PlayerParted(int32_t team, int32_t player) {
    CMessagePayload().SendToSlot(c_szFile, "CPlayerMessage::PlayerParted", team, player, CMessage::eType_PlayerParted);
}

void CPlayerMessage::AdjustGameTracking(int32_t team, int32_t player, int32_t playerId) {
    CMessagePayload p;
    p.I32(playerId);
    p.SendToSlot(c_szFile, "CPlayerMessage::AdjustGameTracking", team, player, CMessage::eType_AdjustGameTracking);
}

void CPlayerMessage::AcknowledgeAllPlayerDetails(int32_t playerId) {
    CMessagePayload::SendPlayerId(CMessage::eType_AcknowledgeAllPlayerDetails, playerId);
}

// True means the type belongs to this class, even when the game mode made it do nothing; false
// leaves it to another handler.
bool CPlayerMessage::Process(const CMessage::SInst& inst) {
    const int32_t team = inst.m_iObjectID >> 4, player = inst.m_iObjectID & 0xF;
    switch (inst.m_eType) {
    // The slot's own changes come with the match's session; the play log
    // takes the arrival and the departure now.
    case CMessage::eType_PlayerJoined:
        GamePlayLogServices.AddEvent(team == 0 ? eGamePlayLog_Team0PlayerPresent : eGamePlayLog_Team1PlayerPresent,
                                     team, player, 0);
        return true;
    case CMessage::eType_PlayerParted:
        // A parting keeper's slot held by a human gives the human his own slot
        // back first.
        PlayerSwitch.OnPlayerParted(team, player);
        GamePlayLogServices.AddEvent(team == 0 ? eGamePlayLog_Team0PlayerLeaves : eGamePlayLog_Team1PlayerLeaves, team,
                                     player, 0);
        return true;
    case CMessage::eType_AdjustGameTracking:
        // Spectators keep no tracking, and offline nobody is away.
        if (GameMode == eGameMode_OnlineMatch && !ParticipantServices.IsSpectating())
            GameTracking.RemoveAwayFrames(inst.m_iObjectID >> 4, ReadMessageI32(inst, 0));
        return true;
    case CMessage::eType_AcknowledgeAllPlayerDetails:
        // Each peer may see this acknowledgement, but only the addressed user notes it. In
        // playback it is ignored, since a recorded reply answers no request made now.
        if (GameMode != eGameMode_ReplayPlayback && IsLocalUserPlayerId(ReadMessageI32(inst, 0)))
            MessageServices.NoteAllPlayerDetailsArrived();
        return true;
    default: return false;
    }
}
