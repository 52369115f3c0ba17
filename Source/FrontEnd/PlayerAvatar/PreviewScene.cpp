/*
 * Sets up and tears down a small 3D view drawn over the 2D menus. Create makes the parts once;
 * each draw is then a Begin, the caller's own rendering and an End. Begin saves the current camera
 * and scene in the view itself, so pairs on one view must not nest.
 */
#include "FrontEnd/PlayerAvatar/PreviewScene.h"

#include "FrontEnd/Backgrounds/MouseFootball.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvScene/QvScene.h"

// On a failure the parts already made stay in their members, and Release frees whichever exist.
bool SPreviewView::Create(const char* name) {
    if (!QvCamera.CreateInst(m_pCamera, name)) return false;
    if (!QvLight.CreateInst(m_pLight, name)) return false;
    SetSceneLight(*m_pLight, Platform::Graphics::LIGHT_DIRECTIONAL, {1500.0f, -2000.0f, 1000.0f});
    if (!QvScene.CreateType(m_pScene, name)) return false;
    m_pScene->m_uShadowCol = 0xFFFFFFFFu;
    m_pScene->m_AmbientCol = {1.0f, 1.0f, 1.0f, 1.0f};
    m_pScene->m_uFogCol = 0xFFFFFFFFu;
    m_pScene->m_bFogEnable = false;
    return m_pScene->AddLightInst(m_pLight);
}

void SPreviewView::Release() {
    if (m_pCamera) QvCamera.ReleaseInst(m_pCamera);
    m_pCamera = nullptr;
    if (m_pLight) QvLight.ReleaseInst(m_pLight);
    m_pLight = nullptr;
    if (m_pScene) {
        // The scene must not stay current once it is released, or QvScene would keep a dangling
        // pointer.
        if (QvScene.m_pCurrentType == m_pScene) QvScene.SetCurrentType(nullptr);
        m_pScene->Release();
    }
    m_pScene = nullptr;
}

bool SPreviewView::Begin(float x, float y, float width, float height, const QvVec3& eye, const QvVec3& at,
                         float farPlane) {
    // Written as a negated test so that a NaN height is refused too; the aspect below divides by
    // it.
    if (!m_pScene || !m_pCamera || !m_pLight || !QvGraph9.m_pD3DDevice || !(height > 0.0f)) return false;
    m_pSavedCamera = QvCamera.m_pCurrentInst;
    m_pSavedScene = QvScene.m_pCurrentType;
    QvScene.SetCurrentType(m_pScene);
    SetAmbientRenderState(m_pScene);
    m_pScene->SetLights();
    QvGraph9.SetViewport(x, y, width, height);
    QvGraph9.Clear(Platform::Graphics::CLEAR_ZBUFFER, 0);
    QvCameraInst& camera = *m_pCamera;
    camera.m_vPos = eye;
    camera.m_vLookAt = at;
    camera.m_fFOV = c_fFieldOfView;
    camera.m_fAspect = width / height;
    camera.m_fNear = c_fNear;
    camera.m_fFar = farPlane;
    QvMat4LookAtLH(camera.m_ViewMatrix, eye, at, {0.0f, 0.0f, 1.0f});
    QvCamera.SetCurrentInst(&camera);
    QvMat4 projection;
    QvMat4PerspectiveFovLH(projection, c_fFieldOfView, camera.m_fAspect, c_fNear, farPlane);
    QvGraph9.SetViewTransform(camera.m_ViewMatrix);
    QvGraph9.SetProjectionTransform(projection);
    QvGraph9.SetZEnable(true);
    QvGraph9.SetZWriteEnable(true);
    QvGraph9.SetAmbient(c_uDeviceAmbient);
    m_pLight->SetLight(0);
    return true;
}

// Call it only after a Begin that returned true, since otherwise the saved pointers are null or
// from an earlier draw.
void SPreviewView::End() {
    QvGraph9.SetZEnable(false);
    QvGraph9.RestoreViewport();
    QvCamera.SetCurrentInst(m_pSavedCamera);
    QvScene.SetCurrentType(m_pSavedScene);
}
