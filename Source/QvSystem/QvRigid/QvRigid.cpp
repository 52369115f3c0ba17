#include "QvSystem/QvRigid/QvRigid.h"

#include <cstdio>
#include <initializer_list>
#include <new>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvSound/QvSound.h"

QvRigidSystem QvRigid;

QV_REGISTER_LEAK_DUMP(QvRigid, QvLeakOrder_Physics + 5);

namespace {

constexpr float c_fDegToRad = 3.14159265358979f / 180.0f;
constexpr float c_fRadToDeg = 180.0f / 3.14159265358979f;
constexpr float c_fRollingAngularSpeed = 0.008726646f; // half a degree per step
constexpr float c_fDepthLimit = 40.0f; // times the penetration correction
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
    if (!(length > max)) return length;
    v *= max / length;
    return max;
}

// Against the sliding part of the contact velocity v (vn = v . n), as large
// as the weight of one step allows, by the pair's dynamic friction.
QvVec3 Friction(const QvVec3& v, const QvVec3& n, float vn, float mass, int32_t faceMaterial,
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

struct SForceArrays {
    int32_t& count;
    QvRigidForce* forces;
};

} // namespace

// ------------------------------------------------------------------- Types

QvRigidType::~QvRigidType() {
    for (QvSoundType*& s : m_apSounds) {
        if (s) s->Release();
        s = nullptr;
    }
    SetCollMeshType(nullptr);
    delete[] m_pContacts;
}

void QvRigidType::SetCollMeshType(QvCollMeshType* type) {
    if (m_pCollMeshType == type) return;
    if (m_pCollMeshType) m_pCollMeshType->Release();
    m_pCollMeshType = type;
}

bool QvRigidType::AllocateContacts(int32_t count) {
    if (count < 0) return false;
    QvRigidContact* contacts = count > 0 ? new (std::nothrow) QvRigidContact[count]() : nullptr;
    if (count > 0 && !contacts) return false;
    delete[] m_pContacts;
    m_pContacts = contacts;
    m_iContactCount = count;
    return true;
}

void QvRigidType::ComputeBoundingRadius() {
    float largest = 0.0f;
    for (int32_t i = 0; i < m_iContactCount; ++i) largest = Max(largest, QvVec3LengthSq(m_pContacts[i].m_vPoint));
    m_fBoundingRadius = QvSqrt(largest);
}

bool QvRigidType::CreateSoundType(int32_t slot, const char* name) {
    if (slot < 0 || slot >= c_iNumSounds) return false;
    QvSoundType* sound = nullptr;
    if (!QvSound.CreateType(sound, name)) return false;
    if (m_apSounds[slot]) m_apSounds[slot]->Release();
    m_apSounds[slot] = sound;
    return true;
}

bool QvRigidType::CreateCollMeshType(const char* name, int32_t numVerts, int32_t numFaces) {
    QvCollMeshType* mesh = nullptr;
    if (!QvCollMesh.CreateType(mesh, name, numVerts, numFaces)) return false;
    SetCollMeshType(mesh);
    return true;
}

bool QvRigidType::LoadCollMeshType(const char* name) {
    QvCollMeshType* mesh = nullptr;
    const bool ok = QvCollMesh.LoadType(mesh, name);
    if (mesh) SetCollMeshType(mesh);
    return ok;
}

bool QvRigidType::ReadFields() {
    bool ok = true;
    for (QvSoundType*& s : m_apSounds) ok = QvAssetData.ReadSoundType(s) && ok;
    QvVec3 inertia;
    for (float* f : {&inertia.x, &inertia.y, &inertia.z, &m_fMass, &m_fPenetrationCorrection, &m_fRestitution,
                     &m_fDamping, &m_fMaxSpeed, &m_fMaxAngularSpeed, &m_fSleepSpeed, &m_fSleepAngularSpeed})
        ok = QvAssetData.ReadFloat(*f) && ok;
    // Their reciprocals drive every response: a body without them would turn
    // every contact into infinities.
    if (!(m_fMass > 0.0f) || !(inertia.x > 0.0f) || !(inertia.y > 0.0f) || !(inertia.z > 0.0f)) return false;
    m_vInverseInertia = {1.0f / inertia.x, 1.0f / inertia.y, 1.0f / inertia.z};
    m_fMaxAngularSpeed *= c_fDegToRad;
    m_fSleepAngularSpeed *= c_fDegToRad;
    int32_t count = 0;
    ok = QvAssetData.ReadInt(count) && ok;
    // Every contact takes more than four bytes of the file in either form.
    if (!ok || count < 0 || (uint64_t)count > QvAssetData.ReadFileSize() / 4 || !AllocateContacts(count)) return false;
    for (int32_t i = 0; i < count && ok; ++i) {
        ok = QvAssetData.ReadVec3(m_pContacts[i].m_vPoint);
        ok = ok && QvAssetData.ReadInt(m_pContacts[i].m_iMaterial);
    }
    if (!ok) return false;
    ComputeBoundingRadius();
    char name[c_iQvNameSize + 48];
    std::snprintf(name, sizeof name, "QvCollMesh Type (for QvRigid Type \"%s\")", m_szName);
    QvCollMeshType* mesh = nullptr;
    if (!QvCollMesh.CreateType(mesh, name)) return false;
    SetCollMeshType(mesh);
    if (!mesh->ReadFields()) return false;
    mesh->m_bLoaded = true;
    return true;
}

bool QvRigidType::Load() {
    bool opened = false;
    const bool ok = QvRigid.LoadTypeFile(*this, [this, &opened] {
        opened = true;
        return ReadFields();
    });
    // A failed open has been reported by the file helper already.
    if (!ok && opened) QvDebug.Message("[QvRigid] (Type Load) Type \"%s\" load failed!", m_szName);
    return ok;
}

bool QvRigidType::WriteFields() const {
    bool ok = true;
    for (const QvSoundType* s : m_apSounds) ok = QvAssetData.WriteSoundType(s) && QvAssetData.WriteNewLine() && ok;
    ok = QvAssetData.WriteNewLine() && ok;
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
    line(m_fDamping, 14, 6);
    line(m_fMaxSpeed, 12, 4);
    line(m_fMaxAngularSpeed * c_fRadToDeg, 12, 4);
    line(m_fSleepSpeed, 12, 4);
    line(m_fSleepAngularSpeed * c_fRadToDeg, 12, 4);
    ok = QvAssetData.WriteNewLine() && ok;
    ok = QvAssetData.WriteInt(m_iContactCount, 1) && QvAssetData.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iContactCount; ++i) {
        ok = QvAssetData.WriteVec3(m_pContacts[i].m_vPoint, 12, 4) && QvAssetData.WriteSpace() && ok;
        ok = QvAssetData.WriteInt(m_pContacts[i].m_iMaterial, 3) && QvAssetData.WriteNewLine() && ok;
    }
    ok = QvAssetData.WriteNewLine() && ok;
    if (m_pCollMeshType) return m_pCollMeshType->WriteFields() && ok;
    const QvCollMeshType empty;
    return empty.WriteFields() && ok;
}

bool QvRigidType::Save() const {
    return QvRigid.SaveTypeFile(*this, [this] { return WriteFields(); });
}

// ------------------------------------------------------------------- Insts

QvRigidInst::~QvRigidInst() {
    delete[] m_pContactPoints;
    delete[] m_pAppliedForces1;
    delete[] m_pAppliedForces2;
    // The volume holds the mesh: it goes first.
    if (m_pCollVolInst) m_pCollVolInst->Release();
    if (m_pCollMeshInst) m_pCollMeshInst->Release();
}

bool QvRigidInst::AllocateContactPoints(int32_t count) {
    QvVec3* points = count > 0 ? new (std::nothrow) QvVec3[count]() : nullptr;
    if (count > 0 && !points) return false;
    delete[] m_pContactPoints;
    m_pContactPoints = points;
    return true;
}

bool QvRigidInst::Init() {
    if (!AllocateContactPoints(m_pType ? m_pType->m_iContactCount : 0)) return false;
    m_pAppliedForces1 = new (std::nothrow) QvRigidForce[c_iMaxAppliedForces]();
    m_pAppliedForces2 = new (std::nothrow) QvRigidForce[c_iMaxAppliedForces]();
    if (!m_pAppliedForces1 || !m_pAppliedForces2) return false;
    char name[c_iQvNameSize + 48];
    if (m_pType && m_pType->m_pCollMeshType) {
        std::snprintf(name, sizeof name, "QvCollMesh Inst (for QvRigid Inst \"%s\")", m_szName);
        if (!m_pType->m_pCollMeshType->CreateInst(m_pCollMeshInst, name)) return false;
    }
    std::snprintf(name, sizeof name, "QvCollVol Inst (for QvRigid Inst \"%s\")", m_szName);
    if (!QvCollVol.CreateInst(m_pCollVolInst, name)) return false;
    if (m_pCollMeshInst && !m_pCollVolInst->AddCollMeshInst(m_pCollMeshInst)) return false;
    return true;
}

bool QvRigidInst::SetType(QvRigidType* type) {
    if (type == m_pType) return true;
    const int32_t count = type ? type->m_iContactCount : 0;
    if (m_pType && count > m_pType->m_iContactCount && !AllocateContactPoints(count)) return false;
    if (!m_pType && !AllocateContactPoints(count)) return false;
    QvCollMeshType* mesh = type ? type->m_pCollMeshType : nullptr;
    if (m_pCollMeshInst && mesh && !m_pCollMeshInst->SetCollMeshType(mesh)) return false;
    QvSwapInstType(*this, type);
    return true;
}

bool QvRigidInst::Load() {
    bool opened = false;
    const bool ok = QvRigid.LoadInstFile(*this, [this, &opened] {
        opened = true;
        bool read = QvAssetData.ReadBool(m_bFlag);
        read = QvAssetData.ReadInt(m_iAwake) && read;
        for (QvVec3* v : {&m_vPos, &m_vVel, &m_vAngVel, &m_vRotAxis}) read = QvAssetData.ReadVec3(*v) && read;
        read = QvAssetData.ReadFloat(m_fRotAngle) && read;
        for (QvQuat* q : {&m_qBaseRot, &m_qRot}) read = QvAssetData.ReadQuat(*q) && read;
        // The pose the file describes, for a body that starts asleep.
        UpdateWorldMatrix();
        return read;
    });
    if (!ok && opened) QvDebug.Message("[QvRigid] (Inst Load) Inst \"%s\" load failed!", m_szName);
    return ok;
}

bool QvRigidInst::Save() const {
    return QvRigid.SaveInstFile(*this, [this] {
        bool ok = QvAssetData.WriteBool(m_bFlag) && QvAssetData.WriteNewLine();
        ok = QvAssetData.WriteInt(m_iAwake, 1) && QvAssetData.WriteNewLine() && ok;
        for (const QvVec3* v : {&m_vPos, &m_vVel, &m_vAngVel, &m_vRotAxis})
            ok = QvAssetData.WriteVec3(*v, 12, 4) && QvAssetData.WriteNewLine() && ok;
        ok = QvAssetData.WriteFloat(m_fRotAngle, 12, 4) && QvAssetData.WriteNewLine() && ok;
        for (const QvQuat* q : {&m_qBaseRot, &m_qRot})
            ok = QvAssetData.WriteQuat(*q, 12, 4) && QvAssetData.WriteNewLine() && ok;
        return ok;
    });
}

void QvRigidInst::UpdateWorldMatrix() {
    QvMat4RotationQuat(m_WorldMatrix, m_qRot);
    m_WorldMatrix.m[3][0] = m_vPos.x;
    m_WorldMatrix.m[3][1] = m_vPos.y;
    m_WorldMatrix.m[3][2] = m_vPos.z;
}

void QvRigidInst::Reset() {
    m_vPos = m_vVel = m_vAngVel = {0.0f, 0.0f, 0.0f};
    m_fRotAngle = m_fRotSpeed = m_fSpeed = 0.0f;
    m_vRotAxis = {0.0f, 0.0f, 1.0f};
    QvQuatIdentity(m_qBaseRot);
    QvQuatIdentity(m_qRot);
    m_iAwake = 1;
    QvMat4Identity(m_WorldMatrix);
    m_pPendingSound = nullptr;
    m_fPendingVolume = 0.0f;
    m_iSoundCooldown = 0;
}

QvVec3 QvRigidInst::AngularResponse(const QvVec3& torque) const {
    QvMat4 toBody;
    QvMat4Transpose(toBody, m_WorldMatrix);
    QvVec3 body, world;
    QvVec3TransformNormal(body, torque, toBody);
    QvVec3TransformNormal(world, Scale(m_pType->m_vInverseInertia, body), m_WorldMatrix);
    return world;
}

void QvRigidInst::Rebase() {
    const float w = QvVec3Length(m_vAngVel);
    if (!(w > 0.0f)) return;
    m_vRotAxis = m_vAngVel / w;
    QvQuatNormalize(m_qBaseRot, m_qRot);
    m_fRotAngle = 0.0f;
}

void QvRigidInst::ApplyImpulse(const QvVec3& point, const QvVec3& impulse) {
    if (!m_pType || !(QvVec3LengthSq(impulse) > 0.0f)) return;
    m_vVel += impulse / m_pType->m_fMass;
    m_vAngVel += AngularResponse(Cross(point - m_vPos, impulse));
    Rebase();
}

void QvRigidInst::ApplyExplosion(const QvVec3& centre, float range, float strength) {
    if (!m_pType) return;
    const float h = m_pType->m_fBoundingRadius / 2.0f;
    QvVec3 offset;
    offset.x = QvRndFloatRange(-h, h);
    offset.y = QvRndFloatRange(-h, h);
    offset.z = QvRndFloatRange(-h, h);
    const QvVec3 d = (m_vPos + offset) - centre;
    const float dist = QvVec3Length(d);
    ApplyImpulse(centre, d * (QvExp(-dist / range) * strength / dist));
}

void QvRigidInst::AddAppliedForce(int32_t& count, QvRigidForce* forces, const QvVec3& point, const QvVec3& force,
                                  const char* operation) {
    if (!forces) return;
    if (count >= c_iMaxAppliedForces) {
        QvDebug.Message("[QvRigid] (Inst %s) Maximum applied forces exceeded!", operation);
        return;
    }
    forces[count++] = {point, force};
}

void QvRigidInst::AddAppliedForce1ToObject(const QvVec3& point, const QvVec3& force) {
    AddAppliedForce(m_iNumAppliedForces1, m_pAppliedForces1, point, force, "AddAppliedForce1ToObject");
}

void QvRigidInst::AddAppliedForce2ToObject(const QvVec3& point, const QvVec3& force) {
    AddAppliedForce(m_iNumAppliedForces2, m_pAppliedForces2, point, force, "AddAppliedForce2ToObject");
}

QvVec3 QvRigidInst::GetPointVelocity(const QvVec3& point) const { return m_vVel + Cross(m_vAngVel, point - m_vPos); }

QvVec3 QvRigidInst::CalcImpulseResponse(const QvVec3& point, const QvVec3& impulse) const {
    if (!m_pType) return {0.0f, 0.0f, 0.0f};
    const QvVec3 r = point - m_vPos;
    const QvVec3 dv = impulse / m_pType->m_fMass;
    const QvVec3 dw = AngularResponse(Cross(r, impulse));
    return dv + Cross(dw, r) + Cross(m_vAngVel, Cross(m_vAngVel, r));
}

float QvRigidInst::GetLinearEnergy() const {
    if (!m_pType) return 0.0f;
    return QvVec3LengthSq(m_vVel) * m_pType->m_fMass / 2.0f;
}

float QvRigidInst::GetRotationalEnergy() const {
    if (!m_pType) return 0.0f;
    const QvVec3& i = m_pType->m_vInverseInertia;
    const QvVec3& w = m_vAngVel;
    return (w.x * w.x / i.x + w.y * w.y / i.y + w.z * w.z / i.z) / 2.0f;
}

void QvRigidInst::Integrate() {
    if (m_pType && IsAwake()) {
        const QvRigidType& t = *m_pType;
        m_vVel.z -= QvPhysics.m_fGravityPerIteration;
        m_fSpeed = LimitLength(m_vVel, t.m_fMaxSpeed);
        m_vPos += m_vVel;
        m_vVel *= t.m_fDamping;
        m_fRotSpeed = LimitLength(m_vAngVel, t.m_fMaxAngularSpeed);
        m_fRotAngle += m_fRotSpeed;
        m_vAngVel *= t.m_fDamping;
        QvQuat spin;
        QvQuatRotationAxis(spin, m_vRotAxis, m_fRotAngle);
        QvQuatMultiply(m_qRot, m_qBaseRot, spin);
        UpdateWorldMatrix();
        for (int32_t i = 0; i < t.m_iContactCount; ++i)
            QvVec3TransformPoint(m_pContactPoints[i], t.m_pContacts[i].m_vPoint, m_WorldMatrix);
        if (m_pCollMeshInst) {
            m_pCollMeshInst->m_Matrix = m_WorldMatrix;
            m_pCollMeshInst->UpdateVertices();
            m_pCollMeshInst->UpdateFacePlanes();
        }
        if (m_pCollVolInst) m_pCollVolInst->UpdateBounds();
    }
    m_iNumAppliedForces1 = 0;
    m_iNumAppliedForces2 = 0;
}

void QvRigidInst::FaceTests(const QvCollMeshInst& mesh, QvRigidInst* other) {
    const QvCollMeshType* type = mesh.m_pType;
    if (!type) return;
    const int32_t faces = type->m_iNumFaces < mesh.m_iMaxFaces ? type->m_iNumFaces : mesh.m_iMaxFaces;
    for (int32_t f = 0; f < faces; ++f)
        if (type->IsFaceValid(type->m_pFaces[f])) FaceTest(mesh, f, other);
}

void QvRigidInst::FaceTest(const QvCollMeshInst& mesh, int32_t face, QvRigidInst* other) {
    const QvRigidType& t = *m_pType;
    const QvVec4& plane = mesh.m_pFacePlanes[face];
    const float r = t.m_fBoundingRadius;
    const float dist = QvCollMeshInst::PlaneDistance(plane, m_vPos);
    if (!(-r < dist && dist < r)) return;
    const QvVec3 n = {plane.x, plane.y, plane.z};
    const QvCollMeshFace& f = mesh.m_pType->m_pFaces[face];
    const QvVec3* verts = mesh.m_pVerts;
    for (int32_t i = 0; i < t.m_iContactCount; ++i) {
        const QvVec3& p = m_pContactPoints[i];
        const QvVec3 d = p - m_vPos;
        const float len = QvVec3Length(d);
        if (!(len > 0.0f)) continue;
        const QvVec3 u = d / len;
        const float un = QvVec3Dot(u, n);
        if (!(un < 0.0f)) continue;
        if (f.m_iNumVerts > 0) {
            const float along = -QvVec3Dot(m_vPos - verts[f.m_auIndices[0]], n) / un;
            if (!(0.0f < along && along < len)) continue;
            const QvVec3 h = m_vPos + u * along;
            bool inside = true;
            for (int32_t k = 0; k < f.m_iNumVerts && inside; ++k) {
                const QvVec3& a = verts[f.m_auIndices[k]];
                const QvVec3& b = verts[f.m_auIndices[(k + 1) % f.m_iNumVerts]];
                inside = QvVec3Dot(u, Cross(a - h, b - h)) >= 0.0f;
            }
            if (!inside) continue;
        }
        const float pen = QvCollMeshInst::PlaneDistance(plane, p);
        const int32_t contactMaterial = t.m_pContacts[i].m_iMaterial;
        if (other)
            BodyResponse(*other, p, n, pen, f.m_iMaterial, contactMaterial);
        else
            StaticResponse(p, n, pen, f.m_iMaterial, contactMaterial);
    }
}

void QvRigidInst::StaticResponse(const QvVec3& p, const QvVec3& n, float pen, int32_t faceMaterial,
                                 int32_t contactMaterial) {
    const QvRigidType& t = *m_pType;
    const float m = t.m_fMass;
    const QvVec3 r = p - m_vPos;
    const QvVec3 vp = m_vVel + Cross(m_vAngVel, r);
    const QvVec3 k = Cross(AngularResponse(Cross(r, n)), r);
    const float vn = QvVec3Dot(vp, n);
    const float j = Max(0.0f, vn * (-1.0f - t.m_fRestitution) / (QvVec3Dot(k, n) + 1.0f / m));
    QvVec3 impulse = n * j - Friction(vp, n, vn, m, faceMaterial, contactMaterial);
    const float depth = Max(pen, -c_fDepthLimit * t.m_fPenetrationCorrection);
    impulse -= n * (t.m_fPenetrationCorrection * depth * m);
    AddAppliedForce1ToObject(p, impulse);
    ChooseImpactSound(n, vp);
}

void QvRigidInst::BodyResponse(QvRigidInst& b, const QvVec3& p, const QvVec3& n, float pen, int32_t faceMaterial,
                               int32_t contactMaterial) {
    const QvRigidType& ta = *m_pType;
    const QvRigidType& tb = *b.m_pType;
    const float ma = ta.m_fMass, mb = tb.m_fMass;
    const QvVec3 ra = p - m_vPos, rb = p - b.m_vPos;
    const QvVec3 vrel = (m_vVel + Cross(m_vAngVel, ra)) - (b.m_vVel + Cross(b.m_vAngVel, rb));
    const QvVec3 k = Cross(AngularResponse(Cross(ra, n)), ra) + Cross(b.AngularResponse(Cross(rb, n)), rb);
    const float vn = QvVec3Dot(vrel, n);
    const float j = Max(0.0f, vn * (-1.0f - ta.m_fRestitution) / (QvVec3Dot(k, n) + 1.0f / ma + 1.0f / mb));
    const QvVec3 impulse = n * j;
    const QvVec3 friction = Friction(vrel, n, vn, ma, faceMaterial, contactMaterial);
    const float ca = ta.m_fPenetrationCorrection, cb = tb.m_fPenetrationCorrection;
    const QvVec3 ja = impulse - friction - n * ((mb / (ma + mb)) * Max(pen, -c_fDepthLimit * ca) * ca * ma);
    const QvVec3 jb = impulse - friction - n * ((ma / (ma + mb)) * Max(pen, -c_fDepthLimit * cb) * cb * mb);
    AddAppliedForce1ToObject(p, ja);
    b.AddAppliedForce1ToObject(p, -jb);
    ChooseImpactSound(n, vrel);
}

void QvRigidInst::ChooseImpactSound(const QvVec3& n, const QvVec3& v) {
    if (m_pPendingSound || m_iSoundCooldown != 0) return;
    const float s = -QvVec3Dot(n, v) - QvPhysics.m_fGravityPerIteration - 0.025f;
    if (!(s > 0.0f)) return;
    const int32_t slot =
        m_fRotSpeed > c_fRollingAngularSpeed ? QvRigidType::c_iRollingSound : 1 + QvRigid.NextSoundChoice(3);
    m_pPendingSound = m_pType->m_apSounds[slot];
    m_fPendingVolume = -1000.0f * Max(0.0f, 3.0f - s);
    m_iSoundCooldown = c_iSoundCooldown;
}

void QvRigidInst::ApplyGatheredForces() {
    const QvRigidType& t = *m_pType;
    // k equal forces act as one: each keeps its share of the summed size.
    float sum = 0.0f;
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
            m_vVel += f.m_vForce / t.m_fMass;
            torque += Cross(f.m_vPoint - m_vPos, f.m_vForce);
        }
    m_vAngVel += AngularResponse(torque);
    Rebase();
}

void QvRigidInst::Collide() {
    if (!m_pType || !IsAwake()) return;
    const float r = m_pType->m_fBoundingRadius;
    if (const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType) {
        scene->m_CollVolList.ForEach([&](QvCollVolInst* v) {
            if (!v) return;
            const QvVec3& x = m_vPos;
            if (x.x < v->m_vMin.x - r || x.x > v->m_vMax.x + r || x.y < v->m_vMin.y - r || x.y > v->m_vMax.y + r ||
                x.z < v->m_vMin.z - r || x.z > v->m_vMax.z + r)
                return;
            for (const QvCollVolNode* node = v->m_pMeshList; node; node = node->m_pNext) {
                const QvCollMeshInst* mesh = node->m_pCollMeshInst;
                if (mesh && mesh->m_bEnabled && mesh != m_pCollMeshInst) FaceTests(*mesh, nullptr);
            }
        });
        scene->m_RigidList.ForEach([&](QvRigidInst* b) {
            if (!b || b == this || !b->IsAwake() || !b->m_pType || !b->m_pCollMeshInst) return;
            if (QvVec3Distance(m_vPos, b->m_vPos) < r + b->m_pType->m_fBoundingRadius)
                FaceTests(*b->m_pCollMeshInst, b);
        });
    }
    ApplyGatheredForces();
}

void QvRigidInst::PlayPendingSound() {
    if (m_pPendingSound) {
        m_pPendingSound->Play3D(m_vPos, (int32_t)m_fPendingVolume, 0, false);
        m_pPendingSound = nullptr;
    }
    if (m_iSoundCooldown > 0) --m_iSoundCooldown;
}

// ------------------------------------------------------------------ system

namespace {

template <class F>
void ForEachSceneBody(F&& visit) {
    if (const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType)
        scene->m_RigidList.ForEach([&](QvRigidInst* b) {
            if (b && b->m_pType) visit(*b);
        });
}

bool WithinRadii(const QvRigidInst& a, const QvRigidInst& b) {
    return QvVec3Distance(a.m_vPos, b.m_vPos) < a.m_pType->m_fBoundingRadius + b.m_pType->m_fBoundingRadius;
}

// Every sleeping body near `a`, and every one near those, wakes for a step.
void WakeNeighbours(const QvRigidInst& a) {
    ForEachSceneBody([&](QvRigidInst& b) {
        if (&b == &a || b.IsAwake() || !WithinRadii(a, b)) return;
        b.m_iAwake = 1;
        WakeNeighbours(b);
    });
}

} // namespace

void QvRigidSystem::IntegrateAll() {
    ForEachSceneBody([](QvRigidInst& a) {
        if (a.IsAwake()) WakeNeighbours(a);
    });
    ForEachSceneBody([](QvRigidInst& b) { b.Integrate(); });
}

void QvRigidSystem::CollideAll() {
    ForEachSceneBody([](QvRigidInst& b) { b.Collide(); });
    ForEachSceneBody([](QvRigidInst& b) {
        if (b.m_iAwake <= 0) return;
        const QvRigidType& t = *b.m_pType;
        if (b.m_fSpeed < t.m_fSleepSpeed && b.m_fRotSpeed < t.m_fSleepAngularSpeed)
            --b.m_iAwake;
        else
            b.m_iAwake = AwakeSteps;
    });
}

void QvRigidSystem::PlaySoundsAll() {
    ForEachSceneBody([](QvRigidInst& b) { b.PlayPendingSound(); });
}

int32_t QvRigidSystem::NextSoundChoice(int32_t count) {
    m_uSoundSeed = m_uSoundSeed * 1103515245u + 1079528463u;
    return count > 0 ? (int32_t)((m_uSoundSeed % 131071u) % (uint32_t)count) : 0;
}
