/*
 * Carries a claim on a slot through three steps: an asker sends a request, the host answers with a
 * grant or a refusal, and the named grantee takes the slot and publishes his details. All three
 * messages arrive in Process, which acts only on the machine each one concerns. The host keeps a
 * running allocation counter and a table of pending grants, and a slot is free only when neither
 * its applied allocation number nor that table claims it. OnDetailsApplied ends the pending state.
 */
#include "Game/Game/Message/PlayerSelectionMessage/PlayerSelectionMessage.h"

#include <cstdio>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/GamePlayerMessage/GamePlayerMessage.h"
#include "Game/Game/Message/MessagePayload.h"
#include "Game/Game/Message/MessageServices.h"
#include "Game/Game/Message/PlayerAbilitiesMessage/PlayerAbilitiesMessage.h"
#include "Game/Game/Message/PlayerAttribsMessage/PlayerAttribsMessage.h"
#include "Game/Game/Message/PlayerMessage/PlayerMessage.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"

namespace {

constexpr const char* c_szFile = "Source\\Message\\PlayerSelectionMessage";
constexpr int32_t c_iClientStateHasSelectedShirt = 5;

// The number the next grant will carry. It rises only in GrantSlot, so a refusal uses none up.
int32_t s_iAllocationCounter = 0;

// The host's grants whose details have not been applied yet. The slot's
// allocation number is part of the state every peer compares, so it changes
// only when the grantee's SetPlayerDetails applies at its due frame on every
// peer alike; until then the grant here keeps further askers off the slot.
// A grant whose details never come (the grantee left) lapses.
constexpr int32_t c_iGrantLapseFrames = 500;
// The frame and player id mean something only while bPending is set: OnDetailsApplied clears the
// flag alone and leaves them stale.
struct SPendingGrant {
    bool bPending = false;
    int32_t iFrame = 0;
    int32_t iPlayerId = -1;
};
SPendingGrant s_aPendingGrants[2][5];

// Grants lapse on being asked about, with no timer. One made at frame 1000 still holds at 1500 and
// is dropped at 1501. A frame counter below the grant's frame drops it too, since its age would be
// negative. The indexes are not checked here, so callers check them first.
bool IsGrantPending(int32_t team, int32_t player) {
    SPendingGrant& g = s_aPendingGrants[team][player];
    if (g.bPending && (FrameNumber < g.iFrame || FrameNumber - g.iFrame > c_iGrantLapseFrames)) g.bPending = false;
    return g.bPending;
}

// The host: a free slot (no allocation, no grant on its way) goes to the asker.
void GrantOrRefuse(int32_t team, int32_t player, int32_t asker) {
    if (!CPlayerSelectionMessage::GrantSlot(team, player, asker)) CPlayerSelectionMessage::SelectPlayerFailed(asker);
}

// The local user takes the granted slot and tells every peer who he is.
void TakeGrantedSlot(int32_t team, int32_t player, int32_t allocation, const SLocalUser& user) {
    // Read before SetLocalPlayer overwrites them, since the slot being left has to be named in the
    // next message.
    const int32_t oldTeam = LocalHumanControl.LocalTeam(), oldPlayer = LocalHumanControl.LocalPlayer();
    // A negative team or player means he held no slot, so there is none to hand back.
    if (oldTeam >= 0 && oldPlayer >= 0)
        CGamePlayerMessage::SetPlayerAsBotOrNoneAccordingToGameRules(oldTeam, oldPlayer);
    LocalHumanControl.SetLocalPlayer(team, player);
    CPlayerSelectionMessage::SetAsHumanControlled(team, player);
    bool powerUps[CPlayerAttribsMessage::c_iNumPowerUpFlags];
    user.PowerUps(powerUps);
    // The allocation number from the host's grant goes back out with the details, so every peer
    // receives the same one.
    CPlayerAttribsMessage::SetPlayerDetails(team, player, allocation, user.iUserId, user.szName,
                                            (uint8_t)ePlayerIncarnation_Human, powerUps);
    CPlayerAttribsMessage::SetPlayerAvatarData(team, player, user.auAvatarItemIds);
    CPlayerAbilities::Values abilities;
    GetLocalPlayerAbilityValues(abilities);
    CPlayerAbilitiesMessage::SetPlayerAbilities(team, player, abilities);
    // Before the match the choice is reported as a client status; in any other state it is
    // announced as a join.
    if (GameState.State == eGameState_PreGame)
        CGameMessage::SetClientStatus(user.iUserId, c_iClientStateHasSelectedShirt);
    else
        CPlayerMessage::PlayerJoined(team, player);
    if (MessageServices.HasLogInSession()) MessageServices.SendJoinGroup(team == 1);
}

} // namespace

void CPlayerSelectionMessage::SetAsHumanControlled(int32_t team, int32_t player) {
    CMessagePayload().SendToSlot(c_szFile, "CPlayerSelectionMessage::SetAsHumanControlled", team, player,
                                 CMessage::eType_SetAsHumanControlled);
}

void CPlayerSelectionMessage::RequestSelectPlayer(int32_t team, int32_t player, int32_t playerId) {
    CMessagePayload p;
    // The asker's id sits at byte 0, where Process reads it.
    p.I32(playerId);
    p.SendImmediateToSlot(c_szFile, "CPlayerSelectionMessage::RequestSelectPlayer", team, player,
                          CMessage::eType_RequestSelectPlayer);
}

bool CPlayerSelectionMessage::RequestShirt(int32_t team, int32_t player, int32_t playerId) {
    // Tests only this machine's view of the slot. Two people may both pass and send a request; the
    // host settles it in GrantSlot.
    const int32_t kind = PlayerIncarnation.Get(team, player);
    if (kind != ePlayerIncarnation_None && kind != ePlayerIncarnation_Bot) return false;
    RequestSelectPlayer(team, player, playerId);
    return true;
}

void CPlayerSelectionMessage::SelectPlayerSuccessful(int32_t team, int32_t player, int32_t allocation,
                                                     int32_t playerId) {
    CMessagePayload p;
    // The order is fixed by the reader: Process takes the allocation from byte 0 and the grantee's
    // id from byte 4.
    p.I32(allocation);
    p.I32(playerId);
    p.SendImmediateToSlot(c_szFile, "CPlayerSelectionMessage::SelectPlayerSuccessful", team, player,
                          CMessage::eType_SelectPlayerSuccessful);
}

void CPlayerSelectionMessage::SelectPlayerFailed(int32_t playerId) {
    CMessagePayload::SendPlayerId(CMessage::eType_SelectPlayerFailed, playerId);
}

int32_t CPlayerSelectionMessage::AllocationCounter() { return s_iAllocationCounter; }

void CPlayerSelectionMessage::ResetAllocationCounter() { s_iAllocationCounter = 0; }

bool CPlayerSelectionMessage::GrantSlot(int32_t team, int32_t player, int32_t playerId) {
    // Needed before the table is indexed: the player comes from a four-bit field that can hold up
    // to 15.
    if (team < 0 || team > 1 || player < 0 || player > 4) return false;
    // An allocation number of -1 marks an unclaimed slot. The leading :: picks the file's own
    // helper over the member of the same name.
    if (MultiHumanControl.AllocationNumber(team, player) != -1 || ::IsGrantPending(team, player)) return false;
    // The counter is sent first and raised below, so the first grant after a reset carries 0.
    SelectPlayerSuccessful(team, player, s_iAllocationCounter, playerId);
    s_aPendingGrants[team][player] = {true, FrameNumber, playerId};
    ++s_iAllocationCounter;
    char text[64];
    std::snprintf(text, sizeof text, "Shirt Selected [%d %d]", team, player);
    MessageServices.ReportEvent("Play", text);
    return true;
}

int32_t CPlayerSelectionMessage::PendingGrantee(int32_t team, int32_t player) {
    // Inside the class this name means the member, so the range check runs before the table is
    // read.
    if (!IsGrantPending(team, player)) return -1;
    return s_aPendingGrants[team][player].iPlayerId;
}

bool CPlayerSelectionMessage::IsGrantPending(int32_t team, int32_t player) {
    return team >= 0 && team < 2 && player >= 0 && player < 5 && ::IsGrantPending(team, player);
}

void CPlayerSelectionMessage::ClearPendingGrants() {
    for (auto& team : s_aPendingGrants)
        for (SPendingGrant& grant : team) grant = SPendingGrant();
}

void CPlayerSelectionMessage::OnDetailsApplied(int32_t team, int32_t player) {
    if (team >= 0 && team < 2 && player >= 0 && player < 5) s_aPendingGrants[team][player].bPending = false;
}

bool CPlayerSelectionMessage::Process(const CMessage::SInst& inst) {
    // The object id packs team and player: 0x13 is team 1, player 3.
    const int32_t team = inst.m_iObjectID >> 4, player = inst.m_iObjectID & 0xF;
    // These messages are recorded, so playback delivers them again; they then count as handled
    // without a new grant, takeover or sound.
    const bool playback = GameMode == eGameMode_ReplayPlayback;
    switch (inst.m_eType) {
    case CMessage::eType_RequestSelectPlayer:
        if (!playback && ParticipantServices.IsHost()) GrantOrRefuse(team, player, ReadMessageI32(inst, 0));
        return true;
    case CMessage::eType_SelectPlayerSuccessful:
        // The id test comes first because LocalUser is dereferenced in the call.
        if (!playback && IsLocalUserPlayerId(ReadMessageI32(inst, 4)))
            TakeGrantedSlot(team, player, ReadMessageI32(inst, 0), *ParticipantServices.LocalUser());
        return true;
    case CMessage::eType_SelectPlayerFailed:
        if (!playback && IsLocalUserPlayerId(ReadMessageI32(inst, 0))) MessageServices.PlayFailSound();
        return true;
    default: return false;
    }
}
