/*
 * Answers render-side questions by reading the QvScene, QvCamera and QvLight globals on each call,
 * and passes scene walks, fog states and reflection setup on to them. It holds no state, so a
 * setter here changes QvScene itself and the next getter sees it. BeginReflection and
 * EndReflection bracket a reflection pass.
 */
#include "QvSystem/QvScene/QvSceneView.h"

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLight/QvLight.h"

QvSceneViewSystem QvSceneView;

bool QvSceneViewSystem::Wireframe() const { return QvScene.m_bWireframe; }
uint32_t QvSceneViewSystem::CullMode() const { return QvScene.m_uCullMode; }

QvVec4 QvSceneViewSystem::AmbientCol() const {
    return QvScene.m_pCurrentType ? QvScene.m_pCurrentType->m_AmbientCol : QvVec4{0, 0, 0, 0};
}

bool QvSceneViewSystem::FogEnabled() const { return QvScene.m_pCurrentType && QvScene.m_pCurrentType->m_bFogEnable; }

QvVec3 QvSceneViewSystem::UpVector() const {
    return QvScene.m_pCurrentType ? QvScene.m_pCurrentType->m_vUpVector : QvVec3{0, 0, 1};
}

// These three return references into QvScene, so a held reference shows the new plane after the
// next BeginReflection or SetRefractionPlane. Copy the value to keep the old one.
const QvVec4& QvSceneViewSystem::ReflectionPlane() const { return QvScene.m_ReflectionPlane; }
const QvVec4& QvSceneViewSystem::RefractionPlane() const { return QvScene.m_RefractionPlane; }
const QvVec4& QvSceneViewSystem::MurkyCol() const { return QvScene.m_MurkyCol; }

QvVec3 QvSceneViewSystem::CameraWorldPos() const {
    return QvCamera.m_pCurrentInst ? QvCamera.m_pCurrentInst->m_vPos : QvVec3{0, 0, 0};
}

const Platform::Graphics::Light* QvSceneViewSystem::EffectLight(int slot) const {
    if (slot < 0 || slot > 1) return nullptr;
    const QvLightInst* light = QvLight.SlotLight(slot);
    return light ? &light->m_Light : nullptr;
}

int32_t QvSceneViewSystem::LightIndex() const { return QvScene.m_iCurrentLightIndex; }

void QvSceneViewSystem::StoreLightMatrices(const QvMat4& view, const QvMat4& projection) {
    const int32_t i = QvScene.m_iCurrentLightIndex;
    // An index outside the arrays means no light is selected for storing, and the call leaves
    // every stored matrix as it was.
    if (i < 0 || i >= QvSceneSystem::c_iLightMatrices) return;
    QvScene.m_LightViews[i] = view;
    QvScene.m_LightProjs[i] = projection;
}

QvMat4 QvSceneViewSystem::ShadowLightViewProj(int index) const { return QvScene.LightViewProj(index); }

void QvSceneViewSystem::Walk(QvSceneWalk walk) const { QvScene.Walk(walk); }
void QvSceneViewSystem::SetFogStates() const { QvScene.SetFogStates(); }
void QvSceneViewSystem::ClearFogStates() const { QvScene.ClearFogStates(); }

void QvSceneViewSystem::BeginReflection(const QvVec4& plane) {
    // SetReflectionView takes no plane argument, so the plane is stored before the call.
    QvScene.m_ReflectionPlane = plane;
    QvScene.SetReflectionView();
}

void QvSceneViewSystem::EndReflection() {
    QvScene.ResetCullMode();
    // Without a current camera the view transform is left as the pass set it; the cull mode is
    // reset either way.
    if (const QvCameraInst* c = QvCamera.m_pCurrentInst) QvGraph9.SetViewTransform(c->m_ViewMatrix);
}

void QvSceneViewSystem::SetRefractionPlane(const QvVec4& plane) { QvScene.m_RefractionPlane = plane; }
