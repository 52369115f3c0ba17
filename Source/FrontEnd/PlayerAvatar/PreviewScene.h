#pragma once
// What the avatar preview and the trophy share: a camera, a light and a
// scene of their own, and a draw into a rectangle of the screen that puts
// back the camera and scene that were current before it.
// Main thread only.
#include "QvSystem/QvMaths/QvMaths.h"

struct QvCameraInst;
struct QvLightInst;
struct QvSceneType;

struct SPreviewView {
    static constexpr float c_fFieldOfView = 0.5235988f; // 30 degrees, vertical
    static constexpr float c_fNear = 1.0f;
    static constexpr uint32_t c_uDeviceAmbient = 0x00707070u;

    QvSceneType* m_pScene = nullptr;
    QvCameraInst* m_pCamera = nullptr;
    QvLightInst* m_pLight = nullptr;

    // The camera, the light (directional, from (1500, -2000, 1000) towards
    // the origin) and the scene (white shadow, ambient and fog colours) of
    // this name, the light in the scene; false at the first that fails.
    bool Create(const char* name);
    void Release();
    // The view's scene and lights current, the rectangle's viewport with
    // only its depth cleared, the camera at the eye current: left-handed
    // look-at to `at` with up z and a 30-degree perspective to `farPlane`;
    // depth test and writes on, the device ambient dim. False, with nothing
    // begun, without a device or the parts.
    bool Begin(float x, float y, float width, float height, const QvVec3& eye, const QvVec3& at, float farPlane);
    // Depth test off, the full viewport, and the camera and scene before Begin.
    void End();

private:
    QvCameraInst* m_pSavedCamera = nullptr;
    QvSceneType* m_pSavedScene = nullptr;
};
