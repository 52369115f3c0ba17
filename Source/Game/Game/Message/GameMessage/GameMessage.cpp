/*
 * Sends the session messages and applies them when they arrive. SetHostStatus and SetClientStatus
 * change this peer's own tables first and then send, and they also serve as the answers to the two
 * status requests. Process checks the payload size before it reads; a payload of the wrong size is
 * dropped, yet true is returned because the type was recognised.
 */
#include "Game/Game/Message/GameMessage/GameMessage.h"

#include <cstring>
#include <string>

#include "Game/Game/Game.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/Ping/Ping.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/Participants/ParticipantServices.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\GameMessage";

// These types say everything by their type, so they go out under object id 0 with no payload.
void SendEmpty(int32_t type) { Message.SendImmediate(0, type, 0, nullptr); }

} // namespace

void CGameMessage::BuildDate() {
    CMessagePayload p;
    p.Text(MessageServices.BuildDate(), Message_c_iMaxTextChars);
    p.SendImmediate(0, CMessage::eType_BuildDate);
}

void CGameMessage::SetPing(int32_t team, int32_t player, uint16_t pingMs) {
    CMessagePayload p;
    p.U16(pingMs);
    p.SendImmediateToSlot(c_szFile, "CGameMessage::SetPing", team, player, CMessage::eType_SetPing);
}

void CGameMessage::SetHostStatus(uint8_t status) {
    // Stored before the send, so this peer has the new status at once, even where CMessage drops
    // the message, as it does during replay playback and re-simulation.
    g_iHostStatus = status;
    // Re-simulation runs past frames again, and the report would be repeated with them.
    if (!Replay.IsResimulating()) {
        const std::string text = std::string("SetHostStatus ") + GetHostStatusName(status);
        MessageServices.ReportEvent("GamePeer", text.c_str());
    }
    CMessagePayload p;
    p.U8(status);
    p.SendImmediate(0, CMessage::eType_SetHostStatus);
}

void CGameMessage::RequestHostStatus() { SendEmpty(CMessage::eType_RequestHostStatus); }

void CGameMessage::SetClientStatus(int32_t playerId, uint8_t state) {
    ClientStatus.SetStateByPlayerID(playerId, state);
    CMessagePayload p;
    p.I32(playerId);
    p.U8(state);
    // Fills the payload to 4 + 1 + 3 = 8 bytes, the exact size the handler insists on.
    p.Zeros(3);
    p.SendImmediate(0, CMessage::eType_SetClientStatus);
}

void CGameMessage::RequestClientStatus() { SendEmpty(CMessage::eType_RequestClientStatus); }

void CGameMessage::SetMatchID(uint16_t matchId) {
    CMessagePayload p;
    p.U16(matchId);
    p.SendImmediate(0, CMessage::eType_SetMatchID);
}

void CGameMessage::ResetFrameSync() { SendEmpty(CMessage::eType_ResetFrameSync); }

void CGameMessage::SetEnvironment(uint8_t stadium, uint8_t weather, uint8_t timeOfDay) {
    CMessagePayload p;
    p.U8(stadium);
    p.U8(weather);
    p.U8(timeOfDay);
    p.SendImmediate(0, CMessage::eType_SetEnvironment);
}

bool CGameMessage::Process(const CMessage::SInst& inst) {
    switch (inst.m_eType) {
    case CMessage::eType_BuildDate: {
        // One byte more than the largest payload, which leaves room for a terminator.
        char received[Message_c_iMaxDataBufferSize + 1];
        ReadMessageText(inst, 0, received, (int32_t)sizeof(received));
        const char* own = MessageServices.BuildDate();
        // A null build date of this program is compared as an empty text, because strcmp must not
        // get a null pointer. The result stands until the next build date arrives.
        s_bBuildDateEqual = std::strcmp(received, own ? own : "") == 0;
        return true;
    }
    case CMessage::eType_SetMatchID:
        if (inst.m_iDataSize == 2) Game.SetMatchID(ReadMessageU16(inst, 0));
        return true;
    case CMessage::eType_SetPing:
        // The cast reads the two bytes as a signed value: 32767, the mark of the host, stays as it
        // is, while 65535 would become -1.
        if (inst.m_iDataSize == 2)
            Ping.SetPing(inst.m_iObjectID >> 4, inst.m_iObjectID & 15, (int16_t)ReadMessageU16(inst, 0));
        return true;
    case CMessage::eType_SetHostStatus:
        if (inst.m_iDataSize == 1) g_iHostStatus = inst.m_aData[0];
        return true;
    case CMessage::eType_RequestHostStatus:
        // Only the host answers. Going through SetHostStatus stores the same value again and sends
        // it to the peers, and the answer is reported like any change of status.
        if (ParticipantServices.IsHost()) SetHostStatus((uint8_t)g_iHostStatus);
        return true;
    case CMessage::eType_SetClientStatus: {
        // Bytes 0 to 3 hold the player ID, byte 4 the state, bytes 5 to 7 the filling.
        if (inst.m_iDataSize != 8) return true;
        // Only the states of the table: anything else would be shown and
        // counted as a state nobody sent.
        const int32_t state = inst.m_aData[4];
        if (CClientStatus::IsValidState(state)) ClientStatus.SetStateByPlayerID(ReadMessageI32(inst, 0), state);
        return true;
    }
    case CMessage::eType_RequestClientStatus: {
        const SLocalUser* user = ParticipantServices.LocalUser();
        // A spectator, or a peer without a local user, has no client state to tell and stays
        // silent.
        if (!user || ParticipantServices.IsSpectating()) return true;
        // A user without an entry is answered for with state 0, which SetStateByPlayerID then
        // ignores instead of storing.
        SetClientStatus(user->iUserId, (uint8_t)ClientStatus.GetStateForPlayer(user->iUserId));
        return true;
    }
    case CMessage::eType_ResetFrameSync:
        // A peer in step with the host keeps its clock: only one still
        // synchronising starts again.
        if (!Game.IsClockSynced()) {
            MessageServices.ResetFrameSyncFlags();
            Game.ResetClockSync();
        }
        return true;
    case CMessage::eType_SetEnvironment: {
        // Longer payloads are accepted here, unlike in the handlers that want an exact size; the
        // extra bytes are not read.
        if (inst.m_iDataSize < 3) return true;
        // A choice outside its table keeps the one there is.
        const int32_t stadium = inst.m_aData[0], weather = inst.m_aData[1], timeOfDay = inst.m_aData[2];
        // Each value is judged by itself. The bytes 2, 7, 1 set stadium 2 and time of day 1 but
        // leave the weather alone, since 7 is not below 5.
        if (stadium < c_iNumStadiums) MessageServices.SetStadium(stadium);
        if (weather < c_iNumWeathers) MessageServices.SetWeather(weather);
        if (timeOfDay < c_iNumTimesOfDay) MessageServices.SetTimeOfDay(timeOfDay);
        return true;
    }
    default: return false;
    }
}
