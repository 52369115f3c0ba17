#pragma once
// Two effects no part of the match starts: a ball steered by a player and
// reversed controls for a team. Their state is kept (it travels in the state
// record) so that peers stay comparable; nothing steers or reverses yet.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CGuidedBall : public ISnapshotObject {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    void Start(int32_t team, int32_t player);
    bool IsControllingPlayer(int32_t team, int32_t player) const;

    int32_t m_iControllingTeam = -1;
    int32_t m_iControllingPlayer = -1;
    bool m_bBallIsUnderPlayerControl = false;
    int32_t m_iNumFramesBallUnderControl = 0;
};

class CReverseControls : public ISnapshotObject {
public:
    void Reset() override;
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;

    void Start(int32_t team);
    // The player is not looked at.
    bool IsReversedTeam(int32_t team, int32_t player) const;

    int32_t m_iReversedTeam = -1;
    int32_t m_iNumFramesReversed = 0;
};

extern CGuidedBall GuidedBall;
extern CReverseControls ReverseControls;
