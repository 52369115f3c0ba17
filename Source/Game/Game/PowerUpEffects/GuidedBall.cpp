/*
 * Holds two small pieces of match state: which player steers the ball, and which team has its
 * controls reversed. Start sets each one, Reset puts it back to nobody, and a query answers from
 * the stored values. Write, Read and Compare go through the fields in one order, so a new field
 * has to be added at the same place in all three.
 */
#include "Game/Game/PowerUpEffects/GuidedBall.h"

#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CGuidedBall GuidedBall;
CReverseControls ReverseControls;

void CGuidedBall::Reset() {
    // -1 stands for no team and no player, since valid indices start at 0.
    m_iControllingTeam = -1;
    m_iControllingPlayer = -1;
    m_bBallIsUnderPlayerControl = false;
    m_iNumFramesBallUnderControl = 0;
}

void CGuidedBall::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteInt(m_iControllingTeam);
    snapshot.WriteInt(m_iControllingPlayer);
    snapshot.WriteBool(m_bBallIsUnderPlayerControl);
    snapshot.WriteInt(m_iNumFramesBallUnderControl);
}

void CGuidedBall::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadInt(m_iControllingTeam);
    snapshot.ReadInt(m_iControllingPlayer);
    snapshot.ReadBool(m_bBallIsUnderPlayerControl);
    snapshot.ReadInt(m_iNumFramesBallUnderControl);
}

bool CGuidedBall::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotInt(snapshot, m_iControllingTeam, prefix, "m_iControllingTeam: ");
    // The call stands before && same so that each field is compared even when an earlier one
    // differed.
    same = CompareSnapShotInt(snapshot, m_iControllingPlayer, prefix, "m_iControllingPlayer: ") && same;
    same = CompareSnapShotBool(snapshot, m_bBallIsUnderPlayerControl, prefix, "m_bBallIsUnderPlayerControl: ") && same;
    same = CompareSnapShotInt(snapshot, m_iNumFramesBallUnderControl, prefix, "m_iNumFramesBallUnderControl: ") && same;
    return same;
}

void CGuidedBall::Start(int32_t team, int32_t player) {
    // Neither index is checked, and a second Start simply replaces the first holder and sets the
    // frame count back to 0.
    m_iControllingTeam = team;
    m_iControllingPlayer = player;
    m_bBallIsUnderPlayerControl = true;
    m_iNumFramesBallUnderControl = 0;
}

bool CGuidedBall::IsControllingPlayer(int32_t team, int32_t player) const {
    // The flag is asked as well as the indices; without it the pair (-1, -1) would match after a
    // Reset.
    return m_bBallIsUnderPlayerControl && team == m_iControllingTeam && player == m_iControllingPlayer;
}

void CReverseControls::Reset() {
    m_iReversedTeam = -1;
    m_iNumFramesReversed = 0;
}

void CReverseControls::Write(CRobustSnapshot& snapshot) {
    snapshot.WriteInt(m_iReversedTeam);
    snapshot.WriteInt(m_iNumFramesReversed);
}

void CReverseControls::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadInt(m_iReversedTeam);
    snapshot.ReadInt(m_iNumFramesReversed);
}

bool CReverseControls::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = CompareSnapShotInt(snapshot, m_iReversedTeam, prefix, "m_iReversedTeam: ");
    same = CompareSnapShotInt(snapshot, m_iNumFramesReversed, prefix, "m_iNumFramesReversed: ") && same;
    return same;
}

void CReverseControls::Start(int32_t team) {
    m_iReversedTeam = team;
    m_iNumFramesReversed = 0;
}

// There is no separate flag here: the -1 left by Reset is what makes teams 0 and 1 both answer
// false.
bool CReverseControls::IsReversedTeam(int32_t team, int32_t) const { return team == m_iReversedTeam; }
