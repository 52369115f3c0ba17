#pragma once
// The movement and Action handlers the control scheme, keeper control, the
// human-assist skills and the boot camp share: each behaves the same
// whoever calls it, from agreed input and match state only.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

void MoveByDirectionKeys(int32_t team, int32_t player);
void TurnPlayerByAngle(int32_t team, int32_t player, float angle);
void StopPlayer(int32_t team, int32_t player);
// The player stands and turns to his aim widget's facing; true once he faces
// it (the controller's align step and every assist's closing step).
bool StopAndFaceAim(int32_t team, int32_t player);
bool IsSprinting(int32_t team, int32_t player);
void RequestMoveTo(int32_t team, int32_t player);

void JogBackwards(int32_t team, int32_t player, float speed);
void JogBackwardLeft(int32_t team, int32_t player, float speed);
void JogBackwardRight(int32_t team, int32_t player, float speed);
void RunForwardLeft(int32_t team, int32_t player, float speed);
void RunForwardRight(int32_t team, int32_t player, float speed);
void HoldingRunForwardLeft(int32_t team, int32_t player, float speed);
void HoldingRunForwardRight(int32_t team, int32_t player, float speed);
void SprintForwardLeft(int32_t team, int32_t player, float speed);
void SprintForwardRight(int32_t team, int32_t player, float speed);
void RunForward(int32_t team, int32_t player, float speed);
void SprintForward(int32_t team, int32_t player, float speed);
void JogForward(int32_t team, int32_t player, float speed);
void SideJogLeft(int32_t team, int32_t player, float speed);
void SideJogRight(int32_t team, int32_t player, float speed);
void StrafeLeftMove(int32_t team, int32_t player, float speed);
void StrafeRightMove(int32_t team, int32_t player, float speed);

float JogSpeed(int32_t team, int32_t player);
float BackwardJogSpeed(int32_t team, int32_t player);
float RunSpeed(int32_t team, int32_t player);
float SprintSpeed(int32_t team, int32_t player);
float ChaseSpeed(int32_t team, int32_t player);

void StartActionsWithoutBall(int32_t team, int32_t player);
void StartActionsWithBall(int32_t team, int32_t player);
void StartTacklesIfAllowed(int32_t team, int32_t player);
bool HeaderByKickBar(int32_t team, int32_t player);
bool HeadOrKickByKickBar(int32_t team, int32_t player);
bool StartDribble(int32_t team, int32_t player);
constexpr int32_t QuickKickWindow = 25;

// The ball-owner glow, once per simulation step.
void UpdateBallOwnerGlow();
// Its stored alpha (125 after a match reset).
void ResetBallOwnerGlow();
int32_t BallOwnerGlowAlpha();
