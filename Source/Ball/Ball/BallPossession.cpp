/*
 * Turns the seam's live ball-control answers into a history: the holder, the one before him and
 * how many steps each state has lasted. Update compares the stored holder with the seam's and, on
 * a change, has ChangePossessor move the old one to the previous slot. The queries read what the
 * last Update left, and the snapshot methods carry the same seven integers.
 */
#include "Ball/Ball/BallPossession.h"

#include <string>

#include "Ball/Ball/BallNeighbours.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CBallPossession BallPossession;

CBallPossession::CBallPossession() { Reset(); }

void CBallPossession::Reset() {
    m_iNumFramesBallCurrentlyLoose = 0;
    m_iNumFramesBallCurrentlyInPossession = 0;
    m_iCurrentPossessingTeam = -1;
    m_iCurrentPossessingPlayer = -1;
    m_iPreviousPossessingTeam = -1;
    m_iPreviousPossessingPlayer = -1;
    m_iNumFramesBallNotInPossessionOfPreviousPlayer = 0;
}

// The order here is the record's format: Read and Compare take the values in the same sequence, so
// a field added or moved must change in the three together.
void CBallPossession::Write(CRobustSnapshot& s) {
    s.WriteInt(m_iNumFramesBallCurrentlyInPossession);
    s.WriteInt(m_iNumFramesBallCurrentlyLoose);
    s.WriteInt(m_iCurrentPossessingTeam);
    s.WriteInt(m_iCurrentPossessingPlayer);
    s.WriteInt(m_iPreviousPossessingTeam);
    s.WriteInt(m_iPreviousPossessingPlayer);
    s.WriteInt(m_iNumFramesBallNotInPossessionOfPreviousPlayer);
}

void CBallPossession::Read(CRobustSnapshot& s) {
    s.ReadInt(m_iNumFramesBallCurrentlyInPossession);
    s.ReadInt(m_iNumFramesBallCurrentlyLoose);
    s.ReadInt(m_iCurrentPossessingTeam);
    s.ReadInt(m_iCurrentPossessingPlayer);
    s.ReadInt(m_iPreviousPossessingTeam);
    s.ReadInt(m_iPreviousPossessingPlayer);
    s.ReadInt(m_iNumFramesBallNotInPossessionOfPreviousPlayer);
}

bool CBallPossession::Compare(CRobustSnapshot& s, const char* prefix) {
    const std::string lead = std::string(prefix ? prefix : "") + "<BallPossession> ";
    const char* p = lead.c_str();
    // Each comparison stands left of && so that it runs even after a mismatch; with same first,
    // the remaining fields would be skipped.
    bool same = true;
    same = CompareSnapShotInt(s, m_iNumFramesBallCurrentlyInPossession, p, "m_iNumFramesBallCurrentlyInPossession [",
                              "]") && same;
    same = CompareSnapShotInt(s, m_iNumFramesBallCurrentlyLoose, p, "m_iNumFramesBallCurrentlyLoose [", "]") && same;
    same = CompareSnapShotInt(s, m_iCurrentPossessingTeam, p, "m_iCurrentPossessingTeam [", "]") && same;
    same = CompareSnapShotInt(s, m_iCurrentPossessingPlayer, p, "m_iCurrentPossessingPlayer [", "]") && same;
    same = CompareSnapShotInt(s, m_iPreviousPossessingTeam, p, "m_iPreviousPossessingTeam [", "]") && same;
    same = CompareSnapShotInt(s, m_iPreviousPossessingPlayer, p, "m_iPreviousPossessingPlayer [", "]") && same;
    same = CompareSnapShotInt(s, m_iNumFramesBallNotInPossessionOfPreviousPlayer, p,
                              "m_iNumFramesBallNotInPossessionOfPreviousPlayer [", "]") && same;
    return same;
}

void CBallPossession::ChangePossessor() {
    // When the ball was loose there is nobody to move down, so the previous holder and the count
    // since he lost it stay as they are.
    if (m_iCurrentPossessingTeam != -1) {
        m_iPreviousPossessingTeam = m_iCurrentPossessingTeam;
        m_iPreviousPossessingPlayer = m_iCurrentPossessingPlayer;
        m_iNumFramesBallNotInPossessionOfPreviousPlayer = 0;
    }
    if (BallNeighbours.PlayerWithBall() < 0) {
        m_iCurrentPossessingTeam = -1;
        m_iCurrentPossessingPlayer = -1;
    } else {
        m_iCurrentPossessingTeam = BallNeighbours.TeamWithBall();
        m_iCurrentPossessingPlayer = BallNeighbours.ActionPlayer();
    }
}

void CBallPossession::Update() {
    ++m_iNumFramesBallNotInPossessionOfPreviousPlayer;
    if (BallNeighbours.PlayerWithBall() < 0) {
        // A count above 0 means the ball was held up to the last step, so the holder is retired
        // once per loss, not on every loose step.
        if (m_iNumFramesBallCurrentlyInPossession > 0) ChangePossessor();
        m_iNumFramesBallCurrentlyInPossession = 0;
        ++m_iNumFramesBallCurrentlyLoose;
        return;
    }
    // A direct handover, say from player 2 to player 4 of team 0, has no loose step between: the
    // count restarts and becomes 1 below.
    if (BallNeighbours.ActionPlayer() != m_iCurrentPossessingPlayer ||
        BallNeighbours.TeamWithBall() != m_iCurrentPossessingTeam) {
        m_iNumFramesBallCurrentlyInPossession = 0;
        ChangePossessor();
    }
    ++m_iNumFramesBallCurrentlyInPossession;
    m_iNumFramesBallCurrentlyLoose = 0;
}

bool CBallPossession::HasJustGainedPossession(int32_t team, int32_t player) const {
    const bool withBall = BallNeighbours.TeamWithBall() == team && BallNeighbours.PlayerWithBall() == player;
    // The holder is read live but the count is from the last Update, so a gain Update has not yet
    // seen still has 0 and fails the lower bound.
    return withBall && m_iNumFramesBallCurrentlyInPossession >= 1 &&
           m_iNumFramesBallCurrentlyInPossession <= c_iJustGainedFrames;
}

bool CBallPossession::IsPreviousPossessor(int32_t team, int32_t player) const {
    return m_iPreviousPossessingTeam == team && m_iPreviousPossessingPlayer == player;
}
