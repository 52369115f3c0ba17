#pragma once
// The modules around the ball as plain fields, for the ball's tests and
// benchmarks: the players, their ball-control record, the control aids, the
// power-up effects, the stadium and the services are fields here, and every
// effect the ball starts is recorded. Reset fills the ball's seam table
// (Ball/Ball/BallNeighbours.h) with answers from these fields; the match
// fills it from the real modules instead.
#include <cstdint>
#include <string>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvCollVolInst;

struct SBallSeamPlayer {
    bool m_bIsActive = false;
    QvCollVolInst* m_pCollVolInst = nullptr; // his body
    QvVec3 m_vPos = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vVel = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vTargetPos = {0.0f, 0.0f, 0.0f};
    int32_t m_iAnimState = 0;
    bool m_bIsKicking = false;
    float m_fKickSpeed = 0.0f;
    float m_fKickLift = 0.0f;
    QvVec3 m_vAimDir = {1.0f, 0.0f, 0.0f};
    float m_fKickBarPosition = 0.0f;
};

struct SBallSeamEvent {
    std::string m_sCategory;
    std::string m_sText;
    int32_t m_iValue;
};

struct SBallSeam {
    SBallSeamPlayer m_aPlayers[2][5];

    // CPlayerAction's ball-control record.
    int32_t m_iTeamWithBall = 0;
    int32_t m_iActionPlayer = -1;
    int32_t m_iPlayerWithBall = -1;
    bool m_bIsAnyPlayerHoldingBall = false;
    int32_t m_iPlayerBeforeKeeperTeam = 0;
    int32_t m_iPlayerBeforeKeeper = -1;

    bool m_bPowerUpsEnabled = false;
    QvCollVolInst* m_apGoalShields[2] = {};
    QvCollVolInst* m_pGoalPost1 = nullptr;
    QvCollVolInst* m_pGoalPost2 = nullptr;
    QvCollVolInst* m_pAdvertisementBoards = nullptr;
    bool m_bIsReSimulating = false;
    bool m_bBallPlayerCollisionsAreEnabled = true;

    // What the ball did to its neighbours.
    int32_t m_iNumPlayerVolumeQueries = 0;
    int32_t m_iNumTouches = 0;
    int32_t m_iLastTouchTeam = -1, m_iLastTouchPlayer = -1;
    int32_t m_iNumBowls = 0;
    int32_t m_iLastBowlTeam = -1;
    QvVec3 m_vLastBowlPos = {0.0f, 0.0f, 0.0f};
    QvVec3 m_vLastBowlImpulse = {0.0f, 0.0f, 0.0f};
    int32_t m_iNumShieldHits = 0;
    int32_t m_iLastShieldHitTeam = -1, m_iLastShieldHitOffset = 0;
    int32_t m_iNumDustParticles = 0;
    int32_t m_iNumFireParticles = 0;
    int32_t m_iNumNearMisses = 0;
    SBallSeamEvent m_aEvents[8];
    int32_t m_iNumEvents = 0;

    // Everything back to an empty match, and the ball's seam answering from here.
    void Reset();
    SBallSeamPlayer* Player(int32_t team, int32_t player);
};

extern SBallSeam BallSeam;
