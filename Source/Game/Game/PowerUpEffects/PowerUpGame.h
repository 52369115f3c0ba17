#pragma once
// The power-ups, their effects, the match particles and golden boots as the
// match driver calls them, in the fixed orders of the match's lifecycle and
// simulation step, and their part of the state record.
#include <cstdint>

#include "MatchCore/SnapShot/CRobustSnapshot.h"

struct SSnapShot;

// The rules switch power-ups on and the phase is not Penalties.
bool ArePowerUpsInPlay();

// Power-ups, cannon ball, goal shield, wooden keepers, shock wave, speed
// boots, then the blob, fire, dust and glitter particles; models and the
// ring only when the match is drawn. False at the first that fails.
bool InitPowerUps(bool drawing);
void ReleasePowerUps();
// The match reset's step for all of them (draws the next drop countdown).
void ResetPowerUps();
// The simulation step's power-up part: while power-ups are in play the
// power-ups, the flame cue, the effects and the particles; then, always,
// the golden boots.
void UpdatePowerUps();
// The drawn frame's three power-up steps: the pick-ups with the solids, the
// goal shield with the bodies, and the see-through effects (shock wave and
// particles while power-ups are on, the golden glitter always).
void RenderPowerUpPickups();
void RenderGoalShield();
void RenderPowerUpEffects();

// The power-up part of the state record, in its fixed order: the five
// instances (armed flag 0) and the drop countdown, the goal shields, the
// shock wave, the wooden keepers, the guided ball, the reversed controls.
void WritePowerUpState(CRobustSnapshot& snapshot);
void ReadPowerUpState(CRobustSnapshot& snapshot);
bool ComparePowerUpState(CRobustSnapshot& snapshot, const char* prefix);
// The CRC-32 of that part alone.
uint32_t PowerUpStateChecksum();
