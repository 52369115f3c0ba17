#pragma once
// Puts the scene, camera and light kinds back to their start: no Types or
// Insts, nothing current, the pass state and walkers of a fresh program.
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvScene/QvScene.h"

// A free camera at the origin looking along +z with a field of view of 1,
// made the current one.
inline QvCameraInst* MakeCurrentFreeCamera(const char* name = "Main") {
    QvCameraInst* c = nullptr;
    if (!QvCamera.CreateInst(c, name)) return nullptr;
    c->m_iMode = QvCameraMode_Free;
    c->m_fFOV = 1.0f;
    c->m_fAspect = 1.0f;
    c->m_fNear = 1.0f;
    c->m_fFar = 5000.0f;
    c->Update();
    QvCamera.SetCurrentInst(c);
    return c;
}

// A scene Type of that view distance made the current one, with the free
// camera above; null when either cannot be made.
inline QvSceneType* MakeCurrentSceneAndCamera(float viewDistance = 1000.0f) {
    QvSceneType* scene = nullptr;
    if (!QvScene.CreateType(scene, "Scene")) return nullptr;
    scene->m_fViewDistance = viewDistance;
    QvScene.SetCurrentType(scene);
    return MakeCurrentFreeCamera() ? scene : nullptr;
}

inline void ResetSceneKinds() {
    QvScene.SetCurrentType(nullptr);
    QvScene.ReleaseAllTypes();
    QvScene = QvSceneSystem();
    QvCamera.ReleaseAllInsts(); // the scene link stays
    QvLight.ReleaseAllInsts();
}
