#pragma once
// Puts the scene, camera and light kinds back to their start: no Types or
// Insts, nothing current, the pass state and walkers of a fresh program.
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
