/*
 * Sets up the kick-off around two players. Assigning picks the kicker and the receiver and stores
 * them in PlayerAction and KickOffReceivingPlayer; GetPlayerPos reads them back to tell these two
 * from the rest, and the set-play step queues passes that begin with the receiver. Assigning must
 * therefore run first, once the team with the ball is known.
 */
#include "RestartPlays/SetPlays/KickOffPlays/CDefaultKickOffPlay.h"

#include "AI/TeamAI/ZentroAI.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/SetPlays/KeyPositions.h"
#include "AI/SetPlays/SetPlayManager.h"
#include "RestartPlays/SetPlays/SetPlayNeighbours.h"
#include "Team/FormationTypes.h"

namespace {

bool IsAvailableForKickOff(int32_t team, int32_t player) {
    return IsPlayerActive(team, player) && !SetPlayNeighbours.IsPlayerFrozen(team, player);
}

} // namespace

void CDefaultKickOffPlay::AssignPlayersToKeyPositions() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    // Keeper 0 kicks off when no outfield player is available.
    int32_t kicker = 0;
    for (int32_t p = 4; p >= 1; --p)
        if (IsAvailableForKickOff(team, p)) {
            kicker = p;
            break;
        }
    // With players 1 to 4 available, 4 kicks and 3 receives. Kicker 2 leaves the loop nothing to
    // test and player 1 receives; kicker 1 or 0 has no receiver.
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

// Without a receiver (-1) the manager leaves his steps out: he is no AI
// player.
void CDefaultKickOffPlay::InitializeAIPlayersWithSetPlaySkills() {
    // Returning before the draw leaves the random sequence untouched when there is no AI outfield
    // player; earlier set plays are not cleared either.
    if (ZentroAI.CountAIControlledOutfieldPlayers() < 1) return;
    const int32_t routine = QvRndInt(2);
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t kicker = PlayerAction.m_iActionPlayer;
    const int32_t receiver = KickOffReceivingPlayer;
    CSetPlayManager& m = SetPlayManager;
    m.ClearAllSetPlays();
    // With 4 kicking and 3 receiving, the first routine passes from 3 to 1 to 2, while the second
    // gives 3 the choice of 1, 2 or the kicker.
    if (routine == 0) {
        m.QueueInterceptBall(team, receiver);
        m.QueuePassBallToPlayer(team, receiver, 1, 1);
        m.QueueWaitForPassThenIntercept(team, 1);
        m.QueueInterceptBall(team, 1);
        m.QueuePassBallToPlayer(team, 1, 2, 2);
        m.QueueWaitForPassThenIntercept(team, 2);
        m.QueueInterceptBall(team, 2);
    } else {
        m.QueueWaitForPassThenIntercept(team, receiver);
        m.QueueInterceptBall(team, receiver);
        m.QueuePassBallToThreePlayers(team, receiver, 1, 2, kicker, 2);
    }
    m.StartSetPlay(team, GetName());
}
