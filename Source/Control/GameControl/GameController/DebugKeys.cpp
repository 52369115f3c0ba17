// The game controller's debug keys: Left Shift with a key pauses the match,
// forces a phase or a restart, or hands out the ball and power-ups.
#include "Control/GameControl/GameController/GameController.h"

#include "AI/Skills/TeamPlayer.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/HumanControl/ControlNeighbours.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"

namespace {

constexpr int32_t c_iLeftShiftScanCode = 0x2A;
constexpr int32_t c_iCommaScanCode = 0x33;
constexpr int32_t c_iPeriodScanCode = 0x34;
constexpr int32_t c_iSlashScanCode = 0x35;
constexpr int32_t c_iShockWaveKind = 2;
constexpr int32_t c_iGoalShieldKind = 1;

// The team-mate the local user aims at, -1 when none.
int32_t AimedTeamMate(int32_t team, int32_t player) {
    // A selected opponent counts as no selection, so the ball and the power-ups below can go only
    // to the local user's own team.
    if (!AimWidget.HasSelection(team, player) || AimWidget.SelectedTeam(team, player) != team) return -1;
    return AimWidget.SelectedPlayer(team, player);
}

} // namespace

void CGameController::UpdateDebugKeys() {
    // The keys work only in a local match outside the boot camp. Re-simulated frames are skipped
    // so that a key does not act again, and open chat input is skipped because its letters would
    // match the keys below.
    if (GameMode != eGameMode_LocalMatch || GameControlNeighbours.IsBootCampRunning() ||
        GameControlNeighbours.IsReSimulating() || ControlNeighbours.IsChatInputOpen())
        return;
    const bool shift = GameControlNeighbours.IsKeyDown(c_iLeftShiftScanCode);
    const uint32_t key = GameControlNeighbours.LastKey();

    if (shift && key == 'N') {
        m_bIsDebugFreezeOn = !m_bIsDebugFreezeOn;
        // Leaving the mode has to clear DebugFreeze itself, because the line below writes it only
        // while the mode is on.
        if (!m_bIsDebugFreezeOn) DebugFreeze = false;
    }
    // Shift with M steps a frozen match by one frame.
    if (m_bIsDebugFreezeOn) DebugFreeze = !(shift && key == 'M');
    // The return stands after the freeze line, so a frozen match stays frozen while Shift is up,
    // and a step made with M lasts only as long as both keys are seen.
    if (!shift) return;

    // The phase keys are read as held scan codes, apart from the letter switch. If several are
    // down, each call is made in turn and the last one stands.
    if (GameControlNeighbours.IsKeyDown(c_iCommaScanCode)) GameControlNeighbours.SetMatchPhase(eGameState_FirstHalf);
    if (GameControlNeighbours.IsKeyDown(c_iPeriodScanCode)) GameControlNeighbours.SetMatchPhase(eGameState_SecondHalf);
    if (GameControlNeighbours.IsKeyDown(c_iSlashScanCode)) GameControlNeighbours.SetMatchPhase(eGameState_Penalties);

    const int32_t localTeam = LocalHumanControl.LocalTeam();
    const int32_t localPlayer = LocalHumanControl.LocalPlayer();
    switch (key) {
    case 'G':
        // The owner, and here the action player too, are set before SetUpRestart, so they are
        // already in place when the restart is arranged.
        PlayerAction.m_iTeamWithBall = 0;
        PlayerAction.SetActionPlayer(4);
        GameControlNeighbours.SetUpRestart(eGamePlay_GoalKick,
                                           Pitch.OrientVectorForTeam(1, {-7315.2f, -1828.8f, 0.0f}));
        break;
    case 'T':
        // Gives the throw-in to the side the local user is not on: team 1 if he is on 0, otherwise
        // team 0.
        PlayerAction.m_iTeamWithBall = localTeam == 0 ? 1 : 0;
        GameControlNeighbours.SetUpRestart(eGamePlay_ThrowIn, {0.0f, -5486.4f, 0.0f});
        break;
    case 'C':
        PlayerAction.m_iTeamWithBall = 1;
        GameControlNeighbours.SetUpRestart(eGamePlay_Corner, {6400.8f, 5486.4f, 0.0f});
        break;
    case 'H':
        // Unlike the period key, which forces the same phase, this also hands the ball to team 1
        // first.
        PlayerAction.m_iTeamWithBall = 1;
        GameControlNeighbours.SetMatchPhase(eGameState_SecondHalf);
        break;
    case 'B': {
        const int32_t aimed = AimedTeamMate(localTeam, localPlayer);
        // Without an aimed team-mate the ball goes to the local player himself.
        ZentroAI.GetPlayer(localTeam, aimed >= 0 ? aimed : localPlayer).GiveBall();
        break;
    }
    case 'Z':
    case 'X': {
        const int32_t aimed = AimedTeamMate(localTeam, localPlayer);
        // Power-ups have no such fallback: with nobody aimed at, the key does nothing.
        if (aimed >= 0)
            GameControlNeighbours.GivePowerUp(localTeam, aimed, key == 'Z' ? c_iShockWaveKind : c_iGoalShieldKind);
        break;
    }
    default: break;
    }
}
