#pragma once
// Puts the scene, camera and light kinds back to their start: no Types or
// Insts, nothing current, the pass state and walkers of a fresh program.
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvMesh/QvModel.h"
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

// One frame of the scene's solids in the match's order: the scene current,
// its ambient and lights on the device, the current camera's transforms, the
// target and depth cleared, the model matrices updated, the solids walked.
inline void DrawSolidsFrame(QvSceneType* scene, uint32_t clear) {
    QvScene.SetCurrentType(scene);
    QvGraph9.SetAmbient(scene->m_uFixedFunctionAmbient);
    scene->SetLights();
    QvCamera.SetTransforms();
    QvGraph9.BeginScene();
    QvGraph9.Clear(Platform::Graphics::CLEAR_TARGET | Platform::Graphics::CLEAR_ZBUFFER, clear);
    QvModel.UpdateSceneInstMatrices();
    QvScene.Walk(QvSceneWalk_Solids);
    QvGraph9.EndScene();
}
