#include "Game/Game/LocalClientStatus.h"

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/ClientStatus/ClientStatus.h"
#include "Game/Game/Message/GameMessage/GameMessage.h"
#include "Game/Game/Message/MessageServices.h"

CLocalClientStatus LocalClientStatus;

namespace {

// The logged-in user's id; -1 for nobody, or for a spectator, whose state
// nobody shows.
int32_t AnnouncingUserId() {
    if (GameMode != eGameMode_OnlineMatch || ParticipantServices.IsSpectating()) return -1;
    const SLocalUser* user = ParticipantServices.LocalUser();
    return user && user->iUserId >= 0 ? user->iUserId : -1;
}

bool HasSlot() { return LocalHumanControl.LocalTeam() >= 0 && LocalHumanControl.LocalPlayer() >= 0; }

// The table holds what was last announced: SetClientStatus applies it here
// before it sends it.
void Announce(int32_t userId, int32_t state) {
    if (ClientStatus.GetStateForPlayer(userId) != state) CGameMessage::SetClientStatus(userId, (uint8_t)state);
}

} // namespace

void CLocalClientStatus::OnPrepareGame() {
    ResetForMatch();
    const int32_t id = AnnouncingUserId();
    if (id >= 0) CGameMessage::SetClientStatus(id, CClientStatus::eState_IsLoadingGame);
}

void CLocalClientStatus::ResetForMatch() {
    m_bSyncingSent = false;
    m_bSyncedSent = false;
}

void CLocalClientStatus::Update(bool clockSynced) {
    const int32_t id = AnnouncingUserId();
    if (id < 0) return;
    const bool host = ParticipantServices.IsHost() && !ParticipantServices.IsDedicatedServerGame();
    if (!clockSynced) {
        // A client waits for the host's clock once the host is there.
        if (!host && !m_bSyncingSent && g_iHostStatus >= eHostStatus_IsSyncing) {
            m_bSyncingSent = true;
            Announce(id, CClientStatus::eState_IsSyncing);
        }
        return;
    }
    if (!m_bSyncedSent) {
        m_bSyncedSent = true;
        // The match is under way: this client must fetch its state first.
        const bool lateJoiner = !ParticipantServices.IsHost() && g_iHostStatus >= eHostStatus_IsInFirstHalf;
        Announce(id, lateJoiner ? CClientStatus::eState_IsRequestingOrReceivingSnapshot
                                : CClientStatus::eState_IsReadyToSelectShirt);
        return;
    }
    // Until the joined state record is restored the state stays.
    if (ClientStatus.GetStateForPlayer(id) == CClientStatus::eState_IsRequestingOrReceivingSnapshot) return;
    if (!HasSlot())
        Announce(id, CClientStatus::eState_IsReadyToSelectShirt);
    else if (GameState.State >= eGameState_FirstHalf)
        Announce(id, CClientStatus::eState_IsPlaying);
}

void CLocalClientStatus::OnJoinStateRecordApplied() {
    const int32_t id = AnnouncingUserId();
    if (id < 0) return;
    CGameMessage::SetClientStatus(id, CClientStatus::eState_IsReadyToSelectShirt);
    CGameMessage::RequestClientStatus();
}

void CLocalClientStatus::OnEndGame() {
    const int32_t id = AnnouncingUserId();
    if (id >= 0 && HasSlot()) CGameMessage::SetClientStatus(id, CClientStatus::eState_IsReadyToSelectShirt);
}

void CLocalClientStatus::OnLeaveGame() {
    if (GameMode != eGameMode_OnlineMatch || !MessageServices.IsGamePeerConnected()) return;
    const SLocalUser* user = ParticipantServices.LocalUser();
    if (user && user->iUserId >= 0) CGameMessage::SetClientStatus(user->iUserId, CClientStatus::eState_NotPresent);
}
