/*
 * Sends team names and sponsored-team codes as immediate messages and applies them to Team on
 * arrival. The public setters pack and send without writing to Team themselves; the write happens
 * when Process routes a received instance to TakeName or TakeCode. A request takes the same road,
 * but the host alone answers it, by sending the environment, both names, both codes and the kits
 * of both teams.
 */
#include "Game/Game/Message/TeamDetailsMessage/TeamDetailsMessage.h"

#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerAttribsMessage/PlayerAttribsMessage.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Team/Team.h"

namespace {

void SendName(int32_t type, const char16_t* name) {
    CMessagePayload p;
    p.Wide(name, Message_c_iMaxWideChars);
    p.SendImmediate(0, type);
}

// Codes travel as narrow text and names as wide text, so each must be read back with its own
// reader: ReadMessageText in TakeCode, ReadMessageWide in TakeName.
void SendCode(int32_t type, const char* code) {
    CMessagePayload p;
    p.Text(code, Message_c_iMaxTextChars);
    p.SendImmediate(0, type);
}

void TakeName(int32_t team, const CMessage::SInst& inst) {
    // Sized for the largest payload: a char16_t takes two bytes, hence half the byte limit, plus
    // one unit for a terminator.
    char16_t name[Message_c_iMaxDataBufferSize / 2 + 1];
    ReadMessageWide(inst, 0, name);
    Team.SetName(team, name);
}

// Outside a match between two registered teams every peer shows its own
// user's sponsored team.
void TakeCode(int32_t team, const CMessage::SInst& inst) {
    char code[Message_c_iMaxDataBufferSize + 1];
    ReadMessageText(inst, 0, code, (int32_t)sizeof(code));
    if (MessageServices.IsTeamGame()) {
        Team.SetSponsoredTeamCode(team, code);
    } else {
        // The received code is dropped here. A null local code becomes an empty string, so Team
        // gets no null pointer.
        const char* own = MessageServices.LocalSponsoredTeamCode();
        Team.SetSponsoredTeamCode(team, own ? own : "");
    }
}

// The host hands the asker everything of the teams it set up.
void AnswerTeamDetails() {
    // Other peers ignore the request, so one question does not draw an answer from each of them.
    if (!ParticipantServices.IsHost()) return;
    CGameMessage::SetEnvironment((uint8_t)MessageServices.Stadium(), (uint8_t)MessageServices.Weather(),
                                 (uint8_t)MessageServices.TimeOfDay());
    CTeamDetailsMessage::SetHomeTeamName(Team.Name(CTeam::eHome));
    CTeamDetailsMessage::SetAwayTeamName(Team.Name(CTeam::eAway));
    CTeamDetailsMessage::SetHomeSponsoredTeamCode(Team.SponsoredTeamCode(CTeam::eHome));
    CTeamDetailsMessage::SetAwaySponsoredTeamCode(Team.SponsoredTeamCode(CTeam::eAway));
    for (int32_t team = 0; team < CTeam::eNumberOf; ++team)
        for (int32_t kit = 0; kit < CTeam::eKitType_NumberOf; ++kit) {
            // Team must hold at least c_iNumKitItems ids for each team and kit, since the loop
            // copies that many unchecked.
            const uint16_t* data = Team.PlayerKitItemUniqueItemIDData(team, kit);
            uint16_t ids[CPlayerAttribsMessage::c_iNumKitItems];
            for (int32_t i = 0; i < CPlayerAttribsMessage::c_iNumKitItems; ++i) ids[i] = data[i];
            CPlayerAttribsMessage::SetPlayerKitData(team, kit, ids);
        }
}

} // namespace

void CTeamDetailsMessage::RequestTeamDetails() {
    // There is no payload; the type alone is the request.
    Message.SendImmediate(0, CMessage::eType_RequestTeamDetails, 0, nullptr);
}

void CTeamDetailsMessage::SetHomeTeamName(const char16_t* name) { SendName(CMessage::eType_SetHomeTeamName, name); }
void CTeamDetailsMessage::SetAwayTeamName(const char16_t* name) { SendName(CMessage::eType_SetAwayTeamName, name); }

void CTeamDetailsMessage::SetHomeSponsoredTeamCode(const char* code) {
    SendCode(CMessage::eType_SetHomeSponsoredTeamCode, code);
}

void CTeamDetailsMessage::SetAwaySponsoredTeamCode(const char* code) {
    SendCode(CMessage::eType_SetAwaySponsoredTeamCode, code);
}

// True means the type belongs here, even when nothing was done, as when a peer that is not the
// host gets a request.
bool CTeamDetailsMessage::Process(const CMessage::SInst& inst) {
    switch (inst.m_eType) {
    case CMessage::eType_RequestTeamDetails: AnswerTeamDetails(); return true;
    case CMessage::eType_SetHomeTeamName: TakeName(CTeam::eHome, inst); return true;
    case CMessage::eType_SetAwayTeamName: TakeName(CTeam::eAway, inst); return true;
    case CMessage::eType_SetHomeSponsoredTeamCode: TakeCode(CTeam::eHome, inst); return true;
    case CMessage::eType_SetAwaySponsoredTeamCode: TakeCode(CTeam::eAway, inst); return true;
    default: return false;
    }
}
