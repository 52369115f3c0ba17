#include "NullDrawing.h"

#include "Ball/Ball/Ball.h"
#include "Ball/Ball/BallTrail.h"
#include "Player/PlayerRender.h"
#include "Platform/Graphics/Device/GraphicsTypes.h"
#include "Platform/Graphics/Driver/Driver.h"
#include "Platform/Graphics/Null/NullDevice.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMesh/QvModel.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvGraph9/QvVertDecl/QvVertDecl.h"

namespace NullDrawing {

namespace {

constexpr uint32_t c_uClearColour = 0xFF204020;

struct SState {
    bool bOpen = false;
    Platform::Graphics::Backend eBackend = Platform::Graphics::Backend::OpenGL;
    QvCameraInst* pCamera = nullptr;
    QvSceneType* pScene = nullptr; // what the players' culling looks through
    int64_t iFrames = 0;
    int64_t iDrawCalls = 0;
};
SState s_State;

} // namespace

bool Open(std::string& error) {
    Close();
    s_State.eBackend = Platform::Graphics::SelectedBackend();
    Platform::Graphics::SelectBackend(Platform::Graphics::Backend::Null);
    Platform::Graphics::ResetNullSettings();
    QvGraph9 = QvGraph9System();
    if (!QvGraph9.InitSystem()) {
        Platform::Graphics::SelectBackend(s_State.eBackend);
        error = "the null graphics device could not be started";
        return false;
    }
    s_State.bOpen = true;
    // Beyond a touch line, where the match's free camera starts.
    if (!QvCamera.CreateInst(s_State.pCamera, "Free Camera")) {
        Close();
        error = "the camera could not be made";
        return false;
    }
    QvCameraInst& c = *s_State.pCamera;
    c.m_iMode = QvCameraMode_Free;
    c.m_fFOV = 1.0471976f;
    c.m_fAspect = 4.0f / 3.0f;
    c.m_fNear = 1.0f;
    c.m_fFar = 80000.0f;
    c.m_vPos = {0.0f, 4000.0f, 300.0f};
    c.m_vAngles = {1.5707964f, 0.0f, 0.0f};
    c.Update();
    QvCamera.SetCurrentInst(s_State.pCamera);
    if (!QvScene.CreateType(s_State.pScene, "Null Drawing")) {
        Close();
        error = "the scene could not be made";
        return false;
    }
    s_State.pScene->m_fViewDistance = 80000.0f;
    QvScene.SetCurrentType(s_State.pScene);
    return true;
}

void Close() {
    if (!s_State.bOpen) return;
    if (s_State.pScene) {
        QvScene.SetCurrentType(nullptr);
        s_State.pScene->Release();
    }
    if (s_State.pCamera) {
        QvCamera.SetCurrentInst(nullptr);
        s_State.pCamera->Release();
    }
    QvGraph9.ReleaseSystem();
    QvVertDecl.ReleaseAllTypes();
    Platform::Graphics::SelectBackend(s_State.eBackend);
    s_State = SState();
}

bool IsOpen() { return s_State.bOpen; }

void RenderFrame(void*) {
    if (!s_State.bOpen) return;
    Platform::Graphics::NullDevice* device = Platform::Graphics::NullDevice::Current();
    if (device) device->ClearDraws();
    QvCamera.SetTransforms();
    QvGraph9.BeginScene();
    QvGraph9.Clear(Platform::Graphics::CLEAR_TARGET | Platform::Graphics::CLEAR_ZBUFFER, c_uClearColour);
    if (Ball.m_pModelType && Ball.m_pModelInst && Ball.m_pModelInst->m_bShown)
        Ball.m_pModelType->Render(Ball.m_pModelInst->m_Matrix);
    CPlayerRender::UpdateAccessories();
    CPlayerRender::RenderAll();
    BallTrail.Render();
    CPlayerRender::RenderAllHair();
    CPlayerRender::RenderGhostKeepers();
    QvGraph9.EndScene();
    QvGraph9.Present();
    ++s_State.iFrames;
    if (device) s_State.iDrawCalls += (int64_t)device->Draws().size();
}

int64_t FramesDrawn() { return s_State.iFrames; }
int64_t DrawCalls() { return s_State.iDrawCalls; }

} // namespace NullDrawing
