#pragma once
// STAND-IN: what the modules not built yet keep in the state record, held at
// their reset values so that every block of the record is written, read back
// and compared now: the ball animation of a match without one.
#include <cstdint>

#include "Game/Game/StateRecord/StateRecord.h"

struct SRecordHolders {
    // The direct fields without a live owner yet.
    int32_t m_iNumFramesLeftTilAnimHitsTheGround;
    // The ball animation Inst while the match has none (a headless match).
    int32_t m_iBallAnimType, m_iBallAnimNextType;
    float m_fBallAnimSpeed, m_fBallAnimFrame;
    QvVec3 m_vBallAnimVel;
    QvQuat m_qBallAnimRot;
    int32_t m_iBallAnimBlendCounter;
    QvVec3 m_vBallAnimBlendPrevTrans;

    // Everything to its reset value.
    void Reset();
    void ResetBallAnim();
};

extern SRecordHolders RecordHolders;
