#pragma once
// The football beside the mouse pointer: a model of its own, camera, light
// and scene, rolled by the pointer's movement (4 degrees per unit, about
// the axis across the movement) and drawn after the pointer, in the menus
// and over a match. Switched off by the user-interface option "ShowMouseBall",
// when it neither turns nor draws and keeps its orientation.
// Main thread only.
#include "QvSystem/QvMaths/QvMaths.h"

struct QvCameraInst;
struct QvLightInst;
struct QvSceneType;
struct QvModelType;

class CMouseFootball {
public:
    static constexpr float c_fOffsetX = 13.0f, c_fOffsetY = 29.0f, c_fDepth = 4800.0f;

    bool Create();
    void Release();
    // By the pointer's movement of the frame.
    void Spin(float dx, float dy);
    void Render();

    static bool IsEnabled();

    QvCameraInst* m_pCamera = nullptr;
    QvLightInst* m_pLight = nullptr;
    QvSceneType* m_pScene = nullptr;
    QvModelType* m_pModel = nullptr;
    QvQuat m_qOrientation = {0.0f, 0.0f, 0.0f, 1.0f};
    // Where it was last drawn (virtual screen).
    float m_fLastX = 0.0f, m_fLastY = 0.0f;
};

extern CMouseFootball MouseFootball;

// The device's ambient render state from the scene's ambient colour: the
// menus' stadium, the football, the avatar preview, the trophies and the
// match all set it so.
void SetAmbientRenderState(const QvSceneType* scene);
// A light of this type at the position shining towards the origin, diffuse
// 1.25 and white specular and ambient.
void SetSceneLight(QvLightInst& light, uint32_t type, const QvVec3& position);
