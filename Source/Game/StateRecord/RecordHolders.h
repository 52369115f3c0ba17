#pragma once
// STAND-IN: what the modules not built yet keep in the state record, held at
// their reset values so that every block of the record is written, read back
// and compared now. Each module's own issue replaces its holder: the camera
// and the overlays with the presentation's, the player switch with #39.
#include <cstdint>

#include "Game/StateRecord/StateRecord.h"

class CRobustSnapshot;

struct SRecordHolders {
    // The direct fields without a live owner yet.
    int32_t m_aiOverlays[16];                   // phase, restart and event overlays, shoot-out overlay
    uint8_t m_aCameras[88];                     // current camera and the seven camera positions
    int32_t m_iNumFramesLeftTilAnimHitsTheGround;
    // The ball animation Inst while the match has none (a headless match).
    int32_t m_iBallAnimType, m_iBallAnimNextType;
    float m_fBallAnimSpeed, m_fBallAnimFrame;
    QvVec3 m_vBallAnimVel;
    QvQuat m_qBallAnimRot;
    int32_t m_iBallAnimBlendCounter;
    QvVec3 m_vBallAnimBlendPrevTrans;

    // The store blocks of modules not built yet.
    int32_t m_aiPlayerControllingGK[2];

    // Everything to its reset value.
    void Reset();
    void ResetBallAnim();

    // The store blocks, in store order by module.
    void WritePlayerSwitch(CRobustSnapshot& s) const;
    void ReadPlayerSwitch(CRobustSnapshot& s);
    bool ComparePlayerSwitch(CRobustSnapshot& s) const;
};

extern SRecordHolders RecordHolders;
