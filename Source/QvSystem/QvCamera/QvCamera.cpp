/*
 * Builds a view matrix and its inverse, the camera matrix, for each camera according to its mode,
 * and maps points between the virtual screen and the world for the current one. Update picks the
 * mode's method, which may move the position first, then makes both matrices and tells the scene
 * link if the camera is current. SetTransforms hands the view of the last update to the device
 * with a projection built afresh, so Update belongs before it in a frame.
 */
#include "QvSystem/QvCamera/QvCamera.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvInput/QvInput.h"

// Constant-initialised: the scene kind fills the link from its own static
// initialiser, whichever runs first.
constinit QvCameraSystem QvCamera;
QV_REGISTER_LEAK_DUMP(QvCamera, QvLeakOrder_Scene + 1);

namespace {

constexpr float c_fDegToRad = QvPi / 180.0f;
constexpr float c_fRadToDeg = 180.0f / QvPi;

QvVec3 Row(const QvMat4& m, int row) { return {m.m[row][0], m.m[row][1], m.m[row][2]}; }

// One blank goes between values and a line end after the last. Each write stands left of && ok, so
// a failure is remembered but the remaining values are still written.
bool WriteFloats(std::initializer_list<float> values) {
    bool ok = true;
    bool first = true;
    for (float v : values) {
        if (!first) ok = QvAssetData.WriteSpace() && ok;
        ok = QvAssetData.WriteFloat(v, 12, 4) && ok;
        first = false;
    }
    return QvAssetData.WriteNewLine() && ok;
}

} // namespace

// ---------------------------------------------------------------------------
// The system.

void QvCameraSystem::SetCurrentInst(QvCameraInst* inst) {
    m_pCurrentInst = inst;
    CurrentMoved(inst);
}

bool QvCameraSystem::LoadInst(QvCameraInst*& out, const char* name) {
    if (!CreateInst(out, name)) return false;
    return out->Load();
}

bool QvCameraSystem::ReleaseInst(QvCameraInst* inst) {
    // Compared before the release, while inst is still valid. A refused release returns early and
    // leaves the camera current.
    bool current = inst && inst == m_pCurrentInst;
    if (!QvKindSystem::ReleaseInst(inst)) return false;
    if (current) SetCurrentInst(nullptr);
    return true;
}

void QvCameraSystem::ReleaseAllInsts() {
    QvKindSystem::ReleaseAllInsts();
    if (m_pCurrentInst) SetCurrentInst(nullptr);
}

void QvCameraSystem::SetTransforms() {
    const QvCameraInst* c = m_pCurrentInst;
    if (!c) return;
    QvMat4 projection;
    QvMat4PerspectiveFovLH(projection, c->m_fFOV, c->m_fAspect, c->m_fNear, c->m_fFar);
    QvGraph9.SetViewTransform(c->m_ViewMatrix);
    QvGraph9.SetProjectionTransform(projection);
    CurrentMoved(c); // a Generic camera is moved by its owner between frames
}

bool QvCameraSystem::ScreenToWorld(QvVec3& out, float x, float y, float depth) {
    out = {0, 0, 0};
    QvCameraInst* c = m_pCurrentInst;
    if (!c) return false;
    c->CalcFocalLength();
    const float f = c->m_fFocalLength;
    // Undoes ScreenX and ScreenY at a depth measured along the camera's z axis. On a 640 x 480
    // virtual screen with focal length 240, the point (560, 240) at depth 10 gives (560 - 320) *
    // 10 / 240 = 10, so (10, 0, 10) in camera space.
    const QvVec3 p = {(x - (float)QvConfig.VirtualScreenWidth * 0.5f) * depth / f,
                      -(y - (float)QvConfig.VirtualScreenHeight * 0.5f) * depth / f, depth};
    QvVec3TransformPoint(out, p, c->m_CameraMatrix);
    return true;
}

bool QvCameraSystem::WorldToScreen(QvVec3& out, const QvVec3& world) {
    out = {0, 0, 0};
    QvCameraInst* c = m_pCurrentInst;
    if (!c) return false;
    QvVec3 p;
    QvVec3TransformPoint(p, world, c->m_ViewMatrix);
    c->CalcFocalLength();
    out = {c->ScreenX(p.x, p.z), c->ScreenY(p.y, p.z), p.z};
    return true;
}

QvVec3 QvCameraSystem::UpVector() {
    if (!m_SceneLink.pfnUpVector) {
        ReportNoSceneLink();
        return {0, 0, 1};
    }
    const QvVec3* up = m_SceneLink.pfnUpVector();
    // A scene link that answers null gives the same default, but without the message.
    return up ? *up : QvVec3{0, 0, 1};
}

void QvCameraSystem::CurrentMoved(const QvCameraInst* inst) {
    if (!m_SceneLink.pfnCurrentMoved) {
        ReportNoSceneLink();
        return;
    }
    m_SceneLink.pfnCurrentMoved(inst);
}

void QvCameraSystem::ReportNoSceneLink() {
    if (m_bReportedNoSceneLink) return;
    m_bReportedNoSceneLink = true;
    QvDebug.Message("[QvCamera] (SceneLink) No scene kind in this program: up vector (0, 0, 1), no sound listener!");
}

// ---------------------------------------------------------------------------
// Files.

bool QvCameraInst::Load() {
    return QvCamera.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadCameraModeLabel(m_iMode);
        float fov = 0.0f;
        ok = a.ReadFloat(fov) && ok;
        // Files hold degrees, members radians: 90 is stored as about 1.5708.
        m_fFOV = fov * c_fDegToRad;
        ok = a.ReadFloat(m_fAspect) && ok;
        ok = a.ReadFloat(m_fNear) && ok;
        ok = a.ReadFloat(m_fFar) && ok;
        ok = a.ReadVec3(m_vPos) && ok;
        QvVec3 angles{};
        ok = a.ReadFloat(angles.x) && ok;
        ok = a.ReadFloat(angles.y) && ok;
        ok = a.ReadFloat(angles.z) && ok;
        m_vAngles = {angles.x * c_fDegToRad, angles.y * c_fDegToRad, angles.z * c_fDegToRad};
        ok = a.ReadVec3(m_vRailStart) && ok;
        ok = a.ReadVec3(m_vRailEnd) && ok;
        for (float* f : {&m_fMaxSpeed, &m_fSpeedFactor, &m_fTurnRate, &m_fLookLag, &m_fFollowDist, &m_fMinHeight})
            ok = a.ReadFloat(*f) && ok;
        for (uint8_t& key : m_auKeys) {
            int32_t code = 0;
            ok = a.ReadInt(code) && ok;
            key = (uint8_t)code;
        }
        return ok;
    });
}

bool QvCameraInst::Save() const {
    return QvCamera.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteCameraModeLabel(m_iMode) && a.WriteNewLine();
        ok = WriteFloats({m_fFOV * c_fRadToDeg, m_fAspect, m_fNear, m_fFar}) && ok;
        ok = a.WriteVec3(m_vPos, 12, 4) && a.WriteNewLine() && ok;
        ok = WriteFloats({m_vAngles.x * c_fRadToDeg, m_vAngles.y * c_fRadToDeg, m_vAngles.z * c_fRadToDeg}) && ok;
        ok = a.WriteVec3(m_vRailStart, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteVec3(m_vRailEnd, 12, 4) && a.WriteNewLine() && ok;
        ok = WriteFloats({m_fMaxSpeed, m_fSpeedFactor, m_fTurnRate, m_fLookLag, m_fFollowDist, m_fMinHeight}) && ok;
        for (int i = 0; i < c_iKeys; ++i) ok = a.WriteInt(m_auKeys[i], 4) && ok;
        return a.WriteNewLine() && ok;
    });
}

// ---------------------------------------------------------------------------
// Mode updates.

void QvCameraInst::Update() {
    if (!m_bActive) return;
    switch (m_iMode) {
    // In these two modes the camera matrix is the input and the view is derived from it; the Free
    // and look-at modes make the view first and invert it.
    case QvCameraMode_Generic:
    case QvCameraMode_Animated: UpdateFromCameraMatrix(); break;
    case QvCameraMode_Free: UpdateFreeView(); break;
    case QvCameraMode_Targeted: UpdateTargetedView(); break;
    case QvCameraMode_Rail: UpdateRailView(); break;
    case QvCameraMode_Chase: UpdateChaseView(); break;
    case QvCameraMode_Parented: UpdateParentedView(); break;
    default: break;
    }
}

void QvCameraInst::Moved() const {
    if (QvCamera.m_pCurrentInst == this) QvCamera.CurrentMoved(this);
}

void QvCameraInst::UpdateFromCameraMatrix() {
    QvMat4Inverse(m_ViewMatrix, m_CameraMatrix);
    Moved();
}

void QvCameraInst::UpdateFreeView() {
    QvMat4 translation, rotation;
    QvMat4Translation(translation, -m_vPos.x, -m_vPos.y, -m_vPos.z);
    QvMat4RotationYawPitchRoll(rotation, -m_vAngles.y, -m_vAngles.x, -m_vAngles.z);
    // Translation first: the world is shifted so that the camera sits at the origin, then turned
    // about it. The other way round the angles would also swing the position.
    QvMat4Multiply(m_ViewMatrix, translation, rotation);
    QvMat4Inverse(m_CameraMatrix, m_ViewMatrix);
    Moved();
}

// Callers check m_pTarget and finish moving m_vPos first, as the view is built from both. With a
// lag of 0.25 and a fixed target 8 units away, the look-at point covers 2 units, then 1.5 of the
// remaining 6; a lag of 1 takes it straight there.
void QvCameraInst::LookAtTarget() {
    const QvVec3& t = *m_pTarget;
    m_vLookAt = {m_vLookAt.x + (t.x - m_vLookAt.x) * m_fLookLag, m_vLookAt.y + (t.y - m_vLookAt.y) * m_fLookLag,
                 m_vLookAt.z + (t.z - m_vLookAt.z) * m_fLookLag};
    QvMat4LookAtLH(m_ViewMatrix, m_vPos, m_vLookAt, QvCamera.UpVector());
    QvMat4Inverse(m_CameraMatrix, m_ViewMatrix);
    Moved();
}

void QvCameraInst::UpdateTargetedView() {
    if (m_pTarget) LookAtTarget();
}

void QvCameraInst::UpdateRailView() {
    if (!m_pTarget) return;
    const QvVec3 r = m_vRailEnd - m_vRailStart;
    const float length = QvVec3Length(r);
    if (!(length > 0.0f)) {
        m_vPos = m_vRailStart;
    } else {
        const float a = QvVec3LengthSq(*m_pTarget - m_vRailStart);
        const float b = QvVec3LengthSq(*m_pTarget - m_vRailEnd);
        // Distance along the rail of the point nearest the target, from the squared distances to
        // both ends. For a rail of length 10 and a target 3 along and 4 aside, a = 25 and b = 65,
        // so s = (25 + 100 - 65) / 20 = 3. The clamp then keeps the goal between the ends.
        float s = (a + length * length - b) / (2.0f * length);
        s = s < 0.0f ? 0.0f : s > length ? length : s;
        const QvVec3 goal = m_vRailStart + r * (s / length);
        const QvVec3 d = goal - m_vPos;
        const float dist = QvVec3Length(d);
        if (dist > 0.0f) {
            const float step = std::min(m_fSpeedFactor * dist, m_fMaxSpeed);
            m_vPos = m_vPos + d * (step / dist);
        }
    }
    LookAtTarget();
}

void QvCameraInst::UpdateChaseView() {
    if (!m_pTarget) return;
    const QvVec3 d = *m_pTarget - m_vPos;
    const float dist = QvVec3Length(d);
    if (dist > 0.0f) {
        // Backing away is a move too: neither way faster than the maximum speed.
        float step = (dist - m_fFollowDist) * m_fSpeedFactor;
        // Positive steps close in, negative ones back off. With follow distance 10, factor 0.5 and
        // maximum 3, a target 20 away gives 5, cut to 3, and one 6 away gives -2.
        step = std::max(-m_fMaxSpeed, std::min(m_fMaxSpeed, step));
        m_vPos = m_vPos + d * (step / dist);
    }
    if (m_vPos.z < m_fMinHeight) m_vPos.z = m_fMinHeight;
    LookAtTarget();
}

void QvCameraInst::UpdateParentedView() {
    // The parent's matrix is overwritten by the result, so the owner must write it again before
    // each update, or the local offset would be applied on top of itself.
    QvMat4Multiply(m_CameraMatrix, m_LocalMatrix, m_CameraMatrix);
    m_vPos = Row(m_CameraMatrix, 3);
    QvMat4Inverse(m_ViewMatrix, m_CameraMatrix);
    Moved();
}

void QvCameraInst::UpdateFreeControls() {
    bool held[QvFreeCameraKeyCount];
    // The index k serves both arrays, so m_auKeys must keep the key order that QvFreeCameraStep
    // expects. Only position and angles change here; the matrices follow at the next
    // UpdateFreeView.
    for (int k = 0; k < QvFreeCameraKeyCount; ++k) held[k] = QvInput.IsKeyDown(m_auKeys[k]);
    QvFreeCameraStep(m_vPos, m_vAngles, m_fMaxSpeed, m_fTurnRate, held, QvInput.m_MouseState.lX,
                     QvInput.m_MouseState.lY);
}

void QvCameraInst::MoveRelative(const QvVec3& v) { QvFreeCameraMoveRelative(m_vPos, m_vAngles, v); }

void QvCameraInst::CalcFocalLength() {
    // Half the screen height over the tangent of half the vertical angle: 480 pixels and 90
    // degrees give 240 / 1 = 240.
    m_fFocalLength = (float)QvConfig.VirtualScreenHeight * 0.5f / std::tan(m_fFOV * 0.5f);
}

float QvCameraInst::ScreenX(float x, float z) const {
    // CalcFocalLength must have run for the present FOV. The vertical focal length serves x too,
    // so the result matches the device projection when m_fAspect is the virtual screen's width
    // over its height.
    return m_fFocalLength * x / z + (float)QvConfig.VirtualScreenWidth * 0.5f;
}

float QvCameraInst::ScreenY(float y, float z) const {
    // Subtracted because screen y grows downwards while camera y grows upwards.
    return (float)QvConfig.VirtualScreenHeight * 0.5f - m_fFocalLength * y / z;
}
