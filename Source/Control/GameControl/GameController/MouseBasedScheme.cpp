/*
 * Turns one frame of a human player's mouse, keys and buttons into facing, movement and actions.
 * Both schemes run the same template, UpdateScheme, and differ only in the movement function they
 * hand to it. Facing is settled before movement, and actions come last, started here or by the
 * keeper control.
 */
#include "Control/GameControl/GameController/MouseBasedScheme.h"

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/GameController/GameController.h"
#include "Control/GameControl/KeeperControl/KeeperControl.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"

namespace {

bool IsRestartTaker(int32_t team, int32_t player) {
    return PlayerAction.m_iTeamWithBall == team && PlayerAction.m_iActionPlayer == player;
}

// The taker of a throw-in, corner or goal kick only aims.
void AimSetPiece(int32_t team, int32_t player) {
    KickBar.UpdatePlayer(team, player);
    // A thrower turns with the mouse. The taker of a corner or goal kick is made to face the ball
    // instead, except while an action animation plays, whose facing is left alone.
    if (GamePlayState.State() == eGamePlay_TakingThrowIn) {
        AimWidget.Unlock(team, player);
        TurnPlayerByAngle(team, player, InputDevice.MouseTurnAngle(team, player));
    } else if (PlayerAnim.State(team, player) != CPlayerAnim::eState_DoingAction) {
        AimWidget.LockOntoBall(team, player);
        PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, player, Ball.GetPos());
    }
}

void TurnByMouse(int32_t team, int32_t player, bool isShootout) {
    if (isShootout) {
        AimWidget.LockOntoBall(team, player);
        // In a shootout the outfield players stay locked onto the ball; only the keeper gets his
        // aim unlocked and turns.
        if (player != 0) return;
        AimWidget.Unlock(team, player);
        TurnPlayerByAngle(team, player, InputDevice.MouseTurnAngle(team, player));
        return;
    }
    // Stays 0 while Action3 is held, so mouse movement does not turn the player while his aim is
    // locked onto the ball.
    float angle = 0.0f;
    if (InputDevice.IsAction3PressedNotInUse(team, player)) {
        AimWidget.LockOntoBall(team, player);
    } else {
        AimWidget.Unlock(team, player);
        angle = InputDevice.MouseTurnAngle(team, player);
    }
    TurnPlayerByAngle(team, player, angle);
}

// Facing, movement and actions of a human outfield player (and of a human
// keeper outside his area); movement comes from the caller.
template <class Move>
void UpdateScheme(int32_t team, int32_t player, Move move) {
    if (IsTakingThrowInCornerOrGoalKick() && IsRestartTaker(team, player)) {
        AimSetPiece(team, player);
        return;
    }
    const bool isShootout = GameState.State == eGameState_Penalties;
    TurnByMouse(team, player, isShootout);
    // In a shootout only player 0 may move.
    if (!isShootout || player == 0) {
        move(team, player);
        RequestMoveTo(team, player);
        // On false the keeper control takes over. The return matters: without it the outfield
        // actions below would be started in the same frame as well.
        if (player == 0 && !GameControlNeighbours.EnforceHumanKeeperPenaltyArea(team, player)) {
            CKeeperControl::Instance().Update(team, player);
            return;
        }
    }
    // Movement is allowed outside open play, but no action starts there or in a shootout.
    if (GamePlayState.State() != eGamePlay_InPlay || isShootout) return;
    if (PlayerAction.IsPlayerWithBall(team, player))
        StartActionsWithBall(team, player);
    else
        StartActionsWithoutBall(team, player);
}

// Towards the aim widget's target, at the run or sprint speed.
void MoveTowardsAimTarget(int32_t team, int32_t player) {
    QvVec3 target;
    AimWidget.TargetPos(team, player, target);
    // The run is along the ground, so any height in the aim target is dropped.
    target.z = 0.0f;
    if (MultiHumanControl.IsSprintPressed(team, player))
        PlayerAnim.SprintToTargetPosWithSpeed(team, player, target, SprintSpeed(team, player));
    else
        PlayerAnim.RunToTargetPosWithSpeed(team, player, target, RunSpeed(team, player));
}

} // namespace

// The direction keys move him; the template is instantiated once for each movement function.
void CMouseBasedScheme::Update(int32_t team, int32_t player) { UpdateScheme(team, player, MoveByDirectionKeys); }

void CMouseForMovement::Update(int32_t team, int32_t player) { UpdateScheme(team, player, MoveTowardsAimTarget); }
