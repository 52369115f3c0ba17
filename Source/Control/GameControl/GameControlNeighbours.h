#pragma once
// What human control, the kick executors, the aim widget and the blackboard
// ask of modules in higher libraries (the match, its power-ups and sounds,
// the keeper's penalty-area rule) or not built yet (presentation). They fill
// the table; until they do, each call is nothing.
#include <cstdint>

#include "Shared/Seams/Seam.h"

#include "QvSystem/QvMaths/QvMaths.h"

struct SGameControlNeighbours {
    ZENTRO_SEAM_TABLE(GameControlNeighbours);

    // The kick bar, the aim widget and the blackboard.
    ZENTRO_SEAM(bool(), IsBootCampRunning); // CBootCamp::m_bIsRunning
    // The aim marker under the local user's target, made visible this frame
    // (the frame's start hides it).
    ZENTRO_SEAM(void(), ShowAimMarker);
    // The shoot aimer of the local user's shot: shown at the point with the radius.
    ZENTRO_SEAM(void(const QvVec3& point, float radius), ShowShootAimer);
    // The player-name overlay's highlighted footballer; -1, -1 for none.
    ZENTRO_SEAM(void(int32_t team, int32_t player), SetNameOverlaySelection);
    // The kick bar: the match's frame-step pause (the frozen display does not
    // count down) and the overrun cue at the local user's player.
    ZENTRO_SEAM(bool(), IsMatchPaused);
    ZENTRO_SEAM(void(int32_t team, int32_t player), PlayFluffCue);
    // The pass-call sound of the frame (one of three in turn) at the kicker.
    ZENTRO_SEAM(void(int32_t kickingTeam, int32_t kickingPlayer), PlayPassCallSound);
    // A debug circle on the pitch, drawn while debug drawing is on.
    ZENTRO_SEAM(void(const QvVec3& centre, float radius, uint32_t colour), AddDebugCircle);
    // Until the game controller's bodies are linked: the slot's controller
    // is disabled or aligns the body to the aim, the training flag of shoot
    // mode from free aim.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsAimHeldByController);
    ZENTRO_SEAM(bool(), IsShootModeFromFreeAimOn);

    // The kick executors.
    // The power-ups' cannon ball: ready (held, not in an action), its shot
    // (whether a kick was made) and its header.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsCannonBallReady);
    ZENTRO_SEAM(bool(int32_t team, int32_t player), ShootCannonBall);
    ZENTRO_SEAM(bool(int32_t team, int32_t player), HeadCannonBall);

    // The game controller and its handlers.
    // EnforceHumanKeeperPenaltyArea: true when a human keeper is outside his
    // penalty area (after making him drop the ball).
    ZENTRO_SEAM(bool(int32_t team, int32_t player), EnforceHumanKeeperPenaltyArea);
    // CBallHog: the penalty's sound cue at the player.
    ZENTRO_SEAM(void(int32_t team, int32_t player), PlayHogSound);
    // The power-ups: the goal shield (its own test first), the shock wave,
    // the removal of a held power-up of a kind and the giving of one.
    ZENTRO_SEAM(bool(int32_t team, int32_t player), CanRaiseGoalShield);
    ZENTRO_SEAM(void(int32_t team, int32_t player), TryRaiseGoalShield);
    ZENTRO_SEAM(bool(int32_t team, int32_t player), CanUseShockWave);
    ZENTRO_SEAM(void(int32_t team, int32_t player), UseShockWave);
    ZENTRO_SEAM(void(int32_t team, int32_t player, int32_t kind), RemoveHeldPowerUp);
    ZENTRO_SEAM(void(int32_t team, int32_t player, int32_t kind), GivePowerUp);
    // The presentation: the hint system's per-frame flag, the local
    // player's status ring flash, the glow marker under the player with the
    // ball (-1: hidden), centred debug text.
    ZENTRO_SEAM(void(), ClearHintFlag);
    ZENTRO_SEAM(void(int32_t team, int32_t player, bool flash), SetStatusRingFlash);
    ZENTRO_SEAM(void(int32_t team, int32_t player, uint32_t colour), SetBallOwnerGlow);
    ZENTRO_SEAM(void(const char* text, float x, float y), DrawDebugText);
    // The debug keys: the keyboard (scan code held, the last key's code),
    // the replay's re-simulation, the match's phase and restart set-ups.
    ZENTRO_SEAM(bool(int32_t scanCode), IsKeyDown);
    ZENTRO_SEAM(uint32_t(), LastKey);
    ZENTRO_SEAM(bool(), IsReSimulating);
    ZENTRO_SEAM(void(int32_t phase), SetMatchPhase);
    ZENTRO_SEAM(void(int32_t restartState, const QvVec3& pos), SetUpRestart);
};

extern SGameControlNeighbours GameControlNeighbours;
