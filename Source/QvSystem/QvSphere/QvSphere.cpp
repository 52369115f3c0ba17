/*
 * Moves spheres as rigid bodies, resolves their contacts with collision volumes and with one
 * another, and reads and writes their Type and Inst files. Integrate moves an awake sphere and
 * empties its force lists. Collide finds the contacts; StaticResponse and SphereResponse turn each
 * into a position correction, a gathered impulse and a choice of impact sound. The functions of
 * QvSphereSystem run these steps over a scene's bodies.
 */
#include "QvSystem/QvSphere/QvSphere.h"

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvCloth/QvParticleNet.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"

QvSphereSystem QvSphere;

QV_REGISTER_LEAK_DUMP(QvSphere, QvLeakOrder_Physics + 6);

// ------------------------------------------------------------------- Types

bool QvSphereType::Load() {
    // After a failed sound or radius the next fields are still read and the failure is kept in
    // read; only failed coefficients stop the reading at once.
    return QvLoadRecordFile(QvSphere, *this, [this] {
        bool read = ReadSounds();
        read = QvAssetData.ReadFloat(m_fRadius) && read;
        if (!ReadCoefficients()) return false;
        return QvAssetData.ReadInt(m_iMaterial) && read;
    });
}

bool QvSphereType::Save() const {
    return QvSphere.SaveTypeFile(*this, [this] {
        bool ok = WriteSounds();
        ok = QvAssetData.WriteFloat(m_fRadius, 12, 4) && QvAssetData.WriteNewLine() && ok;
        ok = WriteCoefficients() && ok;
        return QvAssetData.WriteInt(m_iMaterial, 3) && QvAssetData.WriteNewLine() && ok;
    });
}

// ------------------------------------------------------------------- Insts

bool QvSphereInst::Load() {
    return QvLoadRecordFile(QvSphere, *this, [this] { return ReadFields(); });
}

bool QvSphereInst::Save() const {
    return QvSphere.SaveInstFile(*this, [this] { return WriteFields(); });
}

void QvSphereInst::ApplyImpulse(const QvVec3& point, const QvVec3& impulse) {
    if (m_pType) QvBodyMotion::ApplyImpulse(*m_pType, point, impulse);
}

void QvSphereInst::AddAppliedForce1ToObject(const QvVec3& point, const QvVec3& force) {
    AddAppliedForce(1, point, force, QvSphere.Kind());
}

void QvSphereInst::AddAppliedForce2ToObject(const QvVec3& point, const QvVec3& force) {
    AddAppliedForce(2, point, force, QvSphere.Kind());
}

QvVec3 QvSphereInst::CalcImpulseResponse(const QvVec3& point, const QvVec3& impulse) const {
    if (!m_pType) return {0.0f, 0.0f, 0.0f};
    return QvBodyMotion::CalcImpulseResponse(*m_pType, point, impulse);
}

float QvSphereInst::GetLinearEnergy() const { return m_pType ? QvBodyMotion::GetLinearEnergy(*m_pType) : 0.0f; }

float QvSphereInst::GetRotationalEnergy() const {
    return m_pType ? QvBodyMotion::GetRotationalEnergy(*m_pType) : 0.0f;
}

void QvSphereInst::Integrate() {
    if (m_pType && IsAwake()) Move(*m_pType);
    // Cleared even for a sleeping sphere or one without a Type, so that old forces do not carry
    // over into the next step.
    m_iNumAppliedForces1 = 0;
    m_iNumAppliedForces2 = 0;
}

void QvSphereInst::ChooseImpactSound(const QvVec3& n, const QvVec3& v) {
    QvBodyMotion::ChooseImpactSound(*m_pType, n, v, [](int32_t count) { return QvSphere.NextSoundChoice(count); });
}

// Uses m_pType without a test; Collide returns early when it is null.
void QvSphereInst::StaticResponse(const QvCollMeshContact& contact) {
    const QvSphereType& t = *m_pType;
    const QvVec3& p = contact.m_vPoint;
    const QvVec3& n = contact.m_vNormal;
    const float pen = contact.m_fDistance - t.m_fRadius;
    QvVec3 vp;
    float vn;
    // Unclamped: a contact that separates is pulled back to the surface.
    QvVec3 impulse = Bounce(t, nullptr, nullptr, p, n, false, vp, vn);
    impulse = impulse - QvBodyFriction(vp, n, vn, t.m_fMass, contact.m_iMaterial, t.m_iMaterial);
    // An overlap makes pen negative: at distance 0.8 and radius 1 it is -0.2, so a correction
    // factor of 0.5 moves the sphere 0.1 along n.
    m_vPos -= n * (t.m_fPenetrationCorrection * pen);
    AddAppliedForce1ToObject(p, impulse);
    ChooseImpactSound(n, vp);
}

// Both spheres need a Type, and dist has to be above 0 because the direction from this sphere to b
// is divided by it.
void QvSphereInst::SphereResponse(QvSphereInst& b, float dist) {
    const QvSphereType& ta = *m_pType;
    const QvSphereType& tb = *b.m_pType;
    const float ma = ta.m_fMass, mb = tb.m_fMass;
    const QvVec3 n = (b.m_vPos - m_vPos) / dist;
    const QvVec3 p = m_vPos + n * ta.m_fRadius;
    const float pen = (ta.m_fRadius + tb.m_fRadius) - dist;
    QvVec3 vrel;
    float vn;
    const QvVec3 impulse = Bounce(ta, &b, &tb, p, n, false, vrel, vn);
    const QvVec3 frictionA = QvBodyFriction(vrel, n, vn, ma, tb.m_iMaterial, ta.m_iMaterial);
    const QvVec3 frictionB = QvBodyFriction(vrel, n, vn, mb, tb.m_iMaterial, ta.m_iMaterial);
    // The heavier sphere moves less. Radii of 1 and 1 at distance 1.5 give a pen of 0.5; with
    // masses 1 and 3 and both factors 1, this sphere goes back 0.375 and b goes forward 0.125.
    m_vPos -= n * (ta.m_fPenetrationCorrection * pen * mb / (ma + mb));
    b.m_vPos += n * (tb.m_fPenetrationCorrection * pen * ma / (ma + mb));
    AddAppliedForce1ToObject(p, impulse - frictionA);
    b.AddAppliedForce1ToObject(p, -(impulse - frictionB));
    ChooseImpactSound(n, vrel);
}

void QvSphereInst::Collide() {
    if (!m_pType || !IsAwake()) return;
    const float r = m_pType->m_fRadius;
    if (const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType) {
        scene->m_CollVolList.ForEach([&](QvCollVolInst* v) {
            if (!v) return;
            QvCollMeshContact contacts[c_iMaxContacts];
            int32_t count = 0;
            v->CollectSphereContacts(contacts, count, c_iMaxContacts, m_vPos, r);
            // The contacts of one volume were all found at the position held before this loop,
            // while the next volume is tested at the corrected one.
            for (int32_t i = 0; i < count; ++i) StaticResponse(contacts[i]);
        });
        scene->m_SphereList.ForEach([&](QvSphereInst* b) {
            // The scan covers the whole list, not just the entries after this sphere, so if b
            // collides later the pair is tested again at its corrected positions.
            if (!b || b == this || !b->IsAwake() || !b->m_pType) return;
            const float dist = QvVec3Distance(m_vPos, b->m_vPos);
            // Two centres in one place give no direction to part them along.
            if (dist < r + b->m_pType->m_fRadius && dist > 0.0f) SphereResponse(*b, dist);
        });
    }
    // Called after both loops, when the impulses of all contacts have been gathered, and also when
    // there is no current scene.
    ApplyGatheredForces(*m_pType);
}

// ------------------------------------------------------------------ system

namespace {

const QvPhysicsSceneList<QvSphereInst>& SceneBodies(const QvPhysicsSceneType& scene) { return scene.m_SphereList; }

// Reads m_pType without a test, so it may only be asked about a sphere that has a Type.
float Reach(const QvSphereInst& s) { return s.m_pType->m_fRadius; }

} // namespace

void QvSphereSystem::IntegrateAll() { QvIntegrateSceneBodies<QvSphereInst>(SceneBodies, Reach); }

void QvSphereSystem::CollideAll() { QvCollideSceneBodies<QvSphereInst>(SceneBodies, AwakeSteps); }

void QvSphereSystem::PlaySoundsAll() { QvPlaySceneBodySounds<QvSphereInst>(SceneBodies); }
