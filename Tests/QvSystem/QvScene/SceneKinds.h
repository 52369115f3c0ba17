#pragma once
// Puts the scene, camera and light kinds back to their start: no Types or
// Insts, nothing current, the pass state and walkers of a fresh program; and
// the current camera the scene tests draw through.
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvScene/QvScene.h"

inline void ResetSceneKinds() {
    QvScene.SetCurrentType(nullptr);
    QvScene.ReleaseAllTypes();
    QvScene = QvSceneSystem();
    QvCamera.ReleaseAllInsts(); // the scene link stays
    QvLight.ReleaseAllInsts();
}

// A free camera at the origin looking along +z (near 1, far 5000, one radian
// wide), made current.
inline QvCameraInst* MakeCurrentCamera() {
    QvCameraInst* c = nullptr;
    if (!QvCamera.CreateInst(c, "Main")) return nullptr;
    c->m_iMode = QvCameraMode_Free;
    c->m_fFOV = 1.0f;
    c->m_fAspect = 1.0f;
    c->m_fNear = 1.0f;
    c->m_fFar = 5000.0f;
    c->Update();
    QvCamera.SetCurrentInst(c);
    return c;
}
