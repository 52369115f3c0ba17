#pragma once
// Who has the ball, for how long, and who had it before: the bookkeeping the
// ball-holder marker and the receiving action read. Part of the state record.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CBallPossession : public ISnapshotObject {
public:
    static constexpr int32_t c_iJustGainedFrames = 14;

    CBallPossession();

    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    // Once per simulation step.
    void Update();
    // The player has the ball and got it 1 to 14 frames ago.
    bool HasJustGainedPossession(int32_t team, int32_t player) const;
    bool IsPreviousPossessor(int32_t team, int32_t player) const;

    int32_t m_iNumFramesBallCurrentlyLoose;
    int32_t m_iNumFramesBallCurrentlyInPossession;
    int32_t m_iCurrentPossessingTeam;   // -1 none
    int32_t m_iCurrentPossessingPlayer; // -1 none
    int32_t m_iPreviousPossessingTeam;
    int32_t m_iPreviousPossessingPlayer;
    int32_t m_iNumFramesBallNotInPossessionOfPreviousPlayer;

private:
    void ChangePossessor();
};

extern CBallPossession BallPossession;
