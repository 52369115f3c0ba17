/*
 * Steps point masses through a gathered force. ApplyGravityAll restarts each point's force with
 * its weight, callers add theirs, and StepAll lets a contact rewrite that force before Integrate
 * turns it into velocity and position. The order matters: the contact response can only cancel
 * weight and pushes that are already in the force. Both walks use the point list of the current
 * physics scene.
 */
#include "QvSystem/QvPointMass/QvPointMass.h"

#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

QvPointMassSystem QvPointMass;

QV_REGISTER_LEAK_DUMP(QvPointMass, QvLeakOrder_Physics + 7);

namespace {

// Below this tangential speed a point in contact is at rest on the surface.
constexpr float c_fSlidingSpeed = 0.001f;

float Smaller(float a, float b) { return a < b ? a : b; }

// The friction of one contact, against `push` (the force pressing the point
// into the surface, or the momentum carrying it there, as a positive size).
// Sliding, the dynamic friction opposes the slide; at rest, the static
// friction holds the tangential part of `total` (whose normal part is
// `normalPart`) up to its limit.
void ApplyContactFriction(QvVec3& force, const QvVec3& slide, float slideSpeed, const QvVec3& total, const QvVec3& n,
                          float normalPart, float dynamic, float statics, float push) {
    // Dividing by the speed leaves a unit direction, so sliding friction depends on push and not
    // on how fast the point slides. The threshold also keeps the divisor away from zero. A slide
    // of (0.3, 0.4, 0) with dynamic 0.5 and push 2 changes the force by (-0.6, -0.8, 0).
    if (slideSpeed >= c_fSlidingSpeed) {
        force -= slide / slideSpeed * (dynamic * push);
        return;
    }
    const QvVec3 along = total - n * normalPart;
    const float size = QvVec3Length(along);
    // Nothing tangential is left to hold, and the division below would be by zero.
    if (!(size > 0.0f)) return;
    const QvVec3 dir = along / size;
    // The dot product is the tangential size, so friction can cancel that part but not reverse it.
    // With a tangential force of 3, a limit of 5 takes away 3 and the point holds; a limit of 2
    // leaves 1.
    force -= dir * Smaller(QvVec3Dot(total, dir), statics * push);
}

} // namespace

// ---------------------------------------------------------------- the Type

bool QvPointMassType::Load() {
    return QvLoadRecordFile(QvPointMass, *this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // The values go into locals first, and the members are assigned only after all four reads
        // and the mass test have passed.
        float mass = 0, radius = 0, damping = 0;
        int32_t material = 0;
        if (!a.ReadFloat(mass) || !a.ReadFloat(radius) || !a.ReadInt(material) || !a.ReadFloat(damping) || mass == 0.0f)
            return false;
        m_fMass = mass;
        m_fRadius = radius;
        m_iMaterial = material;
        m_fDamping = damping;
        return true;
    });
}

bool QvPointMassType::Save() const {
    return QvPointMass.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteFloat(m_fMass, 12, 4) && a.WriteNewLine();
        ok = a.WriteFloat(m_fRadius, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteInt(m_iMaterial, 3) && a.WriteNewLine() && ok;
        return a.WriteFloat(m_fDamping, 8, 4) && a.WriteNewLine() && ok;
    });
}

// ---------------------------------------------------------------- the Inst

bool QvPointMassInst::Load() {
    return QvLoadRecordFile(QvPointMass, *this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        QvVec3 pos, vel;
        bool pinned = false, collide = false;
        if (!a.ReadVec3(pos) || !a.ReadVec3(vel) || !a.ReadBool(pinned) || !a.ReadBool(collide)) return false;
        // The gathered force is not in the file, so m_vForce is not set here.
        m_vPos = pos;
        m_vVel = vel;
        m_bPinned = pinned;
        m_bCollideWithVolumes = collide;
        return true;
    });
}

bool QvPointMassInst::Save() const {
    return QvPointMass.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteVec3(m_vPos, 12, 4) && a.WriteNewLine();
        ok = a.WriteVec3(m_vVel, 12, 4) && a.WriteNewLine() && ok;
        ok = a.WriteBool(m_bPinned) && a.WriteNewLine() && ok;
        return a.WriteBool(m_bCollideWithVolumes) && a.WriteNewLine() && ok;
    });
}

void QvPointMassInst::AddGravity() {
    // Integrate divides by the mass again, so every mass falls alike: a mass of 2 gathers about
    // -0.01569, which becomes a velocity change of -0.007845.
    if (m_pType) m_vForce.z -= m_pType->m_fMass * QvPhysics.m_fGravityPerIteration;
}

void QvPointMassInst::CollideWithVolumes() {
    if (!m_pType) return;
    QvCollMeshContact contact;
    // The volumes count as standing still, hence the zero surface velocity.
    if (QvCollVol.TouchSphereFirstVolume(contact, m_vPos, m_pType->m_fRadius))
        RespondToContact(contact.m_vNormal, {0.0f, 0.0f, 0.0f}, contact.m_iMaterial);
}

void QvPointMassInst::RespondToContact(const QvVec3& n, const QvVec3& surfaceVel, int32_t faceMaterial) {
    if (!m_pType) return;
    const float m = m_pType->m_fMass;
    const int32_t own = m_pType->m_iMaterial;
    const float dynamic = QvCollMaterial.CombineDynamicFriction(own, faceMaterial);
    const float statics = QvCollMaterial.CombineStaticFriction(own, faceMaterial);
    const float eMax = QvCollMaterial.CombineRestitution(own, faceMaterial);
    // The bounce depends on the point's own material alone, while eMax, combined from both
    // materials, scales only the friction of an impact.
    const float e = QvCollMaterial.CombineRestitution(own, own); // its own

    // The relative velocity is split into vn along the normal and slide along the surface. For (3,
    // 0, -2) against the normal (0, 0, 1), vn is -2 and slide is (3, 0, 0). A negative vn or fn
    // points into the surface.
    const QvVec3 vr = m_vVel - surfaceVel;
    const float vn = QvVec3Dot(vr, n);
    const float fn = QvVec3Dot(m_vForce, n);
    const QvVec3 slide = vr - n * vn;
    const float slideSpeed = QvVec3Length(slide);
    // The surface carries what presses into it, friction first.
    if (fn < 0.0f) {
        // m_vForce is passed both as the force to change and as total. This works because
        // ApplyContactFriction has finished reading total when it writes force; keep that order
        // there.
        ApplyContactFriction(m_vForce, slide, slideSpeed, m_vForce, n, fn, dynamic, statics, -fn);
        // fn still holds after the friction, which acts only along the surface and leaves the
        // normal part unchanged.
        m_vForce -= n * fn;
    }
    // Moving into it: the normal velocity reversed and scaled by e at the
    // next Integrate, friction in proportion to the impact.
    if (vn < 0.0f) {
        // The momentum into the surface takes the place of the pressing force here, since a force
        // acts for exactly one step.
        const float pn = m * vn;
        ApplyContactFriction(m_vForce, slide, slideSpeed, vr * m, n, pn, dynamic * eMax, statics * eMax, -pn);
        // With m = 2, vn = -3 and e = 0.5, pn is -6 and the added force is 9. Integrate makes that
        // a velocity change of 4.5, so -3 becomes 1.5 before damping.
        m_vForce += n * (pn * (-1.0f - e));
    }
}

void QvPointMassInst::Integrate() {
    if (!m_pType || m_bPinned) return;
    // The position moves by the new velocity, and damping comes after the move. A resulting
    // velocity of 1 with damping 0.9 moves the point by 1 and carries 0.9 into the next step.
    m_vVel += m_vForce / m_pType->m_fMass;
    m_vPos += m_vVel;
    m_vVel *= m_pType->m_fDamping;
}

// -------------------------------------------------------------- the system

void QvPointMassSystem::ApplyGravityAll() {
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    if (!scene) return;
    scene->m_PointMassList.ForEach([](QvPointMassInst* p) {
        // The scene's list takes a null Inst without complaint, so the walk has to skip one.
        if (!p) return;
        // An AddForce made before this call is lost.
        p->ClearForce();
        p->AddGravity();
    });
}

void QvPointMassSystem::StepAll() {
    const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType;
    if (!scene) return;
    scene->m_PointMassList.ForEach([](QvPointMassInst* p) {
        if (!p) return;
        // Each point is collided and integrated before the next one is visited.
        if (p->m_bCollideWithVolumes) p->CollideWithVolumes();
        p->Integrate();
    });
}
