/*
 * Connects the zones, the AI, the restart states, the player actions, the game control handlers
 * and the penalty shoot-out to the match's global objects by filling their tables of functions. A
 * caller in one of those layers goes through its table, and the function stored there reads or
 * changes the controller, the power-ups, the sounds, the keys or the match state. The stored
 * functions capture nothing, so they look at the globals afresh on each call and hold no copy that
 * could go stale. State is shared through those globals, chiefly the controller's slot for a team
 * and player.
 */
#include "Game/Game/GameControllerSeams.h"

#include "AI/Skills/AINeighbours.h"
#include "AI/TeamAI/ZentroAINeighbours.h"
#include "AI/zones/ZoneNeighbours.h"
#include "Control/GameControl/ControlModules/BallHog.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/PitchMarkers/ShootAimer.h"
#include "Game/Game/Game.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/Game/PowerUpEffects/GoalShield.h"
#include "Game/Game/PowerUpEffects/ShockWave.h"
#include "Game/Game/PowerUps/PowerUps.h"
#include "Game/Game/SoundCues/SoundCues.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Message/Replay.h"
#include "Player/PlayerActionNeighbours.h"
#include "QvSystem/QvInput/QvInput.h"

namespace {

// Handles three phases and ignores any other value without a report. It uses the SetState methods,
// not the Enter ones, so the phase changes without restarting the snapshot history or noting the
// frame it was entered at.
void SetMatchPhase(int32_t phase) {
    switch (phase) {
    case eGameState_FirstHalf: GameState.SetState_FirstHalf(); break;
    case eGameState_SecondHalf: GameState.SetState_SecondHalf(); break;
    case eGameState_Penalties: GameState.SetState_Penalties(); break;
    default: break;
    }
}

// The ball's position tells the award which end and side it is for.
void SetUpRestart(int32_t state, const QvVec3& pos) {
    // Only these three restarts can be set up here; any other state leaves play as it was.
    switch (state) {
    case eGamePlay_GoalKick: GamePlayState.AwardGoalKick(pos); break;
    case eGamePlay_ThrowIn: GamePlayState.AwardThrowIn(pos); break;
    case eGamePlay_Corner: GamePlayState.AwardCorner(pos); break;
    default: break;
    }
}

void RemoveHeldPowerUp(int32_t team, int32_t player, int32_t kind) {
    // A negative index means the player holds no power-up of this kind, and the call then does
    // nothing. The index is used at once, before another change to the list could move it.
    const int32_t index = PowerUps.FindInst(team, player, kind);
    if (index >= 0) PowerUps.RemoveInst(index);
}

} // namespace

void FillGameControllerSeams() {
    ZoneNeighbours.GetPrevPos = [](int32_t team, int32_t player) { return GameController.GetPrevPos(team, player); };
    ZoneNeighbours.SetPrevPos = [](int32_t team, int32_t player, const QvVec3& pos) {
        GameController.SetPrevPos(team, player, pos);
    };
    ZoneNeighbours.ClearHumanInControl = [](int32_t team, int32_t player) {
        // Writes the flag in the slot itself, so IsHumanInControl below sees the change on its
        // next call.
        GameController.Inst(team, player).m_bIsHumanInControl = false;
    };
    ZoneNeighbours.IsHumanInControl = [](int32_t team, int32_t player) {
        return GameController.Inst(team, player).m_bIsHumanInControl;
    };
    ZoneNeighbours.ResetGameController = [] { GameController.Reset(); };
    // An assist skill taking a human's player over; the debug keys' freeze.
    AINeighbours.ClearHumanInControl = [](int32_t team, int32_t player) {
        GameController.Inst(team, player).m_bIsHumanInControl = false;
    };
    ZentroAINeighbours.IsDebugFrozen = [] { return DebugFreeze; };
    // The taker of a restart turns to his aim before he plays on.
    GamePlayNeighbours.MarkTookRestart = [](int32_t team, int32_t player) {
        // IsAimHeldByController reads this same flag, so the aim counts as held from here until
        // the flag is cleared.
        GameController.Inst(team, player).m_bAlignPlayerFacingToAimWidgetFacing = true;
    };
    PlayerActionNeighbours.SetFramesSinceCornerKick = [](int32_t frames) {
        GameController.m_iNumFramesSinceCornerKick = frames;
    };

    GameControlNeighbours.CanRaiseGoalShield = [](int32_t team, int32_t player) {
        return GoalShield.CanRaise(team, player);
    };
    GameControlNeighbours.TryRaiseGoalShield = [](int32_t team, int32_t player) { GoalShield.TryRaise(team, player); };
    GameControlNeighbours.CanUseShockWave = [](int32_t team, int32_t player) { return ShockWave.CanUse(team, player); };
    GameControlNeighbours.UseShockWave = [](int32_t team, int32_t player) { ShockWave.Use(team, player); };
    GameControlNeighbours.RemoveHeldPowerUp = RemoveHeldPowerUp;
    GameControlNeighbours.GivePowerUp = [](int32_t team, int32_t player, int32_t kind) {
        PowerUps.GivePowerUp(team, player, kind);
    };

    // The ball hog's cue (never in a replay) and the shoot-out's switch.
    GameControlNeighbours.PlayHogSound = [](int32_t team, int32_t player) {
        if (GameMode != eGameMode_ReplayPlayback) SoundCues.PlayHog(team, player);
    };
    GameControlNeighbours.IsMatchPaused = [] { return Game.IsPaused(); };
    GameControlNeighbours.PlayFluffCue = [](int32_t team, int32_t player) { SoundCues.PlayFluff(team, player); };
    // The shoot-out switches the ball hog rule through its own table; the flag is written directly
    // and keeps its value until the next write.
    PenaltyShootoutServices.SetBallHogRule = [](bool on) { BallHog.m_bIsEnabled = on; };

    // The aim stays while the controller holds the slot, and shoot mode from
    // free aim is a training feature.
    GameControlNeighbours.IsAimHeldByController = [](int32_t team, int32_t player) {
        // Either condition is enough: a disabled slot holds the aim whatever the facing flag says,
        // and an enabled slot holds it only while the player is still to be turned to his aim.
        const CGameController::SInst& inst = GameController.Inst(team, player);
        return inst.m_eControllerState == CGameController::eState_Disabled ||
               inst.m_bAlignPlayerFacingToAimWidgetFacing;
    };
    GameControlNeighbours.IsShootModeFromFreeAimOn = [] {
        return IsTrainingFeatureOn(eTrainingFeature_ShootModeFromFreeAim);
    };

    GameControlNeighbours.IsKeyDown = [](int32_t scanCode) {
        // The range is tested before the cast, because -1 would turn into 4294967295 as unsigned.
        // Codes 0 to 255 reach the input system; 256 and negative codes simply count as not down.
        return scanCode >= 0 && scanCode < 256 && QvInput.IsKeyDown((uint32_t)scanCode);
    };
    GameControlNeighbours.LastKey = [] { return Game.LastKey(); };
    GameControlNeighbours.IsReSimulating = [] { return Replay.IsResimulating(); };
    GameControlNeighbours.SetMatchPhase = SetMatchPhase;
    GameControlNeighbours.SetUpRestart = SetUpRestart;
    // The step's start hid the aimer; the aim widget shows it for this step.
    GameControlNeighbours.ShowShootAimer = [](const QvVec3& point, float radius) {
        // The aimer is placed before it is made visible, so it is not shown at its former point.
        ShootAimer.Place(point, radius);
        ShootAimer.m_bVisible = true;
    };
}
