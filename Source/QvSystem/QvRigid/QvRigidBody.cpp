/*
 * Holds the motion, impulse and sound arithmetic of a moving body, together with the reading and
 * writing of its coefficients and state. Move advances position and orientation by one step;
 * Bounce and QvBodyFriction work out contact impulses without changing the body; AddAppliedForce
 * stores such impulses and ApplyGatheredForces turns them into velocity and spin. Orientation is a
 * base rotation followed by an angle about a fixed axis, so code that changes the spin must call
 * Rebase. Speeds and inertia are per step and reciprocal in memory, while files hold degrees and
 * plain inertia.
 */
#include "QvSystem/QvRigid/QvRigidBody.h"

#include <initializer_list>
#include <new>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvSound/QvSound.h"

namespace {

constexpr float c_fDegToRad = 3.14159265358979f / 180.0f;
constexpr float c_fRadToDeg = 180.0f / 3.14159265358979f;
constexpr float c_fRollingAngularSpeed = 0.008726646f; // half a degree per step
// Counted in calls of PlayPendingSound, the one that plays the sound included.
constexpr int32_t c_iSoundCooldown = 10;

QvVec3 Cross(const QvVec3& a, const QvVec3& b) {
    QvVec3 c;
    QvVec3Cross(c, a, b);
    return c;
}

QvVec3 Scale(const QvVec3& a, const QvVec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

float Max(float a, float b) { return a > b ? a : b; }

// The length, after cutting a longer vector to `max`.
float LimitLength(QvVec3& v, float max) {
    const float length = QvVec3Length(v);
    // Written so that a zero vector returns here and is not divided by its length, as long as max
    // is not negative.
    if (!(length > max)) return length;
    v *= max / length;
    return max;
}

// Pairs a counter with its array so that ApplyGatheredForces can walk both lists in one loop.
struct SForceArrays {
    int32_t& count;
    QvRigidForce* forces;
};

} // namespace

// Returns a vector along the sliding direction, which callers subtract. vn must be the dot product
// of v and the unit normal n. For v = (3, 0, -4), n = (0, 0, 1) and vn = -4 the tangent is (3, 0,
// 0), the last factor is 0.6, and the size is 0.6 * mu * mass * gravity. Without sliding the
// result is zero.
QvVec3 QvBodyFriction(const QvVec3& v, const QvVec3& n, float vn, float mass, int32_t faceMaterial,
                      int32_t contactMaterial) {
    const QvVec3 tangent = v - n * vn;
    const float tangentLength = QvVec3Length(tangent);
    if (!(tangentLength > 0.0f)) return {0.0f, 0.0f, 0.0f};
    const QvVec3 tHat = tangent / tangentLength;
    QvVec3 uHat;
    QvVec3Normalize(uHat, v);
    const float mu = QvCollMaterial.CombineDynamicFriction(faceMaterial, contactMaterial);
    return tHat * (mu * mass * QvPhysics.m_fGravityPerIteration * QvVec3Dot(uHat, tHat));
}

int32_t QvSoundChoices::NextSoundChoice(int32_t count) {
    // Unsigned arithmetic wraps, which the sequence relies on. The seed moves on even for a count
    // of 0, so it depends only on the number of calls.
    m_uSoundSeed = m_uSoundSeed * 1103515245u + 1079528463u;
    // The result lies in 0 to count - 1: a remainder of 100000 with a count of 3 gives 1.
    return count > 0 ? (int32_t)((m_uSoundSeed % 131071u) % (uint32_t)count) : 0;
}

// ------------------------------------------------------------ coefficients

QvBodyCoefficients::~QvBodyCoefficients() {
    for (QvSoundType*& s : m_apSounds) {
        if (s) s->Release();
        s = nullptr;
    }
}

bool QvBodyCoefficients::CreateSoundType(int32_t slot, const char* name) {
    if (slot < 0 || slot >= c_iNumSounds) return false;
    QvSoundType* sound = nullptr;
    // The new sound is obtained before the old one is released, so a failure leaves the slot as it
    // was.
    if (!QvSound.CreateType(sound, name)) return false;
    if (m_apSounds[slot]) m_apSounds[slot]->Release();
    m_apSounds[slot] = sound;
    return true;
}

bool QvBodyCoefficients::ReadSounds() {
    bool ok = true;
    // Every slot is read even after a failure, so that the fields behind them are still met in
    // their place.
    for (QvSoundType*& s : m_apSounds) ok = QvAssetData.ReadSoundType(s) && ok;
    return ok;
}

bool QvBodyCoefficients::ReadCoefficients() {
    bool ok = true;
    QvVec3 inertia;
    // This order is the file layout and must match WriteCoefficients.
    for (float* f : {&inertia.x, &inertia.y, &inertia.z, &m_fMass, &m_fPenetrationCorrection, &m_fRestitution,
                     &m_fDamping, &m_fMaxSpeed, &m_fMaxAngularSpeed, &m_fSleepSpeed, &m_fSleepAngularSpeed})
        ok = QvAssetData.ReadFloat(*f) && ok;
    // The negated form also rejects values that are not numbers.
    if (!(m_fMass > 0.0f) || !(inertia.x > 0.0f) || !(inertia.y > 0.0f) || !(inertia.z > 0.0f)) return false;
    // The file holds the inertia and memory its reciprocal: 4 becomes 0.25, and WriteCoefficients
    // turns it back. The two angular speeds go from degrees to radians per step.
    m_vInverseInertia = {1.0f / inertia.x, 1.0f / inertia.y, 1.0f / inertia.z};
    m_fMaxAngularSpeed *= c_fDegToRad;
    m_fSleepAngularSpeed *= c_fDegToRad;
    return ok;
}

bool QvBodyCoefficients::WriteSounds() const {
    bool ok = true;
    for (const QvSoundType* s : m_apSounds) ok = QvAssetData.WriteSoundType(s) && QvAssetData.WriteNewLine() && ok;
    return QvAssetData.WriteNewLine() && ok;
}

bool QvBodyCoefficients::WriteCoefficients() const {
    bool ok = true;
    const float inertia[3] = {1.0f / m_vInverseInertia.x, 1.0f / m_vInverseInertia.y, 1.0f / m_vInverseInertia.z};
    for (int32_t i = 0; i < 3; ++i)
        ok = QvAssetData.WriteFloat(inertia[i], 12, 4) && (i < 2 ? QvAssetData.WriteSpace() : true) && ok;
    ok = QvAssetData.WriteNewLine() && ok;
    auto line = [&ok](float v, int width, int precision) {
        ok = QvAssetData.WriteFloat(v, width, precision) && QvAssetData.WriteNewLine() && ok;
    };
    line(m_fMass, 12, 4);
    line(m_fPenetrationCorrection, 12, 4);
    line(m_fRestitution, 12, 4);
    // Damping multiplies the velocity in every step and needs the finer precision: 0.99998 would
    // be written as 1.0000 with four decimals.
    line(m_fDamping, 14, 6);
    line(m_fMaxSpeed, 12, 4);
    line(m_fMaxAngularSpeed * c_fRadToDeg, 12, 4);
    line(m_fSleepSpeed, 12, 4);
    line(m_fSleepAngularSpeed * c_fRadToDeg, 12, 4);
    return QvAssetData.WriteNewLine() && ok;
}

// ------------------------------------------------------------------ motion

QvBodyMotion::~QvBodyMotion() {
    delete[] m_pAppliedForces1;
    delete[] m_pAppliedForces2;
}

// Meant to run once per body, since it does not free earlier arrays. If only one allocation
// succeeds, the destructor frees it.
bool QvBodyMotion::AllocateAppliedForces() {
    m_pAppliedForces1 = new (std::nothrow) QvRigidForce[c_iMaxAppliedForces]();
    m_pAppliedForces2 = new (std::nothrow) QvRigidForce[c_iMaxAppliedForces]();
    return m_pAppliedForces1 && m_pAppliedForces2;
}

void QvBodyMotion::UpdateWorldMatrix() {
    QvMat4RotationQuat(m_WorldMatrix, m_qRot);
    // The translation sits in the fourth row. Code that sets m_vPos or m_qRot has to call this
    // before the matrix is used.
    m_WorldMatrix.m[3][0] = m_vPos.x;
    m_WorldMatrix.m[3][1] = m_vPos.y;
    m_WorldMatrix.m[3][2] = m_vPos.z;
}

void QvBodyMotion::Reset() {
    m_vPos = m_vVel = m_vAngVel = {0.0f, 0.0f, 0.0f};
    m_fRotAngle = m_fRotSpeed = m_fSpeed = 0.0f;
    m_vRotAxis = {0.0f, 0.0f, 1.0f};
    QvQuatIdentity(m_qBaseRot);
    QvQuatIdentity(m_qRot);
    // With a count of 1, the first quiet step in UpdateSleep brings the body to 0.
    m_iAwake = 1;
    QvMat4Identity(m_WorldMatrix);
    m_pPendingSound = nullptr;
    m_fPendingVolume = 0.0f;
    m_iSoundCooldown = 0;
}

bool QvBodyMotion::ReadFields() {
    bool read = QvAssetData.ReadBool(m_bFlag);
    read = QvAssetData.ReadInt(m_iAwake) && read;
    for (QvVec3* v : {&m_vPos, &m_vVel, &m_vAngVel, &m_vRotAxis}) read = QvAssetData.ReadVec3(*v) && read;
    read = QvAssetData.ReadFloat(m_fRotAngle) && read;
    for (QvQuat* q : {&m_qBaseRot, &m_qRot}) read = QvAssetData.ReadQuat(*q) && read;
    // The matrix is not in the file and is rebuilt from the rotation and position, after a failed
    // read as well. The two speeds are not stored either; Move sets them.
    UpdateWorldMatrix();
    return read;
}

bool QvBodyMotion::WriteFields() const {
    bool ok = QvAssetData.WriteBool(m_bFlag) && QvAssetData.WriteNewLine();
    ok = QvAssetData.WriteInt(m_iAwake, 1) && QvAssetData.WriteNewLine() && ok;
    for (const QvVec3* v : {&m_vPos, &m_vVel, &m_vAngVel, &m_vRotAxis})
        ok = QvAssetData.WriteVec3(*v, 12, 4) && QvAssetData.WriteNewLine() && ok;
    ok = QvAssetData.WriteFloat(m_fRotAngle, 12, 4) && QvAssetData.WriteNewLine() && ok;
    for (const QvQuat* q : {&m_qBaseRot, &m_qRot})
        ok = QvAssetData.WriteQuat(*q, 12, 4) && QvAssetData.WriteNewLine() && ok;
    return ok;
}

// Spin change for a torque given in world space. With World axes the reciprocals apply directly.
// Otherwise the torque is turned into body space, scaled and turned back, using the transpose as
// the inverse of the rotation: for a body turned 90 degrees about z, a torque along world x meets
// the y inertia.
QvVec3 QvBodyMotion::AngularResponse(const QvBodyCoefficients& c, const QvVec3& torque) const {
    if (c.m_eTorqueAxes == QvTorqueAxes::World) return Scale(c.m_vInverseInertia, torque);
    QvMat4 toBody;
    QvMat4Transpose(toBody, m_WorldMatrix);
    QvVec3 body, world;
    QvVec3TransformNormal(body, torque, toBody);
    QvVec3TransformNormal(world, Scale(c.m_vInverseInertia, body), m_WorldMatrix);
    return world;
}

// Folds the present orientation into the base and restarts the angle at zero about the new spin
// axis. Without this, Move would replay the whole angle gathered so far about the new axis and the
// body would jump. With no spin, the old axis and angle stay, as they still describe the
// orientation.
void QvBodyMotion::Rebase() {
    const float w = QvVec3Length(m_vAngVel);
    if (!(w > 0.0f)) return;
    m_vRotAxis = m_vAngVel / w;
    QvQuatNormalize(m_qBaseRot, m_qRot);
    m_fRotAngle = 0.0f;
}

void QvBodyMotion::ApplyImpulse(const QvBodyCoefficients& c, const QvVec3& point, const QvVec3& impulse) {
    // A zero impulse leaves velocity, spin and rotation base alone.
    if (!(QvVec3LengthSq(impulse) > 0.0f)) return;
    m_vVel += impulse / c.m_fMass;
    m_vAngVel += AngularResponse(c, Cross(point - m_vPos, impulse));
    Rebase();
}

void QvBodyMotion::AddAppliedForce(int32_t array, const QvVec3& point, const QvVec3& force, const char* kind) {
    // Array 1 is weighted down in ApplyGatheredForces, while array 2 acts at full size. Any number
    // other than 1 selects the second.
    int32_t& count = array == 1 ? m_iNumAppliedForces1 : m_iNumAppliedForces2;
    QvRigidForce* forces = array == 1 ? m_pAppliedForces1 : m_pAppliedForces2;
    if (!forces) return;
    if (count >= c_iMaxAppliedForces) {
        QvDebug.Message("[%s] (Inst AddAppliedForce%dToObject) Maximum applied forces exceeded!", kind, (int)array);
        return;
    }
    forces[count++] = {point, force};
}

QvVec3 QvBodyMotion::GetPointVelocity(const QvVec3& point) const { return m_vVel + Cross(m_vAngVel, point - m_vPos); }

QvVec3 QvBodyMotion::CalcImpulseResponse(const QvBodyCoefficients& c, const QvVec3& point,
                                         const QvVec3& impulse) const {
    const QvVec3 r = point - m_vPos;
    const QvVec3 dv = impulse / c.m_fMass;
    const QvVec3 dw = AngularResponse(c, Cross(r, impulse));
    return dv + Cross(dw, r) + Cross(m_vAngVel, Cross(m_vAngVel, r));
}

float QvBodyMotion::GetLinearEnergy(const QvBodyCoefficients& c) const {
    return QvVec3LengthSq(m_vVel) * c.m_fMass / 2.0f;
}

float QvBodyMotion::GetRotationalEnergy(const QvBodyCoefficients& c) const {
    const QvVec3& i = c.m_vInverseInertia;
    const QvVec3& w = m_vAngVel;
    return (w.x * w.x / i.x + w.y * w.y / i.y + w.z * w.z / i.z) / 2.0f;
}

void QvBodyMotion::Move(const QvBodyCoefficients& c) {
    m_vVel.z -= QvPhysics.m_fGravityPerIteration;
    // Limited before the move, so no step covers more than the maximum speed. m_fSpeed keeps the
    // value from before damping, which UpdateSleep compares; m_fRotSpeed works the same way.
    m_fSpeed = LimitLength(m_vVel, c.m_fMaxSpeed);
    m_vPos += m_vVel;
    m_vVel *= c.m_fDamping;
    m_fRotSpeed = LimitLength(m_vAngVel, c.m_fMaxAngularSpeed);
    m_fRotAngle += m_fRotSpeed;
    // Damping shortens the spin without turning it, so m_vRotAxis stays valid until the next
    // Rebase.
    m_vAngVel *= c.m_fDamping;
    QvQuat spin;
    QvQuatRotationAxis(spin, m_vRotAxis, m_fRotAngle);
    // Rebuilt from the base and the total angle, so rounding does not pile up from step to step.
    QvQuatMultiply(m_qRot, m_qBaseRot, spin);
    UpdateWorldMatrix();
}

void QvBodyMotion::ApplyGatheredForces(const QvBodyCoefficients& c) {
    // k equal forces act as one: each keeps its share of the summed size.
    float sum = 0.0f;
    // Four impulses of size 2 sum to 8, and each is scaled by 2/8 to 0.5, together 2 again; sizes
    // 3 and 1 become 2.25 and 0.25. The array is changed in place, so a second call without
    // refilling would weaken it again.
    for (int32_t i = 0; i < m_iNumAppliedForces1; ++i) sum += QvVec3Length(m_pAppliedForces1[i].m_vForce);
    if (sum > 0.0f)
        for (int32_t i = 0; i < m_iNumAppliedForces1; ++i) {
            QvVec3& f = m_pAppliedForces1[i].m_vForce;
            f *= QvVec3Length(f) / sum;
        }
    QvVec3 torque = {0.0f, 0.0f, 0.0f};
    const SForceArrays arrays[2] = {{m_iNumAppliedForces1, m_pAppliedForces1},
                                    {m_iNumAppliedForces2, m_pAppliedForces2}};
    for (const SForceArrays& a : arrays)
        for (int32_t i = 0; i < a.count; ++i) {
            const QvRigidForce& f = a.forces[i];
            if (!(QvVec3LengthSq(f.m_vForce) > 0.0f)) continue;
            m_vVel += f.m_vForce / c.m_fMass;
            torque += Cross(f.m_vPoint - m_vPos, f.m_vForce);
        }
    // The torques are summed first and answered once, after which the changed spin needs a new
    // base.
    m_vAngVel += AngularResponse(c, torque);
    Rebase();
}

// Gives the impulse along the unit normal n that reverses the approach at the point, scaled by
// this body's restitution. vrel and vn are filled in whatever the outcome. oc is needed whenever
// other is given.
QvVec3 QvBodyMotion::Bounce(const QvBodyCoefficients& c, const QvBodyMotion* other, const QvBodyCoefficients* oc,
                            const QvVec3& point, const QvVec3& n, bool clamp, QvVec3& vrel, float& vn) const {
    const QvVec3 r = point - m_vPos;
    vrel = GetPointVelocity(point);
    // How far a unit impulse along n moves the point through spin alone; its part along n joins
    // the reciprocal masses in the denominator.
    QvVec3 k = Cross(AngularResponse(c, Cross(r, n)), r);
    float denominator;
    if (other) {
        const QvVec3 rb = point - other->m_vPos;
        vrel = vrel - other->GetPointVelocity(point);
        k = k + Cross(other->AngularResponse(*oc, Cross(rb, n)), rb);
        denominator = QvVec3Dot(k, n) + 1.0f / c.m_fMass + 1.0f / oc->m_fMass;
    } else {
        denominator = QvVec3Dot(k, n) + 1.0f / c.m_fMass;
    }
    vn = QvVec3Dot(vrel, n);
    // For a hit in line with the centre, mass 2, restitution 0.5 and vn = -3, the denominator is
    // 0.5 and j is 9; the velocity changes by 4.5, from -3 to 1.5.
    float j = vn * (-1.0f - c.m_fRestitution) / denominator;
    // Points already moving apart have a positive vn and so a negative j; clamping keeps the
    // contact from pulling.
    if (clamp) j = Max(0.0f, j);
    return n * j;
}

float QvBodyMotion::ImpactStrength(const QvVec3& n, const QvVec3& v) const {
    if (m_pPendingSound || m_iSoundCooldown != 0) return 0.0f;
    // Approach speed less one step of gravity and a small margin: a resting body that has only
    // picked up that step of gravity comes out at -0.025, so it does not count as an impact.
    return -QvVec3Dot(n, v) - QvPhysics.m_fGravityPerIteration - 0.025f;
}

bool QvBodyMotion::IsRolling() const { return m_fRotSpeed > c_fRollingAngularSpeed; }

void QvBodyMotion::SetPendingSound(QvSoundType* sound, float strength) {
    m_pPendingSound = sound;
    // Strength 3 or more gives 0, strength 1 gives -2000, and the lowest value is -3000 at
    // strength 0.
    m_fPendingVolume = -1000.0f * Max(0.0f, 3.0f - strength);
    m_iSoundCooldown = c_iSoundCooldown;
}

void QvBodyMotion::PlayPendingSound() {
    if (m_pPendingSound) {
        m_pPendingSound->Play3D(m_vPos, (int32_t)m_fPendingVolume, 0, false);
        m_pPendingSound = nullptr;
    }
    // Counts down whether or not a sound was waiting; at 0, ImpactStrength reports impacts again.
    if (m_iSoundCooldown > 0) --m_iSoundCooldown;
}

// Counts quiet steps down and starts over at awakeSteps as soon as either speed reaches its limit:
// with 500, it takes 500 quiet steps in a row to reach 0. From there this method does not wake the
// body. Both speeds are those Move stored.
void QvBodyMotion::UpdateSleep(const QvBodyCoefficients& c, int32_t awakeSteps) {
    if (m_iAwake <= 0) return;
    if (m_fSpeed < c.m_fSleepSpeed && m_fRotSpeed < c.m_fSleepAngularSpeed)
        --m_iAwake;
    else
        m_iAwake = awakeSteps;
}
