/*
 * Eases a facing angle per player towards the aim widget's and builds the local user's view from
 * it. Update moves the ten angles, then UpdateView lets the displayed angles follow, has
 * UpdateSettings pick the view and take input, eases height, distance and pitch towards that view,
 * and ends in UpdateCameraMatrix. Init must have succeeded first: without an inst, Reset, Update
 * and UpdateView return at once. The tuning input edits the shared ShoulderCameraSettings in
 * place, through the references the Active accessors return. Write, Read and Compare touch the
 * facing angles alone.
 */
#include "Control/GameControl/ShoulderCamera/ShoulderCamera.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/ShoulderCamera/CameraLerp.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "Control/HumanControl/KeyBindings.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvInput/QvInput.h"

SShoulderCameraSettings ShoulderCameraSettings;
CShoulderCamera ShoulderCamera;

namespace {

constexpr QvVec3 c_vStartPos = {0.0f, 4000.0f, 500.0f};
// What View returns a reference to for a bad index, so it has to outlive the call.
const CShoulderCamera::SPlayerView c_NoView;

bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

// While this holds, the displayed angles and the anchor stand still; otherwise each repeated step
// would ease them once more.
bool IsReSimulatingOnline() { return GameControlNeighbours.IsReSimulating() && GameMode == eGameMode_OnlineMatch; }

bool IsKeyDown(int32_t scanCode) { return QvInput.IsKeyDown((uint32_t)scanCode); }

} // namespace

CShoulderCamera::CShoulderCamera() { ResetSettings(); }

// The match releases the Inst (CFsCamera::Release); at exit the camera kind
// may be gone before this global.
CShoulderCamera::~CShoulderCamera() = default;

// The range is half-open, as LerpAngle returns it. LerpAngle corrects by single turns, so an angle
// many turns out would not come back into range.
bool CShoulderCamera::IsFacingAngleSound(float angle) {
    return std::isfinite(angle) && angle >= -CameraLerp_c_fPi && angle < CameraLerp_c_fPi;
}

// On failure the pointer is null, which the other methods test. The field of view is 60 degrees in
// radians. The target is the address of the ball's position, not a copy, so it needs no refresh as
// the ball moves.
bool CShoulderCamera::Init() {
    if (!QvCamera.CreateInst(m_pCamera, "Shoulder Camera")) {
        m_pCamera = nullptr;
        return false;
    }
    m_pCamera->m_iMode = QvCameraMode_Chase;
    m_pCamera->m_fFOV = 1.0471976f;
    m_pCamera->m_fNear = 1.0f;
    m_pCamera->m_fFar = 80000.0f;
    m_pCamera->m_vPos = c_vStartPos;
    m_pCamera->m_pTarget = &Ball.GetPos();
    return true;
}

void CShoulderCamera::Release() {
    if (m_pCamera) QvCamera.ReleaseInst(m_pCamera);
    m_pCamera = nullptr;
}

// Replaces the targets of both views; the current values are left to ease there.
void CShoulderCamera::SetDefaultSettings() { ShoulderCameraSettings = SShoulderCameraSettings(); }

// Unlike SetDefaultSettings alone, this also jumps the current values to the off-ball view, so no
// easing is seen.
void CShoulderCamera::ResetSettings() {
    SetDefaultSettings();
    m_fCurrentHeight = ShoulderCameraSettings.m_fOffBallViewHeight;
    m_fCurrentDistance = ShoulderCameraSettings.m_fOffBallViewDistance;
    m_fCurrentPitch = ShoulderCameraSettings.m_fOffBallViewPitch;
    m_eActive = eActive_Current;
}

void CShoulderCamera::Reset() {
    if (!m_pCamera) return;
    m_pCamera->m_vPos = c_vStartPos;
    m_pCamera->m_pTarget = &Ball.GetPos();
    for (auto& team : m_aViews)
        for (SPlayerView& v : team) {
            v.m_fCurrentFacingAngle = v.m_fDisplayedFacingAngle = 0.0f;
            v.m_fFacingEaseFactor = c_fFacingEaseFactor;
            v.m_ucBallFocus = 0;
            v.m_vAnchor = m_pCamera->m_vPos;
        }
}

void CShoulderCamera::Write(CRobustSnapshot& s) {
    for (auto& team : m_aViews)
        for (SPlayerView& v : team) s.WriteFloat(v.m_fCurrentFacingAngle);
}

// Goes through a local array so that a bad angle throws before any view has changed. The displayed
// angle is not restored and eases towards the new value.
void CShoulderCamera::Read(CRobustSnapshot& s) {
    float angles[2][5];
    for (auto& team : angles)
        for (float& a : team) s.ReadFloat(a);
    // A record from outside may carry anything: the aim turns by these.
    for (auto& team : angles)
        for (float a : team)
            if (!IsFacingAngleSound(a)) throw std::runtime_error("shoulder camera facing angle");
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) m_aViews[t][p].m_fCurrentFacingAngle = angles[t][p];
}

bool CShoulderCamera::Compare(CRobustSnapshot& s, const char* prefix) {
    bool same = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            float stored = 0.0f;
            s.ReadFloat(stored);
            const float current = m_aViews[t][p].m_fCurrentFacingAngle;
            // Compares bits, so 0.0 and -0.0 count as different. After a mismatch the loop goes
            // on, which reads the record to its end and reports each differing angle.
            if (std::bit_cast<uint32_t>(stored) == std::bit_cast<uint32_t>(current)) continue;
            char line[160];
            std::snprintf(line, sizeof line, "%s[%d][%d]m_fCurrentFacingAngle [%.5f != %.5f]", prefix ? prefix : "",
                          (int)t, (int)p, current, stored);
            PrintSnapShotCompareLine(line);
            same = false;
        }
    return same;
}

// Returns a reference so that tuning and limits write straight into the chosen setting. With
// eActive_Current, which lasts from ResetSettings to the next UpdateSettings, it is the current
// value itself.
float& CShoulderCamera::ActiveHeight() {
    return m_eActive == eActive_OnBall    ? ShoulderCameraSettings.m_fOnBallViewHeight
           : m_eActive == eActive_OffBall ? ShoulderCameraSettings.m_fOffBallViewHeight
                                          : m_fCurrentHeight;
}
float& CShoulderCamera::ActiveDistance() {
    return m_eActive == eActive_OnBall    ? ShoulderCameraSettings.m_fOnBallViewDistance
           : m_eActive == eActive_OffBall ? ShoulderCameraSettings.m_fOffBallViewDistance
                                          : m_fCurrentDistance;
}
float& CShoulderCamera::ActivePitch() {
    return m_eActive == eActive_OnBall    ? ShoulderCameraSettings.m_fOnBallViewPitch
           : m_eActive == eActive_OffBall ? ShoulderCameraSettings.m_fOffBallViewPitch
                                          : m_fCurrentPitch;
}

void CShoulderCamera::Update() {
    if (!m_pCamera) return;
    // Match state: every peer eases every angle, re-simulated steps too.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            SPlayerView& v = m_aViews[t][p];
            // Takes the short way across the seam: from 3.0 towards -2.8 at factor 0.5 the
            // difference -5.8 becomes 0.483, and 3.242 wraps to -3.042.
            v.m_fCurrentFacingAngle =
                LerpAngle(v.m_fCurrentFacingAngle, AimWidget.FacingAngle(t, p), v.m_fFacingEaseFactor);
        }
    UpdateView();
}

void CShoulderCamera::UpdateView() {
    if (!m_pCamera) return;
    const bool online = IsReSimulatingOnline();
    for (auto& team : m_aViews)
        for (SPlayerView& v : team)
            if (!online)
                v.m_fDisplayedFacingAngle =
                    LerpAngle(v.m_fDisplayedFacingAngle, v.m_fCurrentFacingAngle, c_fDisplayedEaseFactor);
    // From here on only the local user's player counts; with none, the camera keeps its last
    // matrices.
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    if (player == -1 || !InRange(team, player)) return;
    UpdateSettings(team, player);
    // Scales the target only, so the stored height and its limits stay the same for keeper and
    // outfield player: 525 becomes 315 for player 0.
    const float f = player == 0 ? c_fKeeperHeightFactor : 1.0f;
    m_fCurrentHeight = LerpFloat(m_fCurrentHeight, ActiveHeight() * f, m_fEaseRate);
    m_fCurrentDistance = LerpFloat(m_fCurrentDistance, ActiveDistance(), m_fEaseRate);
    m_fCurrentPitch = LerpFloat(m_fCurrentPitch, ActivePitch(), m_fEaseRate);
    UpdateCameraMatrix(team, player);
}

void CShoulderCamera::UpdateSettings(int32_t team, int32_t player) {
    const bool resimulating = GameControlNeighbours.IsReSimulating();
    // In this mode the off-ball view serves with and without the ball, so the wheel tunes a single
    // view.
    if (KeyBindings.m_bIsMouseWheelCameraZoomEnabled || GameMode == eGameMode_LocalMatch) {
        m_eActive = eActive_OffBall;
        // The view is chosen in re-simulated steps too, but input is not applied, or one wheel
        // turn would count once per repeated step.
        if (resimulating) return;
        const bool held = InputDevice.FramesAction1Down(team, player, 0) > 0 ||
                          InputDevice.FramesAction2Down(team, player, 0) > 0 ||
                          InputDevice.FramesAction3Down(team, player, 0) > 0;
        // The wheel is ignored while an action is held and for 100 frames after the player's own
        // kick. A reading of 120 takes 240 off the distance and 120 off the height, so 1100 and
        // 525 become 860 and 405.
        if (!held && !KickBall.WasKickedByWithin(team, player, c_iWheelKickFrames)) {
            const float wheel = (float)QvInput.m_MouseState.lZ;
            ActiveDistance() -= wheel * 20.0f * 0.1f;
            ActiveHeight() -= wheel * 10.0f * 0.1f;
            m_fEaseRate = c_fWheelEaseRate;
        }
        if (IsKeyDown(c_iKeyRightShift) && IsKeyDown(c_iKeyPad5)) SetDefaultSettings();
        ApplyLimits();
        return;
    }
    // At 0.03 a change of view is gradual: from 1100 towards 630 the first step reaches 1085.9.
    m_fEaseRate = c_fAutomaticEaseRate;
    m_eActive = PlayerAction.IsPlayerWithBall(team, player) ? eActive_OnBall : eActive_OffBall;
    if (resimulating) return;
    ApplyKeyboardTuning();
    ApplyLimits();
}

// Steps repeat on every update while the keys are down. Pad 5 is tested last, so it overrides the
// other keys and resets both views.
void CShoulderCamera::ApplyKeyboardTuning() {
    if (!IsKeyDown(c_iKeyRightShift)) return;
    if (IsKeyDown(c_iKeyPad2)) {
        ActiveDistance() += 20.0f;
        ActiveHeight() += 10.0f;
    }
    if (IsKeyDown(c_iKeyPad8)) {
        ActiveDistance() -= 20.0f;
        ActiveHeight() -= 10.0f;
    }
    if (IsKeyDown(c_iKeyPad7)) ActiveHeight() += 10.0f;
    if (IsKeyDown(c_iKeyPad1)) ActiveHeight() -= 10.0f;
    if (IsKeyDown(c_iKeyPad9)) ActivePitch() += 0.5f;
    if (IsKeyDown(c_iKeyPad3)) ActivePitch() -= 0.5f;
    if (IsKeyDown(c_iKeyPad5)) SetDefaultSettings();
}

// Clamps the active view only, after all input has been applied; a distance of 180 goes back to
// 300. Pitch has no limit.
void CShoulderCamera::ApplyLimits() {
    float& distance = ActiveDistance();
    if (distance < c_fMinDistance) distance = c_fMinDistance;
    if (distance > c_fMaxDistance) distance = c_fMaxDistance;
    float& height = ActiveHeight();
    if (height < c_fMinHeight) height = c_fMinHeight;
    if (height > c_fMaxHeight) height = c_fMaxHeight;
}

void CShoulderCamera::UpdateCameraMatrix(int32_t team, int32_t player) {
    SPlayerView& v = m_aViews[team][player];
    // The local matrix tilts by the pitch, converted from degrees (111 is about 1.937), and
    // offsets by distance and height; the camera matrix turns about z at the anchor.
    QvMat4RotationYawPitchRoll(m_pCamera->m_LocalMatrix, 0.0f, m_fCurrentPitch * 3.1415927f / 180.0f, 0.0f);
    m_pCamera->m_LocalMatrix.m[3][0] = 0.0f;
    m_pCamera->m_LocalMatrix.m[3][1] = m_fCurrentDistance;
    m_pCamera->m_LocalMatrix.m[3][2] = m_fCurrentHeight;
    QvMat4RotationZ(m_pCamera->m_CameraMatrix, v.m_fDisplayedFacingAngle);
    if (!IsReSimulatingOnline()) LerpVec3(v.m_vAnchor, v.m_vAnchor, PlayerAnim.Pos(team, player), c_fAnchorEaseFactor);
    // Set after the easing, which also moves z, so the player's own height never lifts the view.
    v.m_vAnchor.z = c_fAnchorHeight;
    m_pCamera->m_CameraMatrix.m[3][0] = v.m_vAnchor.x;
    m_pCamera->m_CameraMatrix.m[3][1] = v.m_vAnchor.y;
    m_pCamera->m_CameraMatrix.m[3][2] = v.m_vAnchor.z;
    m_pCamera->UpdateParentedView();
}

// The angle is stored unchecked: callers keep it in [-pi, pi), as Read rejects a record with any
// other.
void CShoulderCamera::SetFacingAngle(int32_t team, int32_t player, float angle) {
    if (InRange(team, player)) m_aViews[team][player].m_fCurrentFacingAngle = angle;
}
void CShoulderCamera::SetDisplayedFacingAngle(int32_t team, int32_t player, float angle) {
    if (InRange(team, player)) m_aViews[team][player].m_fDisplayedFacingAngle = angle;
}
void CShoulderCamera::SetAnchor(int32_t team, int32_t player, const QvVec3& anchor) {
    if (InRange(team, player)) m_aViews[team][player].m_vAnchor = anchor;
}
// Captures the ball's ground position at the call, whatever the flag; later ball movement does not
// change it.
void CShoulderCamera::SetBallFocus(int32_t team, int32_t player, uint8_t flag) {
    if (!InRange(team, player)) return;
    m_aViews[team][player].m_ucBallFocus = flag;
    m_aViews[team][player].m_vBallFocus = {Ball.GetPos().x, Ball.GetPos().y, 0.0f};
}
float CShoulderCamera::FacingAngle(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_aViews[team][player].m_fCurrentFacingAngle : 0.0f;
}
const CShoulderCamera::SPlayerView& CShoulderCamera::View(int32_t team, int32_t player) const {
    return InRange(team, player) ? m_aViews[team][player] : c_NoView;
}
