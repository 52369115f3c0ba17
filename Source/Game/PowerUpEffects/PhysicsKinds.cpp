/*
 * Simulates simple rigid bodies that fall, spin and bounce off the current scene's collision
 * volumes. A Type holds the shared constants, such as mass, inertia and friction, while an Inst
 * holds one body's motion. StepInCurrentScene() drives a step: it integrates the active bodies,
 * collides each with the volumes, then writes its world transform. Velocities are per step, so no
 * time delta appears. Insts count towards their Type, which refuses its last release while any
 * remain.
 */
#include "Game/PowerUpEffects/PhysicsKinds.h"

#include <new>

#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

QvRigidBodySystem QvRigidBody;

namespace {

unsigned long long AddressOf(const void* p) { return (unsigned long long)(uintptr_t)p; }

float Length(const QvVec3& v) { return QvSqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

float Dot(const QvVec3& a, const QvVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

QvVec3 Cross(const QvVec3& a, const QvVec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace

// Rigid-body Types and Insts.

bool QvRigidBodySystem::CreateType(QvRigidBodyType*& out, const char* name) {
    out = new (std::nothrow) QvRigidBodyType();
    if (!out) {
        QvDebug.Message("[QvRigidBody] (CreateType) Type \"%s\" creation failed!", name);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_bLoaded = true;
    m_Types.Append(out);
    return true;
}

bool QvRigidBodyType::CreateInst(QvRigidBodyInst*& out, const char* name) {
    out = new (std::nothrow) QvRigidBodyInst();
    if (!out) {
        QvDebug.Message("[QvRigidBody] (Type CreateInst) Inst \"%s\" (of Type \"%s\") creation failed!", name,
                        m_szName);
        return false;
    }
    QvSeamCopyName(out->m_szName, name);
    out->m_bLoaded = true;
    out->m_pType = this;
    QvRigidBody.m_Insts.Append(out);
    // This count is what holds back the Type's last release; the Inst's Release() takes it down
    // again.
    ++m_iInsts;
    return true;
}

bool QvRigidBodyType::Release() {
    // Tested before the reference is dropped, so a refused release leaves the count intact and can
    // be repeated once the Insts are gone.
    if (m_iRefs <= 1 && m_iInsts > 0) {
        QvDebug.Message("[QvRigidBody] (Type Release) Type \"%s\" still has %d instances! - Release failed!", m_szName,
                        m_iInsts);
        return false;
    }
    if (--m_iRefs > 0) return true;
    if (!QvRigidBody.m_Types.Unlink(this)) {
        QvDebug.Message("[QvRigidBody] (Type Release) Release failed (with address 0x%08llX)!", AddressOf(this));
        return false;
    }
    delete this;
    return true;
}

bool QvRigidBodyInst::Release() {
    if (!QvRigidBody.m_Insts.Unlink(this)) {
        QvDebug.Message("[QvRigidBody] (Inst Release) Release failed (with address 0x%08llX)!", AddressOf(this));
        return false;
    }
    if (m_pType) --m_pType->m_iInsts;
    delete this;
    return true;
}

// Stops the motion and restores the identity rotation. Position and world transform stay as they
// are, so the caller places the body itself.
void QvRigidBodyInst::Reset() {
    m_iActiveIterations = 0;
    m_vVel = {0.0f, 0.0f, 0.0f};
    m_vAngVel = {0.0f, 0.0f, 0.0f};
    m_vRotAxis = {0.0f, 0.0f, 1.0f};
    m_fRotAngle = 0.0f;
    m_fRotSpeed = 0.0f;
    m_fSpeed = 0.0f;
    m_qBaseRot = {0.0f, 0.0f, 0.0f, 1.0f};
    m_qRot = {0.0f, 0.0f, 0.0f, 1.0f};
}

// Mass and each inertia component must be non-zero, as they are divisors. With mass 2, an impulse
// of (0, 0, 4) adds 2 to the z velocity; applied at offset (1, 0, 0), it gives torque (0, -4, 0)
// and so also changes the y spin. An impulse at the body's own position adds no spin.
void QvRigidBodyInst::ApplyImpulse(const QvVec3& impulse, const QvVec3& point) {
    if (!m_pType) return;
    const QvRigidBodyType& t = *m_pType;
    m_vVel += impulse / t.m_fMass;
    const QvVec3 torque = Cross(point - m_vPos, impulse);
    m_vAngVel.x += torque.x / t.m_vInertia.x;
    m_vAngVel.y += torque.y / t.m_vInertia.y;
    m_vAngVel.z += torque.z / t.m_vInertia.z;
    m_fSpeed = Length(m_vVel);
}

void QvRigidBodyInst::UpdateWorldTransform() {
    if (!m_pWorldTransform) return;
    QvMat4RotationQuat(*m_pWorldTransform, m_qRot);
    m_pWorldTransform->m[3][0] = m_vPos.x;
    m_pWorldTransform->m[3][1] = m_vPos.y;
    m_pWorldTransform->m[3][2] = m_vPos.z;
}

// Velocity changes before position, so gravity acts within the same step: from rest with 0.5 per
// step, the body drops 0.5 and then 1.0.
void QvRigidBodyInst::Integrate(float gravityPerStep) {
    m_vVel.z -= gravityPerStep;
    m_vPos += m_vVel;
    m_fSpeed = Length(m_vVel);
    m_fRotSpeed = Length(m_vAngVel);
    // Without spin there is no axis to normalise, and the rotation stays as it is.
    if (m_fRotSpeed > 0.0f) {
        const QvVec3 axis = m_vAngVel / m_fRotSpeed;
        // A new axis starts a new turn from where the body stands.
        if (!(axis == m_vRotAxis)) {
            m_qBaseRot = m_qRot;
            m_fRotAngle = 0.0f;
            m_vRotAxis = axis;
        }
        // The angle builds up from m_qBaseRot rather than from the last result: three steps at 0.1
        // about one axis make a single turn of 0.3.
        m_fRotAngle += m_fRotSpeed;
        QvQuat turn;
        QvQuatRotationAxis(turn, m_vRotAxis, m_fRotAngle);
        QvQuat rot;
        QvQuatMultiply(rot, m_qBaseRot, turn);
        QvQuatNormalize(m_qRot, rot);
    }
}

// Treats the body as a sphere of the Type's contact radius. Called once per volume, so a second
// contact in the same step starts from the position and velocity the first one left.
void QvRigidBodyInst::Collide(QvCollVolInst* volume) {
    if (!volume || !m_pType) return;
    const QvRigidBodyType& t = *m_pType;
    QvCollMeshContact c;
    if (!volume->TouchSphere(c, m_vPos, t.m_fContactRadius)) return;
    const QvVec3 n = c.m_vNormal;
    const float depth = t.m_fContactRadius - c.m_fDistance;
    // Moves the body out along the normal: radius 10 at distance 8 shifts it by 2.
    if (depth > 0.0f) m_vPos += n * depth;
    const float into = Dot(m_vVel, n);
    // Acts when the body moves into the surface, not when it is already leaving. With into -4 and
    // restitution 0.5, 6 is added along the normal, giving a rebound speed of 2.
    if (into < 0.0f) m_vVel -= n * ((1.0f + t.m_fRestitution) * into);
    // Taken after the bounce, so friction slows the sliding part and leaves the rebound alone.
    const QvVec3 along = m_vVel - n * Dot(m_vVel, n);
    m_vVel -= along * t.m_fFriction;
    m_vAngVel *= t.m_fSpinDamping;
    m_fSpeed = Length(m_vVel);
}

void QvRigidBodySystem::StepInCurrentScene(QvRigidBodyInst* const* bodies, int32_t count) {
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    // With no current scene nothing moves, not even under gravity.
    if (!scene) return;
    for (int32_t i = 0; i < count; ++i)
        if (bodies[i] && bodies[i]->IsActive()) bodies[i]->Integrate(QvPhysics.m_fGravityPerIteration);
    // Bodies meet the scene's volumes here, not one another. The transform is written once, after
    // the last contact, so it shows the corrected position.
    for (int32_t i = 0; i < count; ++i) {
        QvRigidBodyInst* b = bodies[i];
        if (!b || !b->IsActive()) continue;
        scene->m_CollVolList.ForEach([b](QvCollVolInst* v) { b->Collide(v); });
        ++b->m_iActiveIterations;
        b->UpdateWorldTransform();
    }
}
