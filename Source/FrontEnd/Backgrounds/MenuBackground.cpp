/*
 * Draws the match stadium as a menu backdrop from a slowly circling camera. Create builds a scene
 * that only borrows the match world's instances, so that world has to be prepared first for them
 * to appear. Animate advances the angle and Render turns it into a camera position, so drawing
 * twice without animating gives the same view. Render leaves its own scene and camera current.
 */
#include "FrontEnd/Backgrounds/MenuBackground.h"

#include <cmath>

#include "FrontEnd/Backgrounds/MouseFootball.h"
#include "Game/Game/Crowd/Crowd.h"
#include "Game/Game/Game.h"
#include "Game/Game/GoalNets/GoalNets.h"
#include "Game/Game/Stadium/Stadium.h"
#include "Game/Game/Weather/Weather.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvDynMesh/QvDynMesh.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvScene/QvScene.h"

CUIBackground UIBackground;

namespace {

constexpr float c_fFar = 80000.0f, c_fFogEnd = 10000.0f;
constexpr uint32_t c_uModelAlphaRef = 140, c_uMeshAlphaRef = 40;
constexpr QvMat4 c_Identity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// A null instance counts as success, so a missing part is skipped and only a failed add gives
// false.
template <class TInst, class FAdd>
bool AddIf(TInst* inst, FAdd&& add) {
    return !inst || add(inst);
}

} // namespace

bool CUIBackground::Create() {
    Release();
    if (!QvScene.CreateType(m_pScene, "UIBackground")) return false;
    m_pScene->m_bFogEnable = true;
    m_pScene->m_fViewDistance = c_fFar;
    m_pScene->m_fFogEnd = c_fFogEnd;
    Weather.CopyToScene(m_pScene, false);
    // What the match world's preparation made; a headless world has none.
    QvSceneType* s = m_pScene;
    const bool added = AddIf(CGame::SceneLight(), [s](QvLightInst* i) { return s->AddLightInst(i); }) &&
                       AddIf(Stadium.StadiumInst(), [s](QvModelInst* i) { return s->AddModelInst(i); }) &&
                       AddIf(Stadium.GoalsInst(), [s](QvModelInst* i) { return s->AddModelInst(i); }) &&
                       AddIf(GoalNets.Net(0).m_pMeshInst, [s](QvDynMeshInst* i) { return s->AddDynMeshInst(i); }) &&
                       AddIf(GoalNets.Net(1).m_pMeshInst, [s](QvDynMeshInst* i) { return s->AddDynMeshInst(i); });
    if (!added) return false;
    if (!QvCamera.CreateInst(m_pCamera, "UIBackground")) return false;
    m_pCamera->m_iMode = QvCameraMode_Targeted;
    m_pCamera->m_fFOV = 1.0471976f;
    m_pCamera->m_fNear = 1.0f;
    m_pCamera->m_fFar = c_fFar;
    m_pCamera->m_fLookLag = 0.1f;
    // The camera keeps the address of m_vTarget, so this object must outlive the camera.
    m_pCamera->m_pTarget = &m_vTarget;
    m_pCamera->m_vLookAt = m_vTarget;
    UpdateAspectRatio();
    return true;
}

// The scene and camera are taken out of the current slots before they are released, so neither
// slot is left pointing at a released object. It can be called again, as the pointers are nulled.
void CUIBackground::Release() {
    if (m_pScene) {
        if (QvScene.m_pCurrentType == m_pScene) QvScene.SetCurrentType(nullptr);
        // Only the lists go: the Insts stay the match's.
        m_pScene->Release();
    }
    m_pScene = nullptr;
    if (m_pCamera) {
        if (QvCamera.m_pCurrentInst == m_pCamera) QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseInst(m_pCamera);
    }
    m_pCamera = nullptr;
}

void CUIBackground::Animate() {
    m_fAngle += c_fStep;
    // Subtracting a turn keeps the remainder, so the motion has no jump. One subtraction is
    // enough, as a step is far smaller than a turn.
    if (m_fAngle >= c_fFullTurn) m_fAngle -= c_fFullTurn;
    Crowd.AnimateTextures();
    Weather.UpdatePrecipitation();
}

void CUIBackground::UpdateAspectRatio() {
    // A zero height would divide by zero, so the camera then keeps its earlier aspect.
    if (m_pCamera && QvConfig.VirtualScreenHeight > 0)
        m_pCamera->m_fAspect = (float)QvConfig.VirtualScreenWidth / (float)QvConfig.VirtualScreenHeight;
}

QvVec3 CUIBackground::CameraPosition() const {
    // The path is an ellipse: angle 0 gives (0, 6000, 1500), a quarter turn (10000, 0, 1500), and
    // the starting 225 degrees about (-7071, -4243, 1500).
    return {c_fOrbitX * std::sin(m_fAngle), c_fOrbitY * std::cos(m_fAngle), c_fHeight};
}

void CUIBackground::Render() {
    if (!m_pScene || !m_pCamera || !QvGraph9.m_pD3DDevice) return;
    using namespace Platform::Graphics;
    // The fog colour the last frame left.
    QvGraph9.Clear(CLEAR_TARGET | CLEAR_ZBUFFER, m_pScene->m_uFogCol);
    QvScene.SetCurrentType(m_pScene);
    // Comes before SetAmbientRenderState, which reads the ambient colour from this scene.
    Weather.CopyToScene(m_pScene, false);
    SetAmbientRenderState(m_pScene);
    m_pScene->SetLights();
    QvCamera.SetCurrentInst(m_pCamera);
    // A resolution change moves the virtual screen's width.
    UpdateAspectRatio();
    // The position must be set before Update and SetTransforms, or the view would lag behind the
    // angle.
    m_pCamera->m_vPos = CameraPosition();
    m_pCamera->m_vLookAt = m_vTarget;
    m_pCamera->Update();
    QvCamera.SetTransforms();
    QvScene.SetFogStates();
    // Sky and sun are drawn without a depth test, and everything after them covers them.
    QvGraph9.SetZEnable(false);
    Sky.Render();
    Weather.RenderSun();
    QvGraph9.SetZEnable(true);
    QvGraph9.SetZWriteEnable(true);
    QvGraph9.SetAlphaRef(c_uModelAlphaRef);
    QvModelSystem::UpdateSceneInstMatrices();
    QvModelSystem::CullSceneInsts();
    QvModelSystem::RenderSceneInsts();
    if (QvModelType* pitch = CGame::PitchModel()) {
        // The pitch is tested against the models' depth but writes none of its own, so it cannot
        // hide the nets drawn next.
        QvGraph9.SetZWriteEnable(false);
        pitch->Render(c_Identity);
        QvGraph9.SetZWriteEnable(true);
    }
    QvGraph9.SetAlphaRef(c_uMeshAlphaRef);
    QvDynMeshSystem::RenderSceneInsts();
    // Rain or snow and the flare go over the whole picture, the flare after fog is cleared. Depth
    // testing is still off on return.
    QvGraph9.SetZEnable(false);
    Weather.RenderPrecipitation();
    QvScene.ClearFogStates();
    Weather.RenderLensFlare();
}
