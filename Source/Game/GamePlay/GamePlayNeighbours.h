#pragma once
// What the restart states ask of modules that come later: the officials'
// whistles, the crowd, the match camera, the goal nets,
// the human-control aids (kick bar, throw-in,
// game controller), the dribble, the wooden keepers, the player
// statistics and kinds, the penalty shoot-out, the replay's goal list and the
// game-play log.
//
// GamePlaySeam.Reset() fills the table so that every call is recorded in
// GamePlaySeam, whose plain fields also hold the answers (tests set them).
// The match fills every entry over it; the taker's kick and the throw are the
// match's (the kick executors).
#include <cstdint>

#include "Shared/Seams/Seam.h"

#include "QvSystem/QvMaths/QvMaths.h"

struct SGamePlayNeighbours {
    ZENTRO_SEAM_TABLE(GamePlayNeighbours);


    // CMatchOfficials.
    ZENTRO_SEAM(void(), PlayFoulWhistle);
    ZENTRO_SEAM(void(), PlayKickOffWhistle);
    // CCrowd.
    ZENTRO_SEAM(void(), PlayCrowdGoalReaction);
    ZENTRO_SEAM(void(), PlayCrowdNearMissReaction);
    // CFsCamera: the shoulder camera, or the other match view when this machine
    // controls no player.
    ZENTRO_SEAM(void(), SelectShoulderCamera);
    ZENTRO_SEAM(void(), SelectOtherMatchView);
    ZENTRO_SEAM(void(), ResetGoalNets); // CGoalNets::Reset
    // CStadium: the ball's segment crosses a goal-mouth (near-miss) quad: 1,
    // 0 when it does not, -1 while no stadium is built (the goal line then
    // stands in for the quads).
    ZENTRO_SEAM(int32_t(const QvVec3& from, const QvVec3& to), CrossesGoalMouthQuad);
    ZENTRO_SEAM(int32_t(const QvVec3& from, const QvVec3& to), CrossesNearMissQuad);
    ZENTRO_SEAM(void(), DeactivateWoodenKeepers); // every active CWoodenKeeper

    // CDribble::Start: a kick-off taker with nobody to pass to, once the
    // ball is in play.
    ZENTRO_SEAM(void(int32_t team, int32_t player), StartDribble);

    // CKickBall::TakeSetPieceKick: the taker's kick at the contact frame (the
    // goal kick is the keeper's own, by keeper control).
    ZENTRO_SEAM(bool(int32_t team, int32_t player), KickWithKickBar);
    // CThrowIn: the throw at the throw-in's contact frame.
    ZENTRO_SEAM(void(int32_t team, int32_t player), ThrowBall);

    // CGameController: the player took the last restart.
    ZENTRO_SEAM(void(int32_t team, int32_t player), MarkTookRestart);

    // CPlayerIncarnation: the slot is a dummy (kind 4).
    ZENTRO_SEAM(bool(int32_t team, int32_t player), IsDummyPlayer);
    // CPlayerStats: the player's goal counter + 1.
    ZENTRO_SEAM(void(int32_t team, int32_t player), AddPlayerGoal);
    // CPenaltyShootout: the kicking team, -1 before the shoot-out has one.
    ZENTRO_SEAM(int32_t(), ShootoutKickingTeam);
    // CReplay: the goal list entry (frame, bit 31 for team 1).
    ZENTRO_SEAM(void(uint32_t entry), AddReplayGoal);
    // CGamePlayLog: the goal entry.
    ZENTRO_SEAM(void(bool ownGoal, int32_t team, int32_t player), LogGoal);
};

extern SGamePlayNeighbours GamePlayNeighbours;

struct SGamePlaySeam {
    static constexpr int32_t c_iMaxReplayGoals = 128;

    enum ECamera : int32_t { eCamera_None = 0, eCamera_Shoulder = 1, eCamera_OtherMatchView = 2 };

    // Answers.
    bool m_abIsDummy[2][5] = {};
    int32_t m_iShootoutKickingTeam = -1;

    // What the restarts did.
    int32_t m_iNumFoulWhistles = 0;
    int32_t m_iNumKickOffWhistles = 0;
    int32_t m_iNumCrowdGoalReactions = 0;
    int32_t m_iNumCrowdNearMisses = 0;
    int32_t m_iNumCameraSelections = 0;
    int32_t m_eLastCamera = eCamera_None;
    int32_t m_iNumGoalNetResets = 0;
    int32_t m_iNumWoodenKeeperDeactivations = 0;
    int32_t m_iNumDribbleStarts = 0;
    int32_t m_iLastDribbleTeam = -1, m_iLastDribblePlayer = -1;
    int32_t m_iNumTookRestartMarks = 0;
    int32_t m_iLastTookRestartTeam = -1, m_iLastTookRestartPlayer = -1;
    int32_t m_aiPlayerGoals[2][5] = {};
    uint32_t m_auReplayGoals[c_iMaxReplayGoals] = {};
    int32_t m_iNumReplayGoals = 0;
    int32_t m_iNumLoggedGoals = 0;
    bool m_bLastLoggedOwnGoal = false;
    int32_t m_iLastLoggedTeam = -1, m_iLastLoggedPlayer = -1;

    // Everything back to nothing recorded, and the table answering from here.
    void Reset();
};

extern SGamePlaySeam GamePlaySeam;
