/*
 * Keeps placeholder ball animation values for the state record and puts them back to their resting
 * state on request.
 */
#include "Game/Game/StateRecord/RecordHolders.h"

#include <cstring>

// Being global, it starts all zero, with speed 0 and no valid rotation, until Reset runs.
SRecordHolders RecordHolders;

namespace {

constexpr QvQuat c_qIdentity = {0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

void SRecordHolders::Reset() {
    m_iNumFramesLeftTilAnimHitsTheGround = 0;
    ResetBallAnim();
}

void SRecordHolders::ResetBallAnim() {
    m_iBallAnimType = 0;
    m_iBallAnimNextType = -1;
    m_fBallAnimSpeed = 1.0f;
    m_fBallAnimFrame = 0.0f;
    m_vBallAnimVel = {0.0f, 0.0f, 0.0f};
    m_qBallAnimRot = c_qIdentity;
    m_iBallAnimBlendCounter = 0;
    m_vBallAnimBlendPrevTrans = {0.0f, 0.0f, 0.0f};
}
