#pragma once
// For the body kinds' targets: a physics scene holding one ground volume (a
// box 1000 wide whose top is z = 0), made current, or null when it cannot be
// made. The caller releases the scenes, volumes and meshes.
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

namespace Fuzz {

inline QvPhysicsSceneType* CurrentGroundScene() {
    QvPhysicsSceneType* scene = nullptr;
    QvCollMeshType* groundType = nullptr;
    QvCollMeshInst* ground = nullptr;
    QvCollVolInst* vol = nullptr;
    if (!QvPhysicsScene.CreateType(scene, "Fuzz") ||
        !QvCollMesh.CreateBoxType(groundType, "Ground", {-500.0f, -500.0f, -10.0f}, {500.0f, 500.0f, 0.0f}, 0) ||
        !groundType->CreateInst(ground, "Ground") || !QvCollVol.CreateInst(vol, "Ground") ||
        !vol->AddCollMeshInst(ground))
        return nullptr;
    vol->UpdateBounds();
    scene->AddCollVolInst(vol);
    QvPhysicsScene.m_pCurrentType = scene;
    return scene;
}

// Four steps (integrate all, then collide all) of a body kind on the ground,
// `add`(scene) listing the bodies.
template <class TSystem, class FAdd>
void StepOnGround(TSystem& system, FAdd&& add) {
    QvPhysicsSceneType* scene = CurrentGroundScene();
    if (!scene) return;
    add(*scene);
    for (int i = 0; i < 4; ++i) {
        system.IntegrateAll();
        system.CollideAll();
    }
    QvPhysicsScene.m_pCurrentType = nullptr;
}

} // namespace Fuzz
