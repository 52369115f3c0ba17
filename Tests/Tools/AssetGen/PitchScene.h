#pragma once
// The generated tree's pitch under its sun, seen from a targeted camera above
// the touchline looking down on the centre spot, made current; for the tests
// that draw footballers on the pitch. The kinds' Release walks free it.
#include <gtest/gtest.h>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvScene/QvScene.h"

struct SPitchScene {
    QvCameraInst* pCamera = nullptr;
    QvSceneType* pScene = nullptr;
    QvVec3 vSpot = {0.0f, 0.0f, 0.0f}; // what the camera looks at

    // The camera at that height and distance from the spot, the frame's aspect.
    void Make(float aspect, float back, float height) {
        ASSERT_TRUE(QvCamera.CreateInst(pCamera, "Overhead"));
        QvCameraInst& c = *pCamera;
        c.m_iMode = QvCameraMode_Targeted;
        c.m_fFOV = 1.0f;
        c.m_fAspect = aspect;
        c.m_fNear = 10.0f;
        c.m_fFar = 20000.0f;
        c.m_vPos = {0.0f, -back, height};
        c.m_vLookAt = vSpot;
        c.m_pTarget = &vSpot;
        c.m_fLookLag = 1.0f;
        ASSERT_TRUE(QvScene.CreateType(pScene, "Scene"));
        pScene->m_AmbientCol = {0.4f, 0.4f, 0.4f, 1.0f};
        pScene->m_fViewDistance = 10000.0f;
        QvScene.SetCurrentType(pScene);
        c.Update();
        QvCamera.SetCurrentInst(pCamera);
        QvLightInst* sun = nullptr;
        ASSERT_TRUE(QvLight.LoadInst(sun, "Game/Sun"));
        ASSERT_TRUE(pScene->AddLightInst(sun));
        QvModelType* pitchType = nullptr;
        ASSERT_TRUE(QvModel.LoadType(pitchType, "Game/Pitch"));
        QvModelInst* pitch = nullptr;
        ASSERT_TRUE(pitchType->CreateInst(pitch, "Pitch"));
        ASSERT_TRUE(pScene->AddModelInst(pitch));
    }
};
