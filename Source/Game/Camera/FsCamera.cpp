/*
 * Creates the match's cameras, places them round the pitch, moves them on each update and picks
 * which one the engine draws from. Init makes the cameras and Reset gives the rails their end
 * points, so both come before Update. Update and Reset leave these cameras alone while the main
 * one is null. The targeted and rail cameras hold pointers to their targets, so they follow the
 * ball without being told. The two functions at the end convert points between the world and a
 * screen 1024 wide.
 */
#include "Game/Camera/FsCamera.h"

#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvInput/QvInput.h"

SFsCameraNeighbours FsCameraNeighbours;
CFsCamera FsCamera;

namespace {

constexpr float c_fFar = 80000.0f;

// On failure the pointer is nulled, so the null tests elsewhere and a later Release can rely on
// it.
bool Create(QvCameraInst*& camera, const char* name, int32_t mode, float nearPlane, float farPlane) {
    if (!QvCamera.CreateInst(camera, name)) {
        camera = nullptr;
        return false;
    }
    camera->m_iMode = mode;
    camera->m_fFOV = CFsCamera::c_fFieldOfView;
    camera->m_fNear = nearPlane;
    camera->m_fFar = farPlane;
    return true;
}

void ReleaseOne(QvCameraInst*& camera) {
    if (camera) QvCamera.ReleaseInst(camera);
    camera = nullptr;
}

bool IsSpectatingOrReplay() { return FsCameraNeighbours.IsNetworkSpectating() || GameMode == eGameMode_ReplayPlayback; }

// The virtual screen 1024 wide for one conversion.
class CScreenWidth1024 {
public:
    // The destructor puts the old width back on leaving the scope, so other users of the setting
    // never keep the 1024.
    CScreenWidth1024() : m_iSaved(QvConfig.VirtualScreenWidth) { QvConfig.VirtualScreenWidth = 1024; }
    ~CScreenWidth1024() { QvConfig.VirtualScreenWidth = m_iSaved; }

private:
    decltype(QvConfig.VirtualScreenWidth) m_iSaved;
};

} // namespace

CFsCamera::CFsCamera() : m_ShoulderCamera(ShoulderCamera) {}

// Stops at the first camera that fails and leaves the earlier ones in place; Release copes with
// such a partial set.
bool CFsCamera::Init() {
    if (!m_ShoulderCamera.Init()) return false;
    const QvVec3* ball = &Ball.GetPos();
    if (!Create(m_pMainGameCamera, "Main Game Camera", QvCameraMode_Targeted, 1.0f, c_fFar)) return false;
    m_pMainGameCamera->m_fLookLag = 0.1f;
    m_pMainGameCamera->m_pTarget = ball;
    if (!Create(m_pGameEventCamera, "Game Event Camera", QvCameraMode_Targeted, 1.0f, c_fFar)) return false;
    m_pGameEventCamera->m_fLookLag = 1.0f;
    // Aimed at a member instead of the ball, so writing m_vGameEventTarget is enough to turn this
    // camera.
    m_pGameEventCamera->m_pTarget = &m_vGameEventTarget;
    for (QvCameraInst** rail : {&m_pNearRailCamera, &m_pFarRailCamera}) {
        if (!Create(*rail, rail == &m_pNearRailCamera ? "Near Rail Camera" : "Far Rail Camera", QvCameraMode_Rail, 1.0f,
                    c_fFar))
            return false;
        (*rail)->m_fMaxSpeed = 15.0f;
        (*rail)->m_fSpeedFactor = 0.01f;
        (*rail)->m_fLookLag = 0.05f;
        (*rail)->m_pTarget = ball;
    }
    if (!Create(m_pPlayerCamera, "Player Camera", QvCameraMode_Targeted, 1.0f, c_fFar)) return false;
    m_pPlayerCamera->m_vPos = {0.0f, 4000.0f, 500.0f};
    m_pPlayerCamera->m_fLookLag = 0.1f;
    m_pPlayerCamera->m_pTarget = ball;
    // From a height of 7500 the ground at height 0 falls between the near plane, 500, and the far
    // plane, 10000.
    if (!Create(m_pOverheadCamera, "Overhead Camera", QvCameraMode_Free, 500.0f, 10000.0f)) return false;
    m_pOverheadCamera->m_vPos = {0.0f, 0.0f, 7500.0f};
    m_pOverheadCamera->m_vAngles = {3.1415927f, 0.0f, 0.0f};
    if (!Create(m_pFreeCamera, "Free Camera", QvCameraMode_Free, 1.0f, c_fFar)) return false;
    m_pFreeCamera->m_vPos = {0.0f, 4000.0f, 300.0f};
    m_pFreeCamera->m_vAngles = {1.5707964f, 0.0f, 0.0f};
    m_pFreeCamera->m_fMaxSpeed = 25.0f;
    m_pFreeCamera->m_fTurnRate = 0.005f;
    // Forward, backward, left, right, up, down from the user's bindings.
    const CKeyBindings::EControl keys[QvCameraInst::c_iKeys] = {
        CKeyBindings::eControl_MoveForward, CKeyBindings::eControl_MoveBackward, CKeyBindings::eControl_StrafeLeft,
        CKeyBindings::eControl_StrafeRight, CKeyBindings::eControl_MoveTo,       CKeyBindings::eControl_RequestPass};
    // The keys are copied here, not looked up on each frame, so a binding changed later has no
    // effect until they are copied again.
    for (int32_t k = 0; k < QvCameraInst::c_iKeys; ++k) m_pFreeCamera->m_auKeys[k] = KeyBindings.Key(keys[k]);
    SetAspectRatio();
    return true;
}

void CFsCamera::Release() {
    m_ShoulderCamera.Release();
    for (QvCameraInst** c : {&m_pMainGameCamera, &m_pGameEventCamera, &m_pNearRailCamera, &m_pFarRailCamera,
                             &m_pPlayerCamera, &m_pOverheadCamera, &m_pFreeCamera})
        ReleaseOne(*c);
}

// Needed again whenever the virtual screen changes shape. The casts keep the fraction: 1280 by 720
// gives 1.78, where integer division would give 1.
void CFsCamera::SetAspectRatio() {
    const float aspect = (float)QvConfig.VirtualScreenWidth / (float)QvConfig.VirtualScreenHeight;
    for (QvCameraInst* c : {m_ShoulderCamera.Camera(), m_pMainGameCamera, m_pGameEventCamera, m_pNearRailCamera,
                            m_pFarRailCamera, m_pPlayerCamera, m_pOverheadCamera, m_pFreeCamera})
        if (c) c->m_fAspect = aspect;
}

void CFsCamera::Reset() {
    m_ShoulderCamera.Reset();
    if (!m_pMainGameCamera) return;
    const QvVec2& lo = Pitch.PlayAreaMinPos();
    const QvVec2& hi = Pitch.PlayAreaMaxPos();
    m_pMainGameCamera->m_vPos = {0.0f, 4000.0f, 500.0f};
    m_pMainGameCamera->m_vLookAt = {0.0f, 0.0f, 0.0f};
    m_pMainGameCamera->m_pTarget = &Ball.GetPos();
    // Update works out a new goal before it moves the camera, so this zero is never chased.
    m_vMainCameraGoal = {0.0f, 0.0f, 0.0f};
    m_fMainCameraOffset = c_fMainCameraOffset;
    m_pGameEventCamera->m_vPos = {hi.x - 500.0f, hi.y, 1000.0f};
    m_vGameEventTarget = {0.0f, 0.0f, 0.0f};
    // The near rail runs along x, 1000 beyond the high y edge and 600 up; the far rail mirrors it
    // beyond the low y edge.
    m_pNearRailCamera->m_vPos = {0.0f, hi.y + 1000.0f, 600.0f};
    m_pNearRailCamera->m_vRailStart = {lo.x, hi.y + 1000.0f, 600.0f};
    m_pNearRailCamera->m_vRailEnd = {hi.x, hi.y + 1000.0f, 600.0f};
    m_pNearRailCamera->m_pTarget = &Ball.GetPos();
    m_pFarRailCamera->m_vPos = {0.0f, lo.y - 1000.0f, 600.0f};
    m_pFarRailCamera->m_vRailStart = {lo.x, lo.y - 1000.0f, 600.0f};
    m_pFarRailCamera->m_vRailEnd = {hi.x, lo.y - 1000.0f, 600.0f};
    m_pFarRailCamera->m_pTarget = &Ball.GetPos();
}

void CFsCamera::Update() {
    if (!m_pMainGameCamera) return;
    const QvVec3& ball = Ball.GetPos();
    m_pPlayerCamera->m_pTarget = &ball;
    // The ball set above stays the target unless ball following is off and both indices are in
    // range: player 0 to 4, team 0 or 1.
    if (m_ucFollowBall == 0 && m_iFollowPlayer >= 0 && m_iFollowPlayer < 5 && m_iFollowTeam >= 0 && m_iFollowTeam < 2) {
        // Kept in a member because the camera holds its address after this call; a local would be
        // gone by then.
        m_vFollowPos = PlayerAnim.Pos(m_iFollowTeam, m_iFollowPlayer);
        m_pPlayerCamera->m_pTarget = &m_vFollowPos;
    }
    m_pMainGameCamera->m_pTarget = &ball;
    const QvVec2& lo = Pitch.PlayAreaMinPos();
    const QvVec2& hi = Pitch.PlayAreaMaxPos();
    QvVec3& goal = m_vMainCameraGoal;
    // One offset both draws the camera back and lifts it. With an offset of 2000 and the ball at
    // (1000, 200, 0) the goal is (950, 2200, 1000).
    goal = {ball.x * 0.95f, ball.y + m_fMainCameraOffset, (ball.z + m_fMainCameraOffset) * 0.5f};
    if (goal.x < lo.x - c_fGoalMargin) goal.x = lo.x - c_fGoalMargin;
    if (goal.x > hi.x + c_fGoalMargin) goal.x = hi.x + c_fGoalMargin;
    if (goal.y < lo.y - c_fGoalMargin) goal.y = lo.y - c_fGoalMargin;
    if (goal.y > hi.y + c_fGoalMargin) goal.y = hi.y + c_fGoalMargin;
    if (!FsCameraNeighbours.IsPaused()) {
        // Covers a fixed share of the remaining distance per update, so the camera eases in. At a
        // rate of 0.1, a gap of 1000 closes by 100, then by 90. The view is rebuilt afterwards,
        // from the new position.
        LerpVec3(m_pMainGameCamera->m_vPos, m_pMainGameCamera->m_vPos, goal, c_fMainCameraRate);
        m_pMainGameCamera->UpdateTargetedView();
        m_pGameEventCamera->UpdateTargetedView();
        m_pNearRailCamera->UpdateRailView();
        m_pFarRailCamera->UpdateRailView();
        m_ShoulderCamera.Update();
    }
    // Outside the pause test, so a spectator or replay viewer can still fly the free camera while
    // the match is paused.
    if (IsSpectatingOrReplay() && QvCamera.m_pCurrentInst == m_pFreeCamera) UpdateFreeCamera();
}

void CFsCamera::UpdateFreeCamera() {
    QvCameraInst& c = *m_pFreeCamera;
    // With chat or the game menu open the controls are skipped, so typing does not move the
    // camera, but its view is still refreshed.
    if (FsCameraNeighbours.IsChatInputOpen() || FsCameraNeighbours.IsGameMenuOpen() ||
        (GameMode != eGameMode_ReplayPlayback && FsCameraNeighbours.IsLocalUserSpectating())) {
        c.UpdateFreeView();
        return;
    }
    // UpdateFreeControls can move and turn in one call; this copy lets the turn be undone while
    // the movement stays.
    const QvVec3 angles = c.m_vAngles;
    c.UpdateFreeControls();
    // The view turns only while the right button is held.
    if (!QvInput.IsMouseButtonDown(1)) c.m_vAngles = angles;
    const QvVec2& lo = Pitch.PlayAreaMinPos();
    const QvVec2& hi = Pitch.PlayAreaMaxPos();
    auto clamp = [](float& v, float a, float b) { v = v < a ? a : v > b ? b : v; };
    // Limits the position before the view is built from it. With a low x edge of -3000, a camera
    // at -3800 is put back to -3600. The lower z limit keeps it above the ground.
    clamp(c.m_vPos.x, lo.x - 600.0f, hi.x + 600.0f);
    clamp(c.m_vPos.y, lo.y - 400.0f, hi.y + 400.0f);
    clamp(c.m_vPos.z, 25.0f, 7000.0f);
    c.UpdateFreeView();
}

// The selectors for the game event and main cameras ask this first, so an automatic switch does
// not take the user out of either view.
bool CFsCamera::IsOverheadOrFreeCurrent() const {
    const QvCameraInst* current = QvCamera.m_pCurrentInst;
    return current && (current == m_pOverheadCamera || current == m_pFreeCamera);
}

void CFsCamera::SetCurrentCamera(QvCameraInst* camera) { QvCamera.SetCurrentInst(camera); }

void CFsCamera::SelectGameEventCamera() {
    if (!IsOverheadOrFreeCurrent()) SetCurrentCamera(m_pGameEventCamera);
}

void CFsCamera::SelectMainGameCamera() {
    if (!IsOverheadOrFreeCurrent()) SetCurrentCamera(m_pMainGameCamera);
}

// Unlike the two selectors above, this one also replaces the overhead or free camera.
void CFsCamera::SelectShoulderCamera() {
    SetCurrentCamera(m_ShoulderCamera.Camera());
    // A selection is the local user's: the ten angles the aim reads change
    // only in the step's update, never here.
    m_ShoulderCamera.UpdateView();
}

// The camera is moved and re-aimed even when the overhead or free camera stays current, so it is
// already in place if chosen later.
void CFsCamera::PlaceGameEventCamera() {
    if (!m_pGameEventCamera) return;
    const QvVec2& hi = Pitch.PlayAreaMaxPos();
    m_pGameEventCamera->m_vPos = {hi.x - 500.0f, hi.y, 1000.0f};
    m_vGameEventTarget = {0.0f, 1000.0f, 0.0f};
    SelectGameEventCamera();
}

// The null test matters because a camera not yet created is null too and would match. The
// shoulder, player, overhead and free cameras all answer eIndex_Other.
int32_t CFsCamera::GetCurrentCameraIndex(const QvCameraInst* camera) const {
    if (camera && camera == m_pMainGameCamera) return eIndex_MainGame;
    if (camera && camera == m_pGameEventCamera) return eIndex_GameEvent;
    if (camera && camera == m_pNearRailCamera) return eIndex_NearRail;
    if (camera && camera == m_pFarRailCamera) return eIndex_FarRail;
    return eIndex_Other;
}

// Not a full inverse of GetCurrentCameraIndex: the overhead camera gives eIndex_Other, which comes
// back here as the shoulder camera.
QvCameraInst* CFsCamera::GetCameraByIndex(int32_t index) const {
    switch (index) {
    case eIndex_MainGame: return m_pMainGameCamera;
    case eIndex_GameEvent: return m_pGameEventCamera;
    case eIndex_NearRail: return m_pNearRailCamera;
    case eIndex_FarRail: return m_pFarRailCamera;
    default: return m_ShoulderCamera.Camera();
    }
}

// Without the first test, no current camera and no shoulder camera would compare equal and answer
// true.
bool CFsCamera::IsShoulderCameraCurrent() const {
    return QvCamera.m_pCurrentInst && QvCamera.m_pCurrentInst == m_ShoulderCamera.Camera();
}

QvVec3 WorldPointToScreen(const QvVec3& world) {
    CScreenWidth1024 width;
    QvVec3 out;
    QvCamera.WorldToScreen(out, world);
    return out;
}

// Takes x and y on the same 1024-wide scale that WorldPointToScreen answers in, so x = 512 is the
// middle of the screen whatever the configured width.
QvVec3 ScreenPointToWorld(const QvVec3& screen) {
    CScreenWidth1024 width;
    QvVec3 out;
    QvCamera.ScreenToWorld(out, screen.x, screen.y, screen.z);
    return out;
}
