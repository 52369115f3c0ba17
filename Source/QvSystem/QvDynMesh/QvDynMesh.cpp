/*
 * Keeps vertices and faces in plain arrays, mirrors them into device buffers and draws them
 * through one of several passes. A Type owns the arrays, the buffers and a material; an Inst
 * refers to a Type and adds its own material, matrices, render flags and levels of detail. Whoever
 * edits the arrays sets the used counts and then calls UpdateVertBuf or UpdateIndBuf, since
 * drawing reads the buffers alone. After a device reset the buffers are made again from the
 * arrays. Scene passes arrive through the functions set in RegisterWalkers, and the solids pass
 * sets the visibility that the other passes test.
 */
#include "QvSystem/QvDynMesh/QvDynMesh.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvScene/QvSceneView.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

QvDynMeshSystem QvDynMesh;
QV_REGISTER_LEAK_DUMP(QvDynMesh, QvLeakOrder_Scene + 23);

namespace {

// Dynamic usage is what permits the discarding locks in UpdateVertBuf and UpdateIndBuf. The
// buffers are write-only, so anything that reads the geometry uses the arrays.
constexpr uint32_t c_uUsage = USAGE_DYNAMIC | USAGE_WRITEONLY;
constexpr const char* c_szUnlitTechnique = "EffectUnlitTechnique";
constexpr const char* c_szBlackTechnique = "EffectBlackTechnique";
constexpr const char* c_szProjectionTechnique = "EffectProjectionTechnique";

// Limits a count to 0 to capacity: for a capacity of 5, -3 gives 0, 4 gives 4 and 9 gives 5.
int32_t Clamp(int32_t count, int32_t capacity) { return count < 0 ? 0 : count > capacity ? capacity : count; }

// Takes the pointer by reference and nulls it, so a second call does nothing and later null checks
// see that the record is gone.
template <class TRecord>
void ReleaseRecord(TRecord*& record) {
    if (record) record->Release();
    record = nullptr;
}

bool InvalidateDynMeshTypes() { return QvDynMesh.InvalidateTypes(); }
bool RestoreDynMeshTypes() { return QvDynMesh.RestoreTypes(); }

// A material Inst of the name, made a copy of the source when there is one.
bool CreateMaterialCopy(QvMaterialInst*& out, const char* name, const QvMaterialInst* source) {
    if (!QvMaterial.CreateInst(out, name)) return false;
    QvMaterial.CopyInst(out, source);
    return true;
}

// Names made from a record's name; long enough that the record's name is never
// cut before the copy into a name field cuts the whole.
using LongName = char[c_iQvNameSize + 64];

void MaterialName(LongName& out, const char* owner, const char* name) {
    std::snprintf(out, sizeof out, "QvMaterial Inst (for QvDynMesh %s \"%s\")", owner, name);
}

// What one pass draws: the Type's buffers and counts with a material.
struct Draw {
    const QvDynMeshType* pType;
    QvMaterialInst* pMaterial;
    const char* szObject;

    // Has to hold before Technique or FixedFunction runs, as both follow pType unchecked. It goes
    // by the clamped counts, so a mesh with vertices but no faces in use counts as empty.
    bool HasGeometry() const { return pType && pType->UsedVerts() >= 1 && pType->UsedFaces() >= 1; }
    bool Effect() const { return pMaterial && QvRender.HasEffect(pMaterial->m_pEffect); }

    // The technique over the three buffers; the material's parameters are set
    // by the caller.
    void Technique(const char* technique) const {
        // A failed binding skips the draw but not the reset below, because the caller has already
        // set the material's parameters.
        if (QvRender.Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(pType->m_pVertBuf, pType->m_pTangBuf,
                                                                       pType->m_pIndBuf))
            QvRender.Effect9_RenderIndexedTriangleList(pMaterial->m_pEffect, technique, szObject,
                                                       (uint32_t)pType->UsedVerts(), (uint32_t)pType->UsedFaces());
        QvMaterial.ResetEffectStates();
    }
    // Sets the material's states itself, unlike Technique, and binds no tangent buffer. The reset
    // runs even when binding fails, so the states do not carry over into the next draw.
    void FixedFunction() const {
        pMaterial->SetFixedFunctionStates();
        if (QvRender.FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm(pType->m_pVertBuf, pType->m_pIndBuf))
            QvGraph9.DrawIndexedTriangleList((uint32_t)pType->UsedVerts(), (uint32_t)pType->UsedFaces());
        QvMaterial.ResetFixedFunctionStates();
    }
    // The normal pass: "EffectTechnique" or the fixed-function pipeline.
    void Normal() const {
        if (!pMaterial) return;
        // The pipeline is chosen before the effect is tested, so a material without an effect can
        // still be drawn by the fixed-function path.
        if (!QvConfig.ProgrammablePipeline) return FixedFunction();
        if (!Effect()) return;
        pMaterial->SetEffectParameters();
        Technique(c_szQvEffectTechnique);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Types.

QvDynMeshType::~QvDynMeshType() {
    ReleaseRecord(m_pMaterial);
    ReleaseBuffers();
    delete[] m_pVerts;
    delete[] m_pFaces;
}

// Empties the Type before making anything new. Each maximum is set once its array exists, so after
// a failure the clamped counts still fit what was allocated. The new arrays are zeroed and both
// used counts are 0: the caller fills the arrays, sets the counts and then uploads.
bool QvDynMeshType::Allocate(int32_t maxVerts, int32_t maxFaces) {
    ReleaseBuffers();
    delete[] m_pVerts;
    delete[] m_pFaces;
    m_pVerts = nullptr;
    m_pFaces = nullptr;
    m_iMaxVerts = m_iMaxFaces = m_iNumVerts = m_iNumFaces = 0;
    if (maxVerts > 0) {
        m_pVerts = new (std::nothrow) QvDynMeshVertex[(size_t)maxVerts]();
        if (!m_pVerts) return false;
        m_iMaxVerts = maxVerts;
    }
    if (maxFaces > 0) {
        m_pFaces = new (std::nothrow) QvDynMeshFace[(size_t)maxFaces]();
        if (!m_pFaces) return false;
        m_iMaxFaces = maxFaces;
    }
    return CreateBuffers();
}

// Both callers release the old buffers first. Since the uploads go by the used counts, a fresh
// Type uploads nothing here, while a restored one gets back just the vertices and faces in use.
bool QvDynMeshType::CreateBuffers() {
    LongName name;
    bool ok = true;
    if (m_iMaxVerts > 0) {
        std::snprintf(name, sizeof name, "QvVertBuf Inst (for QvDynMesh Type \"%s\")", m_szName);
        ok = QvVertBuf.CreateInst(m_pVertBuf, (uint32_t)m_iMaxVerts, c_uQvStride_PosNormColTex3_TangBinorm,
                                  c_uQvFVF_PosNormColTex3_TangBinorm, c_uUsage, POOL_DEFAULT, name) && ok;
        ok = QvVertBuf.CreateInst(m_pTangBuf, (uint32_t)m_iMaxVerts, c_uQvStride_TangBinorm, 0, c_uUsage,
                                  POOL_DEFAULT, name) && ok;
        // Needs both vertex streams, so it runs only if the two creations above succeeded.
        ok = ok && UpdateVertBuf();
    }
    if (m_iMaxFaces > 0) {
        std::snprintf(name, sizeof name, "QvIndBuf Inst (for QvDynMesh Type \"%s\")", m_szName);
        // Three indices per face: 200 faces need 600. This buffer is attempted even if the vertex
        // streams failed, and the result is still false then.
        const bool made = QvIndBuf.CreateInst(m_pIndBuf, 3u * (uint32_t)m_iMaxFaces, c_uUsage, POOL_DEFAULT, name);
        ok = made && UpdateIndBuf() && ok;
    }
    return ok;
}

void QvDynMeshType::ReleaseBuffers() {
    ReleaseRecord(m_pVertBuf);
    ReleaseRecord(m_pTangBuf);
    ReleaseRecord(m_pIndBuf);
}

// The arrays and counts stay as they are, which is what lets RestoreBuffers fill new buffers.
bool QvDynMeshType::InvalidateBuffers() {
    ReleaseBuffers();
    return true;
}

bool QvDynMeshType::RestoreBuffers() {
    ReleaseBuffers();
    return CreateBuffers();
}

// The used counts can be written from outside, as QvDecalType does, so code that loops over the
// arrays or uploads them goes through these clamped values. With room for 400 vertices, a count of
// 500 is taken as 400.
int32_t QvDynMeshType::UsedVerts() const { return Clamp(m_iNumVerts, m_iMaxVerts); }
int32_t QvDynMeshType::UsedFaces() const { return Clamp(m_iNumFaces, m_iMaxFaces); }

bool QvDynMeshType::UpdateVertBuf() {
    const int32_t n = UsedVerts();
    // Nothing in use counts as success without a lock. The old contents stay in the buffers, but
    // HasGeometry keeps them from being drawn.
    if (n < 1) return true;
    void* vertices = nullptr;
    void* tangents = nullptr;
    if (!m_pVertBuf || !m_pVertBuf->Lock(vertices, LOCK_DISCARD)) return false;
    // Both streams are written in one go, so both must be locked; if the second lock fails, the
    // first is undone before leaving.
    if (!m_pTangBuf || !m_pTangBuf->Lock(tangents, LOCK_DISCARD)) {
        m_pVertBuf->Unlock();
        return false;
    }
    QvWriteMeshStreams(vertices, tangents, m_pVerts, n, c_iQvMeshMaxTexSets);
    // Kept in a variable so that the tangent buffer is unlocked even when this unlock fails.
    const bool ok = m_pVertBuf->Unlock();
    return m_pTangBuf->Unlock() && ok;
}

bool QvDynMeshType::UpdateIndBuf() {
    const int32_t n = UsedFaces();
    if (n < 1) return true;
    void* indices = nullptr;
    if (!m_pIndBuf || !m_pIndBuf->Lock(indices, LOCK_DISCARD)) return false;
    // Counts on a face being exactly three 16-bit indices, so that the array already has the
    // layout of the index buffer: 200 faces are 1200 bytes.
    std::memcpy(indices, m_pFaces, (size_t)n * sizeof(QvDynMeshFace));
    return m_pIndBuf->Unlock();
}

// Draws with the Type's own material and the matrix given, without testing any Inst flags. A
// missing material ends the draw in Normal.
void QvDynMeshType::Render(const QvMat4& matrix) {
    const Draw draw{this, m_pMaterial, m_szName};
    if (!draw.HasGeometry()) return;
    QvGraph9.SetWorldTransform(matrix);
    draw.Normal();
}

void QvDynMeshType::CalcRadius() { m_fRadius = QvCalcMeshRadius(m_pVerts, UsedVerts()); }

// Takes the local matrix into account, so it has to be called again when that matrix changes.
void QvDynMeshType::CalcBoundingBox() { QvCalcMeshBox(m_vBoxMin, m_vBoxMax, m_pVerts, UsedVerts(), m_LocalMatrix); }

// Hands the faces over as one flat run of indices, starting at the first index of the first face.
// It changes the vertex array, so UpdateVertBuf must follow for the tangents to reach the device.
void QvDynMeshType::CalcTangents() {
    QvCalcMeshTangents(m_pVerts, UsedVerts(), m_pFaces ? m_pFaces[0].m_auIndices : nullptr, UsedFaces());
}

// The caller provides room for one normal per face in use. A face that points past the vertices in
// use gets a zero normal instead of being left out, so entry f still belongs to face f.
void QvDynMeshType::CalcFaceNormals(QvVec3* normals) const {
    const int32_t verts = UsedVerts();
    for (int32_t f = 0; f < UsedFaces(); ++f) {
        const uint16_t* idx = m_pFaces[f].m_auIndices;
        normals[f] = {0, 0, 0};
        if (idx[0] >= verts || idx[1] >= verts || idx[2] >= verts) continue;
        const QvVec3& a = m_pVerts[idx[0]].m_vPos;
        QvVec3 n;
        // The order of the factors decides the side: for corners (0, 0, 0), (1, 0, 0) and (0, 1,
        // 0) the result is (0, 0, -1). Swapping them would turn the normals round.
        QvVec3Cross(n, a - m_pVerts[idx[2]].m_vPos, a - m_pVerts[idx[1]].m_vPos);
        QvVec3Normalize(normals[f], n);
    }
}

// Expects the array that CalcFaceNormals filled for the same faces. The unit normals are summed
// without weighting by area: a vertex shared by faces facing (1, 0, 0) and (0, 1, 0) sums to (1,
// 1, 0) and ends near (0.707, 0.707, 0). The buffers are not updated here.
void QvDynMeshType::CalcVertexNormals(const QvVec3* faceNormals) {
    const int32_t verts = UsedVerts();
    // The loop below adds to the normals, so the previous ones must be cleared first.
    for (int32_t i = 0; i < verts; ++i) m_pVerts[i].m_vNormal = {0, 0, 0};
    for (int32_t f = 0; f < UsedFaces(); ++f) {
        const uint16_t* idx = m_pFaces[f].m_auIndices;
        if (idx[0] >= verts || idx[1] >= verts || idx[2] >= verts) continue;
        for (int k = 0; k < 3; ++k) m_pVerts[idx[k]].m_vNormal += faceNormals[f];
    }
    for (int32_t i = 0; i < verts; ++i) QvVec3Normalize(m_pVerts[i].m_vNormal, m_pVerts[i].m_vNormal);
}

bool QvDynMeshType::CreateMaterialInst(const char* name) {
    ReleaseRecord(m_pMaterial);
    return QvMaterial.CreateInst(m_pMaterial, name);
}

bool QvDynMeshType::LoadMaterialInst(const char* name) {
    ReleaseRecord(m_pMaterial);
    return QvMaterial.LoadInst(m_pMaterial, name);
}

bool QvDynMeshType::Load() {
    return QvDynMesh.LoadTypeFile(*this, [this] { return LoadData(); });
}

bool QvDynMeshType::Save() const {
    return QvDynMesh.SaveTypeFile(*this, [this] { return SaveData(); });
}

// Reads in the order SaveData writes: material, local matrix, vertex count, texture set count,
// vertices, face count, faces. The geometry goes into local vectors first, so a refused file
// leaves the present arrays alone, though the material and local matrix may already have been
// replaced.
bool QvDynMeshType::LoadData() {
    QvAssetDataSystem& a = QvAssetData;
    auto refuse = [this](const char* what, int32_t value) {
        QvDebug.Message("[QvDynMesh] (Type Load) Type \"%s\" %s %d is out of range!", m_szName, what, value);
        return false;
    };
    LongName name;
    MaterialName(name, "Type", m_szName);
    if (!CreateMaterialInst(name)) return false;
    bool ok = m_pMaterial->LoadData();
    // The read stands before ok, here and below, so reading goes on after a failure while the
    // failure is remembered.
    ok = a.ReadMat4(m_LocalMatrix) && ok;

    int32_t verts = 0, texSets = 0;
    ok = a.ReadInt(verts) && ok;
    if (verts < 0 || verts > c_iQvMeshMaxVerts) return refuse("vertex count", verts);
    ok = a.ReadInt(texSets) && ok;
    if (texSets < 0 || texSets > c_iQvMeshMaxTexSets) return refuse("texture set count", texSets);
    // Vertices are bounded by the 16-bit indices; faces are read before they
    // are given room, so a count the file cannot back costs no memory.
    std::vector<QvDynMeshVertex> vertices((size_t)verts);
    for (QvDynMeshVertex& v : vertices) {
        ok = a.ReadVec3(v.m_vPos) && ok;
        ok = a.ReadVec3(v.m_vNormal) && ok;
        ok = a.ReadCol(v.m_uColour) && ok;
        // Texture sets beyond the count in the file keep the zeros the vector was made with.
        for (int32_t s = 0; s < texSets; ++s) ok = a.ReadVec2(v.m_aTex[s]) && ok;
        if (!ok) return false;
    }
    int32_t faceCount = 0;
    ok = a.ReadInt(faceCount) && ok;
    if (faceCount < 0) return refuse("face count", faceCount);
    std::vector<QvDynMeshFace> faces;
    for (int32_t f = 0; ok && f < faceCount; ++f) {
        QvDynMeshFace face{};
        for (uint16_t& index : face.m_auIndices) {
            int32_t i = 0;
            ok = a.ReadInt(i) && ok;
            // Checked before the cast, which would otherwise wrap: 65537 would become 1 and pass
            // as a valid vertex. With no vertices, any face is refused.
            if (i < 0 || i >= verts) return refuse("face vertex", i);
            index = (uint16_t)i;
        }
        faces.push_back(face);
    }
    if (!ok) return false;

    if (!Allocate(verts, faceCount)) return false;
    if (verts > 0) std::copy(vertices.begin(), vertices.end(), m_pVerts);
    if (faceCount > 0) std::copy(faces.begin(), faces.end(), m_pFaces);
    // Allocate has set the used counts to 0, so they are set after it and before the calculations
    // and uploads below, which would otherwise find nothing to work on.
    m_iNumVerts = verts;
    m_iNumFaces = faceCount;
    m_iTexSets = texSets;
    CalcRadius();
    CalcBoundingBox();
    // Has to come before UpdateVertBuf, which takes the tangent stream from the vertex array.
    CalcTangents();
    const bool vertBuf = UpdateVertBuf();
    return UpdateIndBuf() && vertBuf;
}

// Writes the clamped counts together with just as many entries, so the file agrees with itself
// even if a used count is beyond the room allocated.
bool QvDynMeshType::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    // A Type made in code may have no material yet: the file gets a neutral one.
    const QvMaterialInst neutral;
    bool ok = (m_pMaterial ? m_pMaterial : &neutral)->SaveData();
    ok = a.WriteNewLine() && ok;
    ok = a.WriteMat4(m_LocalMatrix, 7, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
    const int32_t verts = UsedVerts(), faces = UsedFaces();
    const int32_t texSets = Clamp(m_iTexSets, c_iQvMeshMaxTexSets);
    ok = a.WriteInt(verts, 1) && a.WriteSpace() && a.WriteInt(texSets, 1) && a.WriteNewLine() && ok;
    for (int32_t i = 0; i < verts; ++i) {
        const QvDynMeshVertex& v = m_pVerts[i];
        ok = a.WriteVec3(v.m_vPos, 12, 4) && a.WriteSpace() && ok;
        ok = a.WriteVec3(v.m_vNormal, 8, 4) && a.WriteSpace() && ok;
        ok = a.WriteCol(v.m_uColour, 8) && ok;
        for (int32_t s = 0; s < texSets; ++s) ok = a.WriteSpace() && a.WriteVec2(v.m_aTex[s], 8, 4) && ok;
        ok = a.WriteNewLine() && ok;
    }
    ok = a.WriteNewLine() && ok;
    ok = a.WriteInt(faces, 1) && a.WriteNewLine() && ok;
    for (int32_t f = 0; f < faces; ++f) {
        const uint16_t* idx = m_pFaces[f].m_auIndices;
        ok = a.WriteInt(idx[0], 5) && a.WriteSpace() && a.WriteInt(idx[1], 5) && a.WriteSpace() &&
             a.WriteInt(idx[2], 5) && a.WriteNewLine() && ok;
    }
    return ok;
}

// ---------------------------------------------------------------------------
// Insts.

QvDynMeshInst::~QvDynMeshInst() { ReleaseRecord(m_pMaterial); }

// The Inst starts at its Type's local matrix, in both its local and its world matrix, and gets a
// material of its own. LoadData and SaveData fail without that material.
bool QvDynMeshInst::Init() {
    if (m_pType) m_LocalMatrix = m_WorldMatrix = m_pType->m_LocalMatrix;
    LongName name;
    MaterialName(name, "Inst", m_szName);
    return CreateMaterialCopy(m_pMaterial, name, m_pType ? m_pType->m_pMaterial : nullptr);
}

void QvDynMeshInst::SetDynMeshType(QvDynMeshType* type, bool keepMaterial) {
    // With the same Type nothing happens at all, so the material is not copied again even when
    // keepMaterial is false.
    if (type == m_pType) return;
    SetType(type);
    if (keepMaterial || !m_pMaterial) return;
    LongName name;
    MaterialName(name, "Inst", m_szName);
    // The existing material Inst is kept and refilled, so a pointer to it stays valid across the
    // change of Type.
    QvCopyName(m_pMaterial->m_szName, name);
    QvMaterial.CopyInst(m_pMaterial, type ? type->m_pMaterial : nullptr);
}

bool QvDynMeshInst::Load() {
    return QvDynMesh.LoadInstFile(*this, [this] { return LoadData(); });
}

bool QvDynMeshInst::Save() const {
    return QvDynMesh.SaveInstFile(*this, [this] { return SaveData(); });
}

// The file holds the number of levels, their distances, the two matrices and the material, but not
// the Types of the levels.
bool QvDynMeshInst::LoadData() {
    QvAssetDataSystem& a = QvAssetData;
    int32_t count = 0;
    bool ok = a.ReadInt(count);
    if (count < 0 || count > c_iMaxLODs) {
        QvDebug.Message("[QvDynMesh] (Inst Load) Inst \"%s\" level-of-detail count %d is not 0 to %d!", m_szName,
                        count, c_iMaxLODs);
        return false;
    }
    m_iLODCount = count;
    // Clears all the slots, not just the first count, so that no level set earlier remains behind
    // the new ones.
    for (int32_t i = 0; i < c_iMaxLODs; ++i) {
        m_afLODDistances[i] = 0.0f;
        m_apLODTypes[i] = nullptr;
    }
    for (int32_t i = 0; i < count; ++i) ok = a.ReadFloat(m_afLODDistances[i]) && ok;
    ok = a.ReadMat4(m_LocalMatrix) && ok;
    ok = a.ReadMat4(m_WorldMatrix) && ok;
    return m_pMaterial && m_pMaterial->LoadData() && ok;
}

bool QvDynMeshInst::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    const int32_t count = Clamp(m_iLODCount, c_iMaxLODs);
    bool ok = a.WriteInt(count, 1) && a.WriteNewLine();
    for (int32_t i = 0; i < count; ++i) ok = a.WriteFloat(m_afLODDistances[i], 12, 4) && a.WriteNewLine() && ok;
    ok = a.WriteNewLine() && ok;
    ok = a.WriteMat4(m_LocalMatrix, 7, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
    ok = a.WriteMat4(m_WorldMatrix, 7, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
    return m_pMaterial && m_pMaterial->SaveData() && ok;
}

// Tests a sphere of the Type's radius at the world matrix. The flag is written anew on each call,
// so a hidden Inst or one without a Type becomes invisible here.
void QvDynMeshInst::Cull() {
    m_abRenderFlags[QvDynMeshFlag_Visible] =
        m_bShown && m_pType && QvScene.IsSphereInView(m_WorldMatrix, m_pType->m_fRadius);
}

void QvDynMeshInst::SelectLOD() {
    const int32_t count = Clamp(m_iLODCount, c_iMaxLODs);
    // Relies on the flag from Cull, so Cull has to run first. An invisible Inst keeps the Type it
    // had.
    if (count < 1 || !m_abRenderFlags[QvDynMeshFlag_Visible]) return;
    // The translation is in the fourth row of the matrix.
    const QvVec3 at = {m_WorldMatrix.m[3][0], m_WorldMatrix.m[3][1], m_WorldMatrix.m[3][2]};
    const float d = QvVec3Distance(QvSceneView.CameraWorldPos(), at);
    // With three levels and distances 20 and 60, a distance of 10 gives level 0, 20 still gives 0,
    // 30 gives 1 and 100 gives 2. The last level has no upper limit, so its own distance is not
    // looked at.
    int32_t level = 0;
    while (level < count - 1 && d > m_afLODDistances[level]) ++level;
    // Levels read from a file have no Type until the owner gives one.
    if (m_apLODTypes[level]) SetDynMeshType(m_apLODTypes[level], true);
}

namespace {

// A pass of the Inst when it is visible, has the pass's own flag (or needs
// none) and its Type has something to draw; the world transform is set.
bool BeginPass(QvDynMeshInst& inst, int flag, Draw& draw) {
    // Filled in before the tests, so it may hold null pointers when the result is false; callers
    // use it after a true result.
    draw = Draw{inst.m_pType, inst.m_pMaterial, inst.m_szName};
    if (!inst.m_abRenderFlags[QvDynMeshFlag_Visible] || (flag >= 0 && !inst.m_abRenderFlags[flag])) return false;
    if (!draw.HasGeometry() || !draw.pMaterial) return false;
    QvGraph9.SetWorldTransform(inst.m_WorldMatrix);
    return true;
}

// The world matrix through the scene's planar-shadow projection.
void SetShadowWorld(const QvDynMeshInst& inst) {
    QvMat4 world;
    // World matrix first, then the projection: the mesh is placed in the scene before it is
    // flattened.
    QvMat4Multiply(world, inst.m_WorldMatrix, QvScene.m_ShadowMatrix);
    QvGraph9.SetWorldTransform(world);
}

// The passes drawn through a technique: with the programmable pipeline the
// material's parameters, then the technique; without it what `fixed` does.
template <class FFixed, class FParameters>
void TechniquePass(QvDynMeshInst& inst, int flag, const char* technique, FFixed&& fixed, FParameters&& parameters) {
    Draw draw{};
    if (!BeginPass(inst, flag, draw)) return;
    // Comes before the effect test, so the fixed-function path does not need an effect.
    if (!QvConfig.ProgrammablePipeline) return fixed(draw);
    if (!draw.Effect()) return;
    // The parameters must be set before Technique, which draws and then resets the effect states.
    parameters(*inst.m_pMaterial);
    draw.Technique(technique);
}

// What a pass does without the programmable pipeline: the main, reflection and refraction passes
// draw the mesh plainly, while the unlit, black and projection passes draw nothing.
void DrawFixed(const Draw& draw) { draw.FixedFunction(); }
void DrawNothing(const Draw&) {}
void EffectParameters(const QvMaterialInst& m) { m.SetEffectParameters(); }

} // namespace

// The flag -1 asks for no flag beyond visibility.
void QvDynMeshInst::Render() { TechniquePass(*this, -1, c_szQvEffectTechnique, DrawFixed, EffectParameters); }

void QvDynMeshInst::RenderReflection() {
    TechniquePass(*this, QvDynMeshFlag_Reflection, c_szQvEffectReflectionTechnique, DrawFixed,
                  [](const QvMaterialInst& m) { m.SetReflectionEffectParameters(); });
}

void QvDynMeshInst::RenderRefraction() {
    TechniquePass(*this, QvDynMeshFlag_Refraction, c_szQvEffectRefractionTechnique, DrawFixed,
                  [](const QvMaterialInst& m) { m.SetRefractionEffectParameters(); });
}

// Uses no technique and no material parameters, just the basic states, and so does not go through
// TechniquePass.
void QvDynMeshInst::RenderStencilShadow() {
    Draw draw{};
    if (!BeginPass(*this, QvDynMeshFlag_StencilShadow, draw)) return;
    // Replaces the plain world transform that BeginPass has just set, so it must come after it.
    SetShadowWorld(*this);
    m_pMaterial->SetBasicStates();
    const QvDynMeshType* t = m_pType;
    // The binding follows the pipeline in use; the fixed-function one takes no tangent buffer. If
    // it fails, nothing is drawn.
    const bool bound =
        QvConfig.ProgrammablePipeline
            ? QvRender.Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(t->m_pVertBuf, t->m_pTangBuf, t->m_pIndBuf)
            : QvRender.FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm(t->m_pVertBuf, t->m_pIndBuf);
    if (bound) QvGraph9.DrawIndexedTriangleList((uint32_t)t->UsedVerts(), (uint32_t)t->UsedFaces());
}

void QvDynMeshInst::RenderShadowMap() {
    TechniquePass(*this, QvDynMeshFlag_ShadowMap, c_szQvEffectShadowTechnique,
                  [this](const Draw&) { SetShadowWorld(*this); },
                  [](const QvMaterialInst& m) { m.SetShadowEffectParameters(); });
}

// Tests the same flag as RenderShadowMap, so an Inst kept out of the shadow map is missing from
// this pass too.
void QvDynMeshInst::RenderUnlit() {
    TechniquePass(*this, QvDynMeshFlag_ShadowMap, c_szUnlitTechnique, DrawNothing, EffectParameters);
}

void QvDynMeshInst::RenderBlack() { TechniquePass(*this, -1, c_szBlackTechnique, DrawNothing, EffectParameters); }

// Adds the view-projection matrix of the scene view's current light to the usual parameters. The
// effect is used directly here because TechniquePass has tested it before calling the lambda.
void QvDynMeshInst::RenderProjection() {
    TechniquePass(*this, QvDynMeshFlag_Projection, c_szProjectionTechnique, DrawNothing, [](const QvMaterialInst& m) {
        m.SetEffectParameters();
        const int32_t light = QvSceneView.LightIndex();
        m.m_pEffect->SetLightViewProj(light, QvSceneView.ShadowLightViewProj(light));
    });
}

// ---------------------------------------------------------------------------
// The system.

bool QvDynMeshSystem::CreateType(QvDynMeshType*& out, const char* name, int32_t maxVerts, int32_t maxFaces) {
    RegisterWalkers();
    // Makes the record first, as Allocate is a method of the new Type. If Allocate then fails, out
    // still points to that Type.
    if (!QvKindSystem::CreateType(out, name, 0)) return false;
    return out->Allocate(maxVerts, maxFaces);
}

bool QvDynMeshSystem::LoadType(QvDynMeshType*& out, const char* name) {
    RegisterWalkers();
    // A Type already known by this name is shared, and its file is not read again. The reference
    // is counted even if the result is false because that Type was never loaded.
    if (QvDynMeshType* found = FindType(name)) {
        ++found->m_iRefs;
        out = found;
        return found->m_bLoaded;
    }
    // Made without any room, since LoadData allocates once it knows the counts in the file.
    if (!CreateType(out, name, 0, 0)) return false;
    return out->Load();
}

bool QvDynMeshSystem::CreateInst(QvDynMeshType* type, QvDynMeshInst*& out, const char* name) {
    RegisterWalkers();
    return QvKindSystem::CreateInst(type, out, name);
}

namespace {

// Without a current scene there is nothing to visit, so the passes below then do nothing.
template <class F>
void ForEachSceneInst(F&& visit) {
    if (const QvSceneType* scene = QvScene.m_pCurrentType)
        scene->List(QvSceneKind_DynMesh).ForEach<QvDynMeshInst>(visit);
}

// The order matters: culling sets the visibility that the other two steps test, and the level
// chosen decides which Type is drawn. The other scene passes do not cull, so they go by the
// visibility last set.
void WalkSolids() {
    QvDynMeshSystem::CullSceneInsts();
    QvDynMeshSystem::SelectSceneInstLODs();
    QvDynMeshSystem::RenderSceneInsts();
}

} // namespace

// Called whenever a Type or an Inst is about to be made, so the reset and scene functions are in
// place before there is anything to restore or draw. Calling it again sets the same functions.
void QvDynMeshSystem::RegisterWalkers() {
    QvGraph9.SetResetWalkers(QvGraph9Reset_DynMesh, &InvalidateDynMeshTypes, &RestoreDynMeshTypes);
    QvScene.SetWalker(QvSceneWalk_Solids, QvSceneKind_DynMesh, &WalkSolids);
    QvScene.SetWalker(QvSceneWalk_BlackSolids, QvSceneKind_DynMesh, &RenderSceneInstsBlack);
    QvScene.SetWalker(QvSceneWalk_UnlitSolids, QvSceneKind_DynMesh, &RenderSceneInstsUnlit);
    QvScene.SetWalker(QvSceneWalk_ShadowSolids, QvSceneKind_DynMesh, &RenderSceneInstsShadowMap);
    QvScene.SetWalker(QvSceneWalk_ProjectionSolids, QvSceneKind_DynMesh, &RenderSceneInstsProjection);
    QvScene.SetWalker(QvSceneWalk_ReflectionSolids, QvSceneKind_DynMesh, &RenderSceneInstsReflection);
    QvScene.SetWalker(QvSceneWalk_RefractionSolids, QvSceneKind_DynMesh, &RenderSceneInstsRefraction);
    QvScene.SetWalker(QvSceneWalk_StencilShadow, QvSceneKind_DynMesh, &RenderSceneInstsStencilShadow);
}

// These need no system object, so RegisterWalkers can hand them to the scene as plain function
// pointers. Each applies one step to the dynamic meshes of the current scene, and the step itself
// decides whether an Inst takes part.
void QvDynMeshSystem::CullSceneInsts() { ForEachSceneInst([](QvDynMeshInst& i) { i.Cull(); }); }
void QvDynMeshSystem::SelectSceneInstLODs() { ForEachSceneInst([](QvDynMeshInst& i) { i.SelectLOD(); }); }
void QvDynMeshSystem::RenderSceneInsts() { ForEachSceneInst([](QvDynMeshInst& i) { i.Render(); }); }
void QvDynMeshSystem::RenderSceneInstsReflection() { ForEachSceneInst([](QvDynMeshInst& i) { i.RenderReflection(); }); }
void QvDynMeshSystem::RenderSceneInstsRefraction() { ForEachSceneInst([](QvDynMeshInst& i) { i.RenderRefraction(); }); }
void QvDynMeshSystem::RenderSceneInstsStencilShadow() {
    ForEachSceneInst([](QvDynMeshInst& i) { i.RenderStencilShadow(); });
}
void QvDynMeshSystem::RenderSceneInstsShadowMap() { ForEachSceneInst([](QvDynMeshInst& i) { i.RenderShadowMap(); }); }
void QvDynMeshSystem::RenderSceneInstsUnlit() { ForEachSceneInst([](QvDynMeshInst& i) { i.RenderUnlit(); }); }
void QvDynMeshSystem::RenderSceneInstsBlack() { ForEachSceneInst([](QvDynMeshInst& i) { i.RenderBlack(); }); }
void QvDynMeshSystem::RenderSceneInstsProjection() { ForEachSceneInst([](QvDynMeshInst& i) { i.RenderProjection(); }); }
