#pragma once
// A fading ribbon behind the ball from its last 50 positions; a display
// option of the player, presentation only (not in the state record).
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

struct QvDynMeshType;

class CBallTrail {
public:
    static constexpr int32_t c_iMaxPositions = 50;
    static constexpr int32_t c_iMaxVerts = 196;
    static constexpr int32_t c_iMaxFaces = 192;
    static constexpr float c_fHalfWidth = 16.0f;
    static constexpr float c_fHalfWidthStep = 0.24f;
    static constexpr float c_fAlpha = 50.0f;

    bool LoadAssets();
    void Release();
    void Clear() { m_iCount = 0; }
    void Enable() { m_bEnabled = true; }
    // Once per drawn frame while the match runs (the caller skips it while paused).
    void Update();
    void Render();
    void RestoreIndexBuffer();

    QvDynMeshType* m_pDynMeshType = nullptr;
    QvVec3 m_avPositions[c_iMaxPositions] = {}; // entry 0 the newest
    int32_t m_iCount = 0;
    bool m_bEnabled = true; // "Player.set" BallTrailIsEnabled

private:
    void BuildFaces();
};

extern CBallTrail BallTrail;
