#pragma once
// The stadium circled behind every menu: a scene of its own holding the
// match's light, stadium, goals and nets that the match world's preparation
// made, seen from a camera orbiting the pitch centre once in 72000 front-end
// frames (the angle moves only while the front-end loop animates it, never
// in a match). Drawn first in every front-end frame, with the match's sky,
// sun, rain or snow and lens flare.
// Main thread only.
#include "QvSystem/QvMaths/QvMaths.h"

struct QvCameraInst;
struct QvSceneType;

class CUIBackground {
public:
    static constexpr float c_fStartAngle = 3.9269907f; // 225 degrees
    static constexpr float c_fStep = 0.00008726647f; // 0.005 degrees a frame
    static constexpr float c_fFullTurn = 6.2831853f;
    static constexpr float c_fOrbitX = 10000.0f, c_fOrbitY = 6000.0f, c_fHeight = 1500.0f;

    bool Create();
    void Release();
    void Animate();
    void Render();
    void UpdateAspectRatio();
    // The camera's place at the current angle.
    QvVec3 CameraPosition() const;

    QvSceneType* m_pScene = nullptr;
    QvCameraInst* m_pCamera = nullptr;
    QvVec3 m_vTarget = {0.0f, 0.0f, 0.0f};
    float m_fAngle = c_fStartAngle;
};

extern CUIBackground UIBackground;
