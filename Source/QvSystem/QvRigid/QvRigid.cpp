/*
 * Steps rigid bodies through the current physics scene and reads and writes their Types and Insts.
 * In a step, Integrate moves a body and carries its contact points, mesh and volume along; Collide
 * then goes from FaceTests through FaceTest to StaticResponse or BodyResponse, which only gather
 * impulses, and applies them at its end. Integrate has to come first, since Collide reads the
 * world contact points it writes. A Type owns its contact array and a reference to its mesh; an
 * Inst owns the world copies. The motion and impulse arithmetic sits in the QvBodyMotion base.
 */
#include "QvSystem/QvRigid/QvRigid.h"

#include <cstdio>
#include <initializer_list>
#include <new>

#include "QvSystem/QvAssetData/QvAssetData.h"
#include "QvSystem/QvCollMesh/QvCollMaterial.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "QvSystem/QvPhysics/QvPhysics.h"
#include "QvSystem/QvPhysics/QvPhysicsScene.h"
#include "QvSystem/QvSound/QvSound.h"

QvRigidSystem QvRigid;

QV_REGISTER_LEAK_DUMP(QvRigid, QvLeakOrder_Physics + 5);

namespace {

constexpr float c_fDepthLimit = 40.0f; // times the penetration correction

QvVec3 Cross(const QvVec3& a, const QvVec3& b) {
    QvVec3 c;
    QvVec3Cross(c, a, b);
    return c;
}

float Max(float a, float b) { return a > b ? a : b; }

} // namespace

// ------------------------------------------------------------------- Types

QvRigidType::~QvRigidType() {
    SetCollMeshType(nullptr);
    delete[] m_pContacts;
}

// Takes over the caller's reference and adds none of its own, so a caller that has just created a
// mesh must not release it afterwards.
void QvRigidType::SetCollMeshType(QvCollMeshType* type) {
    if (m_pCollMeshType == type) return;
    if (m_pCollMeshType) m_pCollMeshType->Release();
    m_pCollMeshType = type;
}

// The new array is made before the old one goes, so a failure keeps the old contacts. A count of
// zero succeeds with a null array. The bounding radius is not touched; call ComputeBoundingRadius
// once the points are filled in.
bool QvRigidType::AllocateContacts(int32_t count) {
    if (count < 0) return false;
    QvRigidContact* contacts = count > 0 ? new (std::nothrow) QvRigidContact[count]() : nullptr;
    if (count > 0 && !contacts) return false;
    delete[] m_pContacts;
    m_pContacts = contacts;
    m_iContactCount = count;
    return true;
}

// Compares squares and takes a single root at the end: points (3, 4, 0) and (0, 0, 2) give 25 and
// so a radius of 5. Without contacts the radius is 0, and FaceTest then rejects every face.
void QvRigidType::ComputeBoundingRadius() {
    float largest = 0.0f;
    for (int32_t i = 0; i < m_iContactCount; ++i) largest = Max(largest, QvVec3LengthSq(m_pContacts[i].m_vPoint));
    m_fBoundingRadius = QvSqrt(largest);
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
    // A mesh that was handed out is kept even when the load reports failure; the result still
    // tells the caller.
    if (mesh) SetCollMeshType(mesh);
    return ok;
}

bool QvRigidType::ReadFields() {
    // A failed sound does not stop the coefficients from being read; the failure is carried in ok
    // and ends the load after the count.
    bool ok = ReadSounds();
    if (!ReadCoefficients()) return false;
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
    // The fixed text around the name takes 37 characters, so the 48 extra bytes also cover the
    // terminator.
    char name[c_iQvNameSize + 48];
    std::snprintf(name, sizeof name, "QvCollMesh Type (for QvRigid Type \"%s\")", m_szName);
    QvCollMeshType* mesh = nullptr;
    if (!QvCollMesh.CreateType(mesh, name)) return false;
    // Attached before its fields are read, so that a failed read leaves the mesh to the Type,
    // whose destructor releases it.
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

// Each write stands to the left of "&& ok", so later fields are still written after a failure. The
// order must match ReadFields.
bool QvRigidType::WriteFields() const {
    bool ok = WriteSounds();
    ok = WriteCoefficients() && ok;
    ok = QvAssetData.WriteInt(m_iContactCount, 1) && QvAssetData.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iContactCount; ++i) {
        ok = QvAssetData.WriteVec3(m_pContacts[i].m_vPoint, 12, 4) && QvAssetData.WriteSpace() && ok;
        ok = QvAssetData.WriteInt(m_pContacts[i].m_iMaterial, 3) && QvAssetData.WriteNewLine() && ok;
    }
    ok = QvAssetData.WriteNewLine() && ok;
    if (m_pCollMeshType) return m_pCollMeshType->WriteFields() && ok;
    // ReadFields expects a mesh section at the end, so a Type without a mesh writes that of an
    // empty one.
    const QvCollMeshType empty;
    return empty.WriteFields() && ok;
}

bool QvRigidType::Save() const {
    return QvRigid.SaveTypeFile(*this, [this] { return WriteFields(); });
}

// ------------------------------------------------------------------- Insts

QvRigidInst::~QvRigidInst() {
    delete[] m_pContactPoints;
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
    // Without a Type, or with one that has no contacts, the count is 0 and the array stays null,
    // which counts as success.
    if (!AllocateContactPoints(m_pType ? m_pType->m_iContactCount : 0)) return false;
    if (!AllocateAppliedForces()) return false;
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
    // The array is replaced only when the new Type has more contacts than the present one: going
    // from 8 to 5 keeps the array of 8, going from 5 to 6 makes a new one. New points are zero
    // until the next Integrate.
    if (m_pType && count > m_pType->m_iContactCount && !AllocateContactPoints(count)) return false;
    if (!m_pType && !AllocateContactPoints(count)) return false;
    QvCollMeshType* mesh = type ? type->m_pCollMeshType : nullptr;
    if (m_pCollMeshInst && mesh && !m_pCollMeshInst->SetCollMeshType(mesh)) return false;
    // The swap comes after everything that can fail, so a false return leaves the body with its
    // old Type.
    QvSwapInstType(*this, type);
    return true;
}

bool QvRigidInst::Load() {
    bool opened = false;
    const bool ok = QvRigid.LoadInstFile(*this, [this, &opened] {
        opened = true;
        return QvBodyMotion::ReadFields();
    });
    if (!ok && opened) QvDebug.Message("[QvRigid] (Inst Load) Inst \"%s\" load failed!", m_szName);
    return ok;
}

bool QvRigidInst::Save() const {
    return QvRigid.SaveInstFile(*this, [this] { return QvBodyMotion::WriteFields(); });
}

void QvRigidInst::ApplyImpulse(const QvVec3& point, const QvVec3& impulse) {
    if (m_pType) QvBodyMotion::ApplyImpulse(*m_pType, point, impulse);
}

void QvRigidInst::ApplyExplosion(const QvVec3& centre, float range, float strength) {
    if (!m_pType) return;
    // The push is aimed at a random point near the body's position, up to half the bounding radius
    // off on each axis. An impulse acting at the centre of the blast and aimed exactly at the
    // position would have no lever arm and give no spin.
    const float h = m_pType->m_fBoundingRadius / 2.0f;
    QvVec3 offset;
    // Drawn one per statement, x then y then z; the lock-step match depends on the number and
    // order of these draws.
    offset.x = QvRndFloatRange(-h, h);
    offset.y = QvRndFloatRange(-h, h);
    offset.z = QvRndFloatRange(-h, h);
    const QvVec3 d = (m_vPos + offset) - centre;
    const float dist = QvVec3Length(d);
    // Dividing by dist makes d a unit direction, so the impulse has size strength * exp(-dist /
    // range): about 0.37 of the strength at dist equal to range.
    ApplyImpulse(centre, d * (QvExp(-dist / range) * strength / dist));
}

void QvRigidInst::AddAppliedForce1ToObject(const QvVec3& point, const QvVec3& force) {
    AddAppliedForce(1, point, force, QvRigid.Kind());
}

void QvRigidInst::AddAppliedForce2ToObject(const QvVec3& point, const QvVec3& force) {
    AddAppliedForce(2, point, force, QvRigid.Kind());
}

QvVec3 QvRigidInst::CalcImpulseResponse(const QvVec3& point, const QvVec3& impulse) const {
    if (!m_pType) return {0.0f, 0.0f, 0.0f};
    return QvBodyMotion::CalcImpulseResponse(*m_pType, point, impulse);
}

float QvRigidInst::GetLinearEnergy() const { return m_pType ? QvBodyMotion::GetLinearEnergy(*m_pType) : 0.0f; }

float QvRigidInst::GetRotationalEnergy() const {
    return m_pType ? QvBodyMotion::GetRotationalEnergy(*m_pType) : 0.0f;
}

void QvRigidInst::Integrate() {
    if (m_pType && IsAwake()) {
        const QvRigidType& t = *m_pType;
        Move(t);
        // Move has just rebuilt m_WorldMatrix, so the points belong to the new position.
        for (int32_t i = 0; i < t.m_iContactCount; ++i)
            QvVec3TransformPoint(m_pContactPoints[i], t.m_pContacts[i].m_vPoint, m_WorldMatrix);
        if (m_pCollMeshInst) {
            // The matrix goes in before the vertices and planes are brought up to date, and the
            // volume that holds the mesh refreshes its bounds last.
            m_pCollMeshInst->m_Matrix = m_WorldMatrix;
            m_pCollMeshInst->UpdateVertices();
            m_pCollMeshInst->UpdateFacePlanes();
        }
        if (m_pCollVolInst) m_pCollVolInst->UpdateBounds();
    }
    // ApplyGatheredForces leaves the counts standing, so this is where the arrays are emptied, for
    // sleeping bodies too. A force takes part in a step when it is added after this point and
    // before the body's Collide applies them.
    m_iNumAppliedForces1 = 0;
    m_iNumAppliedForces2 = 0;
}

void QvRigidInst::FaceTests(const QvCollMeshInst& mesh, QvRigidInst* other) {
    mesh.Refresh();
    const QvCollMeshType* type = mesh.m_pType;
    if (!type) return;
    // The walk stops at the smaller of the Type's face count and the Inst's own maximum: 12 faces
    // against a maximum of 8 tests 8.
    const int32_t faces = type->m_iNumFaces < mesh.m_iMaxFaces ? type->m_iNumFaces : mesh.m_iMaxFaces;
    for (int32_t f = 0; f < faces; ++f)
        if (type->IsFaceValid(type->m_pFaces[f])) FaceTest(mesh, f, other);
}

// Treats each contact point as the end of a ray from the body's position and responds where that
// ray passes through the face. Needs m_pType, which Collide has checked.
void QvRigidInst::FaceTest(const QvCollMeshInst& mesh, int32_t face, QvRigidInst* other) {
    const QvRigidType& t = *m_pType;
    const QvVec4& plane = mesh.m_pFacePlanes[face];
    const float r = t.m_fBoundingRadius;
    const float dist = QvCollMeshInst::PlaneDistance(plane, m_vPos);
    // No contact point lies farther from the position than r, so a plane at that distance or
    // beyond cannot be reached.
    if (!(-r < dist && dist < r)) return;
    const QvVec3 n = {plane.x, plane.y, plane.z};
    const QvCollMeshFace& f = mesh.m_pType->m_pFaces[face];
    const QvVec3* verts = mesh.m_pVerts;
    for (int32_t i = 0; i < t.m_iContactCount; ++i) {
        const QvVec3& p = m_pContactPoints[i];
        const QvVec3 d = p - m_vPos;
        const float len = QvVec3Length(d);
        // A contact point at the body's own position gives no ray direction, and dividing by its
        // length would fail.
        if (!(len > 0.0f)) continue;
        const QvVec3 u = d / len;
        const float un = QvVec3Dot(u, n);
        // Only rays running against the normal count, so a face is not hit from behind.
        if (!(un < 0.0f)) continue;
        if (f.m_iNumVerts > 0) {
            // Distance along the ray to the plane. With the position 1 above a floor and the
            // contact 1.5 straight down, un is -1 and along is 1, which is below 1.5, so the point
            // has gone through; pen is then -0.5.
            const float along = -QvVec3Dot(m_vPos - verts[f.m_auIndices[0]], n) / un;
            if (!(0.0f < along && along < len)) continue;
            const QvVec3 h = m_vPos + u * along;
            bool inside = true;
            for (int32_t k = 0; k < f.m_iNumVerts && inside; ++k) {
                const QvVec3& a = verts[f.m_auIndices[k]];
                const QvVec3& b = verts[f.m_auIndices[(k + 1) % f.m_iNumVerts]];
                // The hit point is inside when it lies on the same side of every edge, which
                // relies on the corners' winding order. A point exactly on an edge counts as
                // inside, so two faces sharing it may both respond.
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
    QvVec3 vp;
    float vn;
    // The null body stands for an immovable surface. Bounce also fills vp and vn, which friction
    // and the sound need.
    QvVec3 impulse = Bounce(t, nullptr, nullptr, p, n, true, vp, vn);
    impulse = impulse - QvBodyFriction(vp, n, vn, m, faceMaterial, contactMaterial);
    // pen is negative behind the plane, so subtracting the term below pushes along the normal, by
    // a velocity of correction times depth. With a correction of 0.1 the depth is cut at 4, which
    // keeps a deeply sunken body from being shot out.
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
    QvVec3 vrel;
    float vn;
    const QvVec3 impulse = Bounce(ta, &b, &tb, p, n, true, vrel, vn);
    const QvVec3 friction = QvBodyFriction(vrel, n, vn, ma, faceMaterial, contactMaterial);
    const float ca = ta.m_fPenetrationCorrection, cb = tb.m_fPenetrationCorrection;
    // The correction is shared by the other body's part of the total mass, so the lighter one
    // gives way more. With equal corrections and masses of 1 and 3, this body gets 3/4 of the
    // velocity change and the other 1/4.
    const QvVec3 ja = impulse - friction - n * ((mb / (ma + mb)) * Max(pen, -c_fDepthLimit * ca) * ca * ma);
    const QvVec3 jb = impulse - friction - n * ((ma / (ma + mb)) * Max(pen, -c_fDepthLimit * cb) * cb * mb);
    AddAppliedForce1ToObject(p, ja);
    // The same contact acts on the other body in the opposite direction, hence the sign.
    b.AddAppliedForce1ToObject(p, -jb);
    ChooseImpactSound(n, vrel);
}

void QvRigidInst::ChooseImpactSound(const QvVec3& n, const QvVec3& v) {
    // The variation comes from the kind's own seed, so choosing a sound takes no draw from the
    // shared random generator.
    QvBodyMotion::ChooseImpactSound(*m_pType, n, v, [](int32_t count) { return QvRigid.NextSoundChoice(count); });
}

void QvRigidInst::Collide() {
    if (!m_pType || !IsAwake()) return;
    const float r = m_pType->m_fBoundingRadius;
    if (const QvPhysicsSceneType* scene = QvPhysicsScene.m_pCurrentType) {
        scene->m_CollVolList.ForEach([&](QvCollVolInst* v) {
            if (!v) return;
            v->Refresh();
            const QvVec3& x = m_vPos;
            // The volume's box is widened by r on each side: with x from 0 to 10 and r of 2,
            // positions from -2 to 12 go on to the faces.
            if (x.x < v->m_vMin.x - r || x.x > v->m_vMax.x + r || x.y < v->m_vMin.y - r || x.y > v->m_vMax.y + r ||
                x.z < v->m_vMin.z - r || x.z > v->m_vMax.z + r)
                return;
            for (const QvCollVolNode* node = v->m_pMeshList; node; node = node->m_pNext) {
                const QvCollMeshInst* mesh = node->m_pCollMeshInst;
                // The body's own mesh is skipped in case its volume is listed in the scene;
                // otherwise it would collide with itself.
                if (mesh && mesh->m_bEnabled && mesh != m_pCollMeshInst) FaceTests(*mesh, nullptr);
            }
        });
        scene->m_RigidList.ForEach([&](QvRigidInst* b) {
            // One direction only: this body's contact points against b's faces. The reverse is
            // tested when Collide runs for b.
            if (!b || b == this || !b->IsAwake() || !b->m_pType || !b->m_pCollMeshInst) return;
            if (QvVec3Distance(m_vPos, b->m_vPos) < r + b->m_pType->m_fBoundingRadius)
                FaceTests(*b->m_pCollMeshInst, b);
        });
    }
    // Velocities change only here, so the responses above all saw the same motion. It stands
    // outside the scene test, so forces added by callers act without a current scene as well.
    ApplyGatheredForces(*m_pType);
}

// ------------------------------------------------------------------ system

namespace {

const QvPhysicsSceneList<QvRigidInst>& SceneBodies(const QvPhysicsSceneType& scene) { return scene.m_RigidList; }

// Reads the Type without a check, so it may only be asked about bodies that have one.
float Reach(const QvRigidInst& b) { return b.m_pType->m_fBoundingRadius; }

} // namespace

void QvRigidSystem::IntegrateAll() { QvIntegrateSceneBodies<QvRigidInst>(SceneBodies, Reach); }

void QvRigidSystem::CollideAll() { QvCollideSceneBodies<QvRigidInst>(SceneBodies, AwakeSteps); }

void QvRigidSystem::PlaySoundsAll() { QvPlaySceneBodySounds<QvRigidInst>(SceneBodies); }
