/*
 * Draws a lit football beside the mouse pointer and rolls it as the pointer moves. Create builds
 * its camera, light, scene and model, Spin gathers each movement into m_qOrientation, and Render
 * draws the model with that orientation. Render borrows the current camera and scene slots and
 * puts the former occupants back, so it can run in the middle of another scene's frame. The
 * ambient helper here also serves the stadium background.
 */
#include "FrontEnd/Backgrounds/MouseFootball.h"

#include <cmath>

#include "Application/Settings/Owners/SettingsOwners.h"
#include "Game/Camera/FsCamera.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvGUI/QvMouse.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvLight/QvLight.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvScene/QvScene.h"

CMouseFootball MouseFootball;

namespace {

constexpr float c_fPi = 3.14159265358979f;
constexpr int32_t c_iPointLight = 3;

// Clamps to 0..1, then rounds to a byte: 0.5 gives 128, and 1.5 gives 255.
uint32_t Channel(float v) {
    const float c = v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
    return (uint32_t)(c * 255.0f + 0.5f);
}

} // namespace

void SetAmbientRenderState(const QvSceneType* scene) {
    if (!scene || !QvGraph9.m_pD3DDevice) return;
    const QvVec4& a = scene->m_AmbientCol;
    // Alpha goes in the top byte, then red, green and blue: the football's {1.5, 1.5, 1.5, 1}
    // becomes 0xFFFFFFFF.
    QvGraph9.SetAmbient(Channel(a.w) << 24 | Channel(a.x) << 16 | Channel(a.y) << 8 | Channel(a.z));
}

void SetSceneLight(QvLightInst& inst, uint32_t type, const QvVec3& position) {
    Platform::Graphics::Light& light = inst.m_Light;
    light.Type = type;
    // The direction is the position negated and brought to unit length: a light at (0, 0, 2)
    // shines along (0, 0, -1). A light at the origin would have no direction.
    QvVec3 direction = {-position.x, -position.y, -position.z};
    QvVec3Normalize(direction, direction);
    light.Position = {position.x, position.y, position.z};
    light.Direction = {direction.x, direction.y, direction.z};
    light.Diffuse = {1.25f, 1.25f, 1.25f, 1.0f};
    light.Specular = light.Ambient = {1.0f, 1.0f, 1.0f, 1.0f};
}

bool CMouseFootball::IsEnabled() { return UserInterfaceSettings.m_bShowMouseBall; }

bool CMouseFootball::Create() {
    Release();
    if (!QvCamera.CreateInst(m_pCamera, "FreeView")) return false;
    m_pCamera->m_iMode = QvCameraMode_Free;
    m_pCamera->m_fFOV = 0.2617994f;
    m_pCamera->m_fNear = 1.0f;
    m_pCamera->m_fFar = 16384.0f;
    m_pCamera->m_vPos = {0.0f, 0.0f, 664.0f};
    m_pCamera->m_vAngles = {-c_fPi, 0.0f, 0.0f};
    m_pCamera->m_fMaxSpeed = 10.0f;
    m_pCamera->m_fTurnRate = 0.005f;
    m_pCamera->m_fAspect = (float)QvConfig.VirtualScreenWidth / (float)QvConfig.VirtualScreenHeight;
    m_pCamera->CalcFocalLength();
    m_pCamera->UpdateFreeView();
    if (!QvLight.CreateInst(m_pLight, "Point Light")) return false;
    SetSceneLight(*m_pLight, c_iPointLight, {-750000.0f, -1500000.0f, 2000000.0f});
    if (!QvScene.CreateType(m_pScene, "Scene")) return false;
    m_pScene->m_AmbientCol = {1.5f, 1.5f, 1.5f, 1.0f};
    if (!m_pScene->AddLightInst(m_pLight)) return false;
    // The model is loaded last, so a failure in an earlier step leaves m_pModel null and Render
    // returns at once.
    return QvModel.LoadType(m_pModel, "Game/Football");
}

void CMouseFootball::Release() {
    if (m_pModel) m_pModel->Release();
    m_pModel = nullptr;
    // The scene goes before the light, because its list refers to that light.
    if (m_pScene) {
        if (QvScene.m_pCurrentType == m_pScene) QvScene.SetCurrentType(nullptr);
        m_pScene->Release();
    }
    m_pScene = nullptr;
    if (m_pLight) QvLight.ReleaseInst(m_pLight);
    m_pLight = nullptr;
    if (m_pCamera) {
        if (QvCamera.m_pCurrentInst == m_pCamera) QvCamera.SetCurrentInst(nullptr);
        QvCamera.ReleaseInst(m_pCamera);
    }
    m_pCamera = nullptr;
}

void CMouseFootball::Spin(float dx, float dy) {
    if (!IsEnabled()) return;
    // Four degrees per unit, in radians: a movement of (6, 8) has length 10 and turns the ball 40
    // degrees, about 0.698.
    const float angle = std::sqrt(dx * dx + dy * dy) * 4.0f * c_fPi / 180.0f;
    // Written as a negation so that NaN is turned away as well as zero, which has no axis to
    // normalise.
    if (!(angle > 0.0f)) return;
    // The movement turned by a right angle within the screen plane: moving along x, (1, 0), rolls
    // about (0, 1, 0).
    QvVec3 axis = {-dy, dx, 0.0f};
    QvVec3Normalize(axis, axis);
    QvQuat turn, turned;
    QvQuatRotationAxis(turn, axis, angle);
    QvQuatMultiply(turned, m_qOrientation, turn);
    m_qOrientation = turned;
}

void CMouseFootball::Render() {
    if (!IsEnabled() || !m_pCamera || !m_pScene || !m_pModel || !QvGraph9.m_pD3DDevice || !QvGUI.m_pMouse) return;
    // Kept to be put back at the end; either may be null.
    QvCameraInst* camera = QvCamera.m_pCurrentInst;
    QvSceneType* scene = QvScene.m_pCurrentType;
    QvCamera.SetCurrentInst(m_pCamera);
    QvScene.SetCurrentType(m_pScene);
    SetAmbientRenderState(m_pScene);
    m_pScene->SetLights();
    m_pCamera->m_fAspect = (float)QvConfig.VirtualScreenWidth / (float)QvConfig.VirtualScreenHeight;
    QvCamera.SetTransforms();
    m_fLastX = QvGUI.m_pMouse->m_Position.x + c_fOffsetX;
    m_fLastY = QvGUI.m_pMouse->m_Position.y + c_fOffsetY;
    const QvVec3 at = ScreenPointToWorld({m_fLastX, m_fLastY, c_fDepth});
    QvMat4 world;
    QvMat4RotationQuat(world, m_qOrientation);
    // The fourth row holds the translation. It is filled after QvMat4RotationQuat, which writes
    // the matrix.
    world.m[3][0] = at.x;
    world.m[3][1] = at.y;
    world.m[3][2] = at.z;
    m_pModel->Render(world);
    QvCamera.SetCurrentInst(camera);
    QvScene.SetCurrentType(scene);
    // Restoring the slots alone would leave the football's ambient and lights in force, so the
    // former scene's are applied again.
    if (scene) {
        SetAmbientRenderState(scene);
        scene->SetLights();
    }
}
