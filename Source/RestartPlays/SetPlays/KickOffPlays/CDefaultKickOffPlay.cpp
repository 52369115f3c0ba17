#include "RestartPlays/SetPlays/KickOffPlays/CDefaultKickOffPlay.h"

#include "AI/ZentroAI.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "RestartPlays/SetPlays/SetPlayManager.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"
#include "Team/FormationTypes.h"

namespace {

bool IsAvailableForKickOff(int32_t team, int32_t player) {
    return IsPlayerActive(team, player) && !SetPlayNeighbours.IsPlayerFrozen(team, player);
}

} // namespace

void CDefaultKickOffPlay::AssignPlayersToKeyPositions() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    int32_t kicker = 0;
    for (int32_t p = 4; p >= 1; --p)
        if (IsAvailableForKickOff(team, p)) {
            kicker = p;
            break;
        }
    int32_t receiver = -1;
    for (int32_t p = kicker - 1; p >= 2; --p)
        if (IsAvailableForKickOff(team, p)) {
            receiver = p;
            break;
        }
    if (receiver < 0 && kicker >= 2) receiver = 1;
    PlayerAction.SetActionPlayer(kicker);
    KickOffReceivingPlayer = receiver;
}

QvVec3& CDefaultKickOffPlay::GetPlayerPos(QvVec3& out, int32_t team, int32_t player) {
    if (team == PlayerAction.m_iTeamWithBall && player == PlayerAction.m_iActionPlayer) {
        out = c_vKickerPos;
    } else if (team == PlayerAction.m_iTeamWithBall && player == KickOffReceivingPlayer) {
        out = c_vReceiverPos;
    } else {
        out = FormationTypes.GetPlayerPitchPos(team, player);
        out.z = c_fHeight;
    }
    return out;
}

// Without a receiver the routines' steps for him are left out, so that no
// player -1 reaches the set-play manager.
void CDefaultKickOffPlay::InitializeAIPlayersWithSetPlaySkills() {
    if (ZentroAI.CountAIControlledOutfieldPlayers() < 1) return;
    const int32_t routine = QvRndInt(2);
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t kicker = PlayerAction.m_iActionPlayer;
    const int32_t receiver = KickOffReceivingPlayer;
    const bool hasReceiver = receiver >= 0;
    CSetPlayManager& m = SetPlayManager;
    m.ClearAllSetPlays();
    if (routine == 0) {
        if (hasReceiver) {
            m.AddInterceptBall(team, receiver);
            m.AddPassBallToPlayers(team, receiver, {1}, 1);
        }
        m.AddWaitForBallToBePassed(team, 1);
        m.AddInterceptBall(team, 1);
        m.AddPassBallToPlayers(team, 1, {2}, 2);
        m.AddWaitForBallToBePassed(team, 2);
        m.AddInterceptBall(team, 2);
    } else if (hasReceiver) {
        m.AddWaitForBallToBePassed(team, receiver);
        m.AddInterceptBall(team, receiver);
        m.AddPassBallToPlayers(team, receiver, {1, 2, kicker}, 2);
    }
    m.ActivateSetPlay(team, GetName());
}
