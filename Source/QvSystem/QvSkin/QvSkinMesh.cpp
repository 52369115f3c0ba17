/*
 * Turns bone influences into drawable triangles. A Type's LoadData or AllocateArrays fills the raw
 * vertices and faces, and Upload moves the raw vertices into bone space, sums the bind pose and
 * fills the buffers. An Inst then works frame by frame: Cull sets the Visible flag, SelectLOD may
 * change the Type, SkinVertices writes the pose into the Inst's own buffer and the Render methods
 * draw it. That order matters, as the later steps read the flag and the buffer the earlier ones
 * leave. Raw vertices, tangents and indices stay with the Type and are shared by its Insts.
 */
#include "QvSystem/QvSkin/QvSkinMesh.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvIndBuf/QvIndBuf.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

// constinit makes the compiler refuse a run-time initialiser, so the system is ready before the
// constructors of other globals run.
constinit QvSkinMeshSystem QvSkinMesh;
QV_REGISTER_LEAK_DUMP(QvSkinMesh, QvLeakOrder_Scene + 12);

namespace {

// The 52-byte vertex of the drawing stream.
struct StreamVertex {
    QvVec3 m_vPos;
    QvVec3 m_vNormal;
    uint32_t m_uColour;
    QvVec2 m_aTex[c_iQvMeshMaxTexSets];
};
// Skin writes through this struct straight into locked buffers, so its size must equal the
// stream's stride: 12 + 12 + 4 + 3 * 8 = 52.
static_assert(sizeof(StreamVertex) == c_uQvMeshStream0Stride);

// Smallest stored raw vertex: binary, and text (one-character tokens with
// their separators).
constexpr size_t c_uRawBinaryBytes = 4 + 4 + 4 + 12 + 12 + 4, c_uRawTextBytes = 11 * 2;

constexpr const char* c_szProjectionTechnique = "EffectProjectionTechnique";

// Clearing the pointer matters as much as the release: HasBuffers, Drawable and a second
// ReleaseBuffers take a non-null pointer for a held reference.
template <class T>
void ReleaseInto(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

// Always answers false, so a caller can report and fail in one return statement.
bool TypeLoadFailed(const char* name) {
    QvDebug.Message("[QvSkinMesh] (Type Load) Type \"%s\" load failed!", name);
    return false;
}

// Type and Inst buffers come from here with the same usage and pool. Direct3D keeps a system
// memory copy of managed buffers, so they need no refilling after a device reset. The count is
// cast to unsigned, so callers must not pass a negative one.
bool CreateVertices(QvVertBufInst*& out, int32_t count, uint32_t stride, uint32_t fvf, const char* owner,
                    const char* name) {
    char text[c_iQvNameSize + 64];
    std::snprintf(text, sizeof text, "QvVertBuf Inst (for %s \"%s\")", owner, name);
    return QvVertBuf.CreateInst(out, (uint32_t)count, stride, fvf, USAGE_WRITEONLY, POOL_MANAGED, text);
}

// Zeroes every position and normal, then adds each influence through the
// matrix of its bone; colour and first texture pair come from the vertex's
// last influence. Influences of bones without a matrix add nothing. The sums
// of a run of influences on one vertex stay in registers until the run ends.
template <class FMatrix>
void Skin(StreamVertex* out, int32_t numVerts, const QvSkinMeshRawVertex* raw, int32_t numRaw, FMatrix&& matrixOf) {
    // Must come first: runs are added to what the vertex already holds, so a vertex whose
    // influences are scattered is still summed in full. With raw vertex numbers 0, 0, 1, 0 there
    // are three runs, and vertex 0 receives the first and the third.
    for (int32_t v = 0; v < numVerts; ++v) out[v].m_vPos = out[v].m_vNormal = {0.0f, 0.0f, 0.0f};
    int32_t vertex = -1;
    QvVec3 pos = {0.0f, 0.0f, 0.0f}, normal = {0.0f, 0.0f, 0.0f};
    // Goes one step past the end so that the last run is flushed too; at i == numRaw the short
    // circuit and the break keep raw[i] from being read.
    for (int32_t i = 0; i <= numRaw; ++i) {
        if (i == numRaw || raw[i].m_iVertex != vertex) {
            if (vertex >= 0) {
                out[vertex].m_vPos += pos;
                out[vertex].m_vNormal += normal;
            }
            if (i == numRaw) break;
            vertex = raw[i].m_iVertex;
            pos = normal = {0.0f, 0.0f, 0.0f};
        }
        const QvSkinMeshRawVertex& r = raw[i];
        out[vertex].m_uColour = r.m_uColour;
        out[vertex].m_aTex[0] = r.m_aTex[0];
        const QvMat4* m = matrixOf(r.m_iBone);
        if (!m) continue;
        // The transforms of QvVec3TransformPoint and QvVec3TransformNormal,
        // written out: their calls cost more than the arithmetic here.
        const QvMat4& M = *m;
        const QvVec3& v = r.m_vPos;
        const QvVec3& q = r.m_vNormal;
        const float w = r.m_fWeight;
        // The weight scales the translation row as well. Position (1, 0, 0) under a bone moved by
        // (0, 2, 0) at weight 0.25 adds (0.25, 0.5, 0). Nothing normalises the sum, so the weights
        // of a vertex must total 1 for it to land in place.
        pos.x += (((v.x * M.m[0][0] + v.y * M.m[1][0]) + v.z * M.m[2][0]) + M.m[3][0]) * w;
        pos.y += (((v.x * M.m[0][1] + v.y * M.m[1][1]) + v.z * M.m[2][1]) + M.m[3][1]) * w;
        pos.z += (((v.x * M.m[0][2] + v.y * M.m[1][2]) + v.z * M.m[2][2]) + M.m[3][2]) * w;
        // Normals leave out the translation row, and the sum is not brought back to unit length
        // here.
        normal.x += ((q.x * M.m[0][0] + q.y * M.m[1][0]) + q.z * M.m[2][0]) * w;
        normal.y += ((q.x * M.m[0][1] + q.y * M.m[1][1]) + q.z * M.m[2][1]) * w;
        normal.z += ((q.x * M.m[0][2] + q.y * M.m[1][2]) + q.z * M.m[2][2]) * w;
    }
}

// Null while no scene is current; the walkers then do nothing.
const QvSceneList* CurrentList(QvSceneKind kind) {
    return QvScene.m_pCurrentType ? &QvScene.m_pCurrentType->List(kind) : nullptr;
}

template <class F>
void ForEachSceneMesh(F&& visit) {
    if (const QvSceneList* list = CurrentList(QvSceneKind_SkinMesh)) list->ForEach<QvSkinMeshInst>(visit);
}

} // namespace

// ---------------------------------------------------------------------------
// System.

bool QvSkinMeshSystem::CreateType(QvSkinMeshType*& out, const char* name, QvSkelType* skelType) {
    if (!QvKindSystem::CreateType(out, name)) return false;
    out->SetSkelType(skelType);
    if (out->EnsureMaterial()) return true;
    ReleaseType(out);
    out = nullptr;
    return false;
}

bool QvSkinMeshSystem::LoadType(QvSkinMeshType*& out, const char* name, QvSkelType* skelType) {
    return QvLoadTypeForSkel(*this, out, name, skelType);
}

// ---------------------------------------------------------------------------
// Types.

QvSkinMeshType::~QvSkinMeshType() {
    ReleaseInto(m_pMaterial);
    ReleaseBuffers();
    FreeArrays();
    delete[] m_pRawVerts;
    if (m_pSkelType) m_pSkelType->Release();
}

// Swaps the reference and nothing else: raw vertices already in bone space stay relative to the
// bones of the former skeleton. Set the skeleton before LoadData, which checks bone numbers
// against it, and before Upload, which converts with it.
void QvSkinMeshType::SetSkelType(QvSkelType* skelType) { QvSetTypeRef(m_pSkelType, skelType); }

// Does nothing when the material exists, so LoadData can call it on a Type that CreateType has
// already given one.
bool QvSkinMeshType::EnsureMaterial() { return m_pMaterial || QvCreateOwnedMaterial(m_pMaterial, "QvSkinMesh Type", m_szName); }

// Frees the faces alone, since skinning goes on reading the raw vertices. m_iNumFaces keeps its
// value: a count above zero with a null array is how Upload and Save recognise freed faces.
void QvSkinMeshType::FreeArrays() {
    delete[] m_pFaces;
    m_pFaces = nullptr;
}

void QvSkinMeshType::ReleaseBuffers() {
    ReleaseInto(m_pVertBuf);
    ReleaseInto(m_pTangBuf);
    ReleaseInto(m_pIndBuf);
}

bool QvSkinMeshType::AllocateArrays(int32_t numVerts, int32_t numRawVerts, int32_t numTexSets, int32_t numFaces) {
    FreeArrays();
    delete[] m_pRawVerts;
    m_pRawVerts = nullptr;
    // Cleared before the checks, so a refused count or a failed allocation leaves an empty mesh
    // instead of counts without arrays behind them.
    m_iNumVerts = m_iNumRawVerts = m_iNumTexSets = m_iNumFaces = 0;
    // Indices are 16 bits wide and a raw vertex holds three texture sets.
    if (numVerts < 0 || numVerts > c_iQvMeshMaxVerts || numRawVerts < 0 || numTexSets < 0 ||
        numTexSets > c_iQvMeshMaxTexSets || numFaces < 0)
        return false;
    // The trailing parentheses zero the elements, which keeps texture pairs beyond the Type's set
    // count at zero. A count of 0 still gives a non-null array, so the null test below means a
    // failed allocation.
    m_pRawVerts = new (std::nothrow) QvSkinMeshRawVertex[(size_t)numRawVerts]();
    m_pFaces = new (std::nothrow) uint16_t[(size_t)numFaces * 3]();
    if (!m_pRawVerts || !m_pFaces) {
        delete[] m_pRawVerts;
        m_pRawVerts = nullptr;
        FreeArrays();
        return false;
    }
    m_iNumVerts = numVerts;
    m_iNumRawVerts = numRawVerts;
    m_iNumTexSets = numTexSets;
    m_iNumFaces = numFaces;
    return true;
}

bool QvSkinMeshType::Load() {
    return QvSkinMesh.LoadTypeFile(*this, [this] { return LoadData(); });
}

bool QvSkinMeshType::LoadData() {
    QvAssetDataSystem& a = QvAssetData;
    if (!EnsureMaterial()) return false;
    // Here and below the read stands to the left of && ok, so it runs even after an earlier one
    // failed and the file position keeps moving field by field. The collected result is tested
    // once the faces are read.
    bool ok = m_pMaterial->LoadData();
    int32_t numVerts = 0, numRaw = 0, numTexSets = 0;
    ok = a.ReadInt(numVerts) && ok;
    ok = a.ReadInt(numRaw) && ok;
    ok = a.ReadInt(numTexSets) && ok;
    // Bounds the raw count by what the file can hold before memory is taken for it. A binary raw
    // vertex needs 40 bytes plus 8 per texture set, so 64 with three sets. A negative set count is
    // taken as 0 here, as it would wrap in size_t, and AllocateArrays then refuses it. Faces are
    // passed as 0 because their count follows the raw vertices in the file.
    if (!QvReadFileCanHold(numRaw, c_uRawBinaryBytes + 8 * (size_t)(numTexSets > 0 ? numTexSets : 0),
                           c_uRawTextBytes) ||
        !AllocateArrays(numVerts, numRaw, numTexSets, 0))
        return TypeLoadFailed(m_szName);
    // The skeleton's bones are the only matrices a raw vertex can follow.
    const int32_t numBones = m_pSkelType ? m_pSkelType->m_iNumBones : 0;
    // Without a skeleton numBones is 0 and the first raw vertex fails the load, so such a Type can
    // load only with no raw vertices.
    for (int32_t i = 0; i < numRaw; ++i) {
        QvSkinMeshRawVertex& r = m_pRawVerts[i];
        ok = a.ReadInt(r.m_iVertex) && ok;
        ok = a.ReadInt(r.m_iBone) && ok;
        ok = a.ReadFloat(r.m_fWeight) && ok;
        ok = a.ReadVec3(r.m_vPos) && ok;
        ok = a.ReadVec3(r.m_vNormal) && ok;
        ok = a.ReadCol(r.m_uColour) && ok;
        for (int32_t s = 0; s < numTexSets; ++s) ok = a.ReadVec2(r.m_aTex[s]) && ok;
        // Either would write or read outside the vertices or the bones.
        if (r.m_iVertex < 0 || r.m_iVertex >= numVerts || r.m_iBone < 0 || r.m_iBone >= numBones)
            return TypeLoadFailed(m_szName);
    }
    if (!QvReadMeshFaces(m_pFaces, m_iNumFaces, numVerts, ok)) return TypeLoadFailed(m_szName);
    if (!ok) return false;
    return Upload();
}

// Converts in place, so a second run would apply the inverse twice. Each influence stores its own
// position because one vertex has different coordinates in each of its bones: with a bone bound at
// (0, 10, 0) and no rotation, the model point (1, 12, 0) becomes (1, 2, 0).
void QvSkinMeshType::ToBoneSpace() {
    if (!m_pSkelType) return;
    for (int32_t i = 0; i < m_iNumRawVerts; ++i) {
        QvSkinMeshRawVertex& r = m_pRawVerts[i];
        const QvMat4* inverse = m_pSkelType->GetBoneInverseBindMatrix(r.m_iBone);
        if (!inverse) continue;
        QvVec3TransformPoint(r.m_vPos, r.m_vPos, *inverse);
        QvVec3TransformNormal(r.m_vNormal, r.m_vNormal, *inverse);
    }
}

// Old buffers go first, so a repeated upload does not leak them. The chain stops at the first
// failure; buffers made until then stay in their members, where HasBuffers answers false and the
// next ReleaseBuffers or the destructor frees them.
bool QvSkinMeshType::CreateBuffers() {
    ReleaseBuffers();
    char name[c_iQvNameSize + 64];
    std::snprintf(name, sizeof name, "QvIndBuf Inst (for QvSkinMesh Type \"%s\")", m_szName);
    return CreateVertices(m_pVertBuf, m_iNumVerts, c_uQvStride_PosNormColTex3_TangBinorm,
                          c_uQvFVF_PosNormColTex3_TangBinorm, "QvSkinMesh Type", m_szName) &&
           CreateVertices(m_pTangBuf, m_iNumVerts, c_uQvStride_TangBinorm, 0, "QvSkinMesh Type", m_szName) &&
           QvIndBuf.CreateInst(m_pIndBuf, (uint32_t)m_iNumFaces * 3, USAGE_WRITEONLY, POOL_MANAGED, name);
}

bool QvSkinMeshType::Upload() {
    if (m_iNumRawVerts > 0 && !m_pRawVerts) return false;
    if (m_iNumFaces > 0 && !m_pFaces) return false; // freed by an earlier upload
    // Index checks come before ToBoneSpace, so a mesh refused here keeps its model-space data.
    // They cover meshes made in code, which never pass the checks of LoadData.
    for (int32_t i = 0; i < m_iNumRawVerts; ++i) {
        const QvSkinMeshRawVertex& r = m_pRawVerts[i];
        if (r.m_iVertex < 0 || r.m_iVertex >= m_iNumVerts) return false;
    }
    // The 64-bit counter keeps m_iNumFaces * 3 from overflowing, which 32 bits would do above
    // 715827882 faces.
    for (int64_t f = 0; f < (int64_t)m_iNumFaces * 3; ++f)
        if (m_pFaces[f] >= m_iNumVerts) return false;
    if (QvSkinMesh.m_bToBoneSpace) ToBoneSpace();

    // The bind pose in system memory first: radius, box and tangent frames
    // are taken from it before it goes to the buffers.
    QvMeshVertex* verts = new (std::nothrow) QvMeshVertex[(size_t)(m_iNumVerts > 0 ? m_iNumVerts : 1)]();
    if (!verts) return false;
    // Sums the bind pose as Skin does, but with all texture sets. Bone space times the bind matrix
    // gives back the model position p, so weights 0.75 and 0.25 yield 0.75p + 0.25p = p. An
    // influence without a bind matrix still sets colour and texture pairs but moves nothing.
    for (int32_t i = 0; i < m_iNumRawVerts; ++i) {
        const QvSkinMeshRawVertex& r = m_pRawVerts[i];
        QvMeshVertex& v = verts[r.m_iVertex];
        v.m_uColour = r.m_uColour;
        for (int32_t s = 0; s < c_iQvMeshMaxTexSets; ++s) v.m_aTex[s] = r.m_aTex[s];
        const QvMat4* bind = m_pSkelType ? m_pSkelType->GetBoneBindMatrix(r.m_iBone) : nullptr;
        if (!bind) continue;
        QvVec3 p, n;
        QvVec3TransformPoint(p, r.m_vPos, *bind);
        QvVec3TransformNormal(n, r.m_vNormal, *bind);
        v.m_vPos += p * r.m_fWeight;
        v.m_vNormal += n * r.m_fWeight;
    }
    // Radius, box and tangents need the finished sums, and the tangents also need the faces, so
    // this stands after the loop and before FreeArrays. Cull later tests with this radius.
    m_fRadius = QvCalcMeshRadius(verts, m_iNumVerts);
    QvCalcMeshBox(m_vBoxMin, m_vBoxMax, verts, m_iNumVerts, QvSceneSystem::c_Identity);
    QvCalcMeshTangents(verts, m_iNumVerts, m_pFaces, m_iNumFaces);

    bool ok = true;
    // An empty mesh has nothing to draw and no buffers.
    if (m_iNumVerts > 0 && m_iNumFaces > 0) {
        void* data = nullptr;
        ok = CreateBuffers();
        // Each stage runs only while ok holds, so Unlock is reached only after a successful Lock
        // and a failed buffer skips the rest. The null argument of QvWriteMeshStreams leaves out
        // the stream whose buffer is not locked.
        if (ok && (ok = m_pVertBuf->Lock(data, 0))) {
            QvWriteMeshStreams(data, nullptr, verts, m_iNumVerts, c_iQvMeshMaxTexSets);
            ok = m_pVertBuf->Unlock();
        }
        if (ok && (ok = m_pTangBuf->Lock(data, 0))) {
            QvWriteMeshStreams(nullptr, data, verts, m_iNumVerts, c_iQvMeshMaxTexSets);
            ok = m_pTangBuf->Unlock();
        }
        if (ok && (ok = m_pIndBuf->Lock(data, 0))) {
            std::memcpy(data, m_pFaces, (size_t)m_iNumFaces * 3 * sizeof(uint16_t));
            ok = m_pIndBuf->Unlock();
        }
    }
    delete[] verts;
    // Faces are dropped only after success. From then on a Type that has faces can be neither
    // uploaded again nor saved, so clear m_bFreeFaces before loading a Type that is to be written
    // back.
    if (ok && QvSkinMesh.m_bFreeFaces) FreeArrays();
    return ok;
}

// Needs the buffers of an earlier Upload and raw vertices in bone space. Tangents, radius and box
// are not recalculated.
bool QvSkinMeshType::CalcBindPose() {
    void* data = nullptr;
    if (!m_pVertBuf || !m_pVertBuf->Lock(data, 0)) return false;
    QvSkelType* skel = m_pSkelType;
    Skin(static_cast<StreamVertex*>(data), m_iNumVerts, m_pRawVerts, m_iNumRawVerts,
         [skel](int32_t bone) { return skel ? skel->GetBoneBindMatrix(bone) : nullptr; });
    return m_pVertBuf->Unlock();
}

bool QvSkinMeshType::Save() const {
    // Refused before the file is opened, so the old file stays whole.
    if (m_iNumFaces > 0 && !m_pFaces) {
        QvDebug.Message("[QvSkinMesh] (Type Save) Type \"%s\" save failed: its faces are freed!", m_szName);
        return false;
    }
    return QvSkinMesh.SaveTypeFile(*this, [this] { return SaveData(); });
}

// The order must match LoadData: material, three counts, raw vertices, face count, faces. The
// arrays are checked again here because this can be called without Save.
bool QvSkinMeshType::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    if (!m_pMaterial || (m_iNumFaces > 0 && !m_pFaces) || (m_iNumRawVerts > 0 && !m_pRawVerts)) return false;
    bool ok = m_pMaterial->SaveData() && a.WriteNewLine();
    ok = a.WriteInt(m_iNumVerts, 1) && a.WriteSpace() && a.WriteInt(m_iNumRawVerts, 1) && a.WriteSpace() &&
         a.WriteInt(m_iNumTexSets, 1) && a.WriteNewLine() && ok;
    for (int32_t i = 0; i < m_iNumRawVerts; ++i) {
        const QvSkinMeshRawVertex& r = m_pRawVerts[i];
        // The file holds model space: what the load takes into bone space is
        // taken back out.
        QvVec3 p = r.m_vPos, n = r.m_vNormal;
        // Reverses ToBoneSpace on copies, so the Type stays usable: (1, 2, 0) under a bone bound
        // at (0, 10, 0) is written as (1, 12, 0). With the switch off nothing was converted at
        // upload, and the raw values go out as they are.
        const QvMat4* bind = m_pSkelType ? m_pSkelType->GetBoneBindMatrix(r.m_iBone) : nullptr;
        if (bind && QvSkinMesh.m_bToBoneSpace) {
            QvVec3TransformPoint(p, r.m_vPos, *bind);
            QvVec3TransformNormal(n, r.m_vNormal, *bind);
        }
        ok = a.WriteInt(r.m_iVertex, 4) && a.WriteSpace() && a.WriteInt(r.m_iBone, 2) && a.WriteSpace() &&
             a.WriteFloat(r.m_fWeight, 6, 4) && a.WriteSpace() && a.WriteVec3(p, 12, 4) && a.WriteSpace() &&
             a.WriteVec3(n, 8, 4) && a.WriteSpace() && a.WriteCol(r.m_uColour, 8) && ok;
        for (int32_t s = 0; s < m_iNumTexSets && s < c_iQvMeshMaxTexSets; ++s)
            ok = a.WriteSpace() && a.WriteVec2(r.m_aTex[s], 8, 4) && ok;
        ok = a.WriteNewLine() && ok;
    }
    ok = a.WriteNewLine() && ok;
    ok = a.WriteInt(m_iNumFaces, 1) && a.WriteNewLine() && ok;
    for (int32_t f = 0; f < m_iNumFaces; ++f) {
        const uint16_t* idx = m_pFaces + (size_t)f * 3;
        ok = a.WriteInt(idx[0], 5) && a.WriteSpace() && a.WriteInt(idx[1], 5) && a.WriteSpace() &&
             a.WriteInt(idx[2], 5) && a.WriteNewLine() && ok;
    }
    return ok;
}

void QvSkinMeshType::Render(const QvMat4& world) const {
    if (!HasBuffers() || !m_pMaterial) return;
    QvGraph9.SetWorldTransform(world);
    Buffers(m_pVertBuf).Draw(m_pMaterial, c_szQvEffectTechnique);
}

// Pairs any vertex buffer with the shared tangents and indices, so the given one must hold at
// least m_iNumVerts vertices in the Type's order. The tangents remain those of the bind pose even
// under skinned vertices.
QvMeshDraw QvSkinMeshType::Buffers(QvVertBufInst* vertices) const {
    return {vertices, m_pTangBuf, m_pIndBuf, m_iNumVerts, m_iNumFaces, m_szName};
}

// The skeleton Inst is stored without taking a reference, so it must outlive this Inst or be
// replaced in it first.
bool QvSkinMeshType::CreateInst(QvSkinMeshInst*& out, const char* name, QvSkelInst* skelInst) {
    if (!QvSkinMesh.CreateInst(this, out, name)) return false;
    out->m_pSkelInst = skelInst;
    return true;
}

// ---------------------------------------------------------------------------
// Insts.

bool QvSkinMeshInst::Init() {
    if (!QvCreateOwnedMaterial(m_pMaterial, "QvSkinMesh Inst", m_szName)) return false;
    if (!m_pType) return true;
    // The Inst gets its own copy, so changing its material leaves the Type and its other Insts
    // alone.
    QvMaterial.CopyInst(m_pMaterial, m_pType->m_pMaterial);
    return m_pType->m_iNumVerts <= 0 || CreateVertices(m_pVertBuf, m_pType->m_iNumVerts,
                                                       c_uQvStride_PosNormColTex3_TangBinorm,
                                                       c_uQvFVF_PosNormColTex3_TangBinorm, "QvSkinMesh Inst", m_szName);
}

// The skeleton Inst and the level Types are left alone, as the Inst holds no references to them.
QvSkinMeshInst::~QvSkinMeshInst() {
    ReleaseInto(m_pMaterial);
    ReleaseInto(m_pVertBuf);
}

bool QvSkinMeshInst::Load() {
    return QvSkinMesh.LoadInstFile(*this, [this] { return LoadData("QvSkinMesh", m_szName); });
}

bool QvSkinMeshInst::Save() const {
    return QvSkinMesh.SaveInstFile(*this, [this] { return SaveData(); });
}

bool QvSkinMeshInst::LoadData(const char* kind, const char* owner) {
    // No file sets the level Types.
    for (QvSkinMeshType*& t : m_apLevelTypes) t = nullptr;
    if (!QvReadMeshLevels(m_iNumLevels, m_afLevelDistances, kind, owner)) return false;
    return m_pMaterial && m_pMaterial->LoadData();
}

bool QvSkinMeshInst::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    // Keeps the loop inside the distance array and the file within what LoadData accepts: -1 is
    // written as 0, and 9 as 6.
    const int32_t levels =
        m_iNumLevels < 0 ? 0 : m_iNumLevels > c_iQvMeshMaxLevels ? c_iQvMeshMaxLevels : m_iNumLevels;
    bool ok = a.WriteInt(levels, 1) && a.WriteNewLine();
    for (int32_t i = 0; i < levels; ++i) ok = a.WriteFloat(m_afLevelDistances[i], 12, 4) && a.WriteNewLine() && ok;
    ok = a.WriteNewLine() && ok;
    return m_pMaterial && m_pMaterial->SaveData() && ok;
}

// A null Type is ignored, which SelectLOD relies on for levels nobody filled. If a new vertex
// buffer cannot be made, the pointer stays null and Drawable refuses the Inst.
void QvSkinMeshInst::SetSkinMeshType(QvSkinMeshType* type, bool keepMaterial) {
    if (!type || type == m_pType) return;
    SetType(type);
    if (!keepMaterial && m_pMaterial) QvRecopyOwnedMaterial(m_pMaterial, "QvSkinMesh Inst", m_szName, type->m_pMaterial);
    // A buffer of the right size is kept, with the former mesh's vertices in it; a new one holds
    // no pose yet. Either way SkinVertices must run before the next draw.
    const uint32_t have = m_pVertBuf ? m_pVertBuf->m_uVertexCount : 0;
    if (have == (uint32_t)(type->m_iNumVerts > 0 ? type->m_iNumVerts : 0)) return;
    ReleaseInto(m_pVertBuf);
    if (type->m_iNumVerts > 0)
        CreateVertices(m_pVertBuf, type->m_iNumVerts, c_uQvStride_PosNormColTex3_TangBinorm,
                       c_uQvFVF_PosNormColTex3_TangBinorm, "QvSkinMesh Inst", m_szName);
}

// Reads the Type's shared raw vertices and writes the Inst's own buffer, so Insts of one Type can
// hold different poses. When it returns early, the buffer keeps what it held.
void QvSkinMeshInst::SkinVertices() {
    const QvSkinMeshType* t = m_pType;
    if (!Flag(QvRenderFlag_Visible) || !t || !m_pSkelInst || !m_pSkelInst->m_pBones || !m_pVertBuf ||
        m_pVertBuf->m_uVertexCount < (uint32_t)t->m_iNumVerts)
        return;
    void* data = nullptr;
    if (!m_pVertBuf->Lock(data, 0)) return;
    // A mesh swapped onto a skeleton of fewer bones skins nothing past them.
    m_pSkelInst->SettleBoneMatrices();
    const QvSkelInstBone* bones = m_pSkelInst->m_pBones;
    const int32_t numBones = m_pSkelInst->m_pType ? m_pSkelInst->m_pType->m_iNumBones : 0;
    Skin(static_cast<StreamVertex*>(data), t->m_iNumVerts, t->m_pRawVerts, t->m_iNumRawVerts,
         [bones, numBones](int32_t bone) { return bone < numBones ? &bones[bone].m_BoneMatrix : nullptr; });
    m_pVertBuf->Unlock();
}

// Without a Type or a skeleton Inst the flag becomes 0, which stops the level choice, the skinning
// and the draws that follow. The radius is that of the bind pose, not of the current one.
void QvSkinMeshInst::Cull(bool shown) {
    m_aRenderFlags[QvRenderFlag_Visible] =
        shown && m_pType && m_pSkelInst && QvScene.IsSphereInView(m_pSkelInst->m_WorldMatrix, m_pType->m_fRadius);
}

// Belongs between Cull and SkinVertices: it needs a fresh Visible flag, and a changed Type needs
// its vertices skinned. The Inst's material is kept, so it is the same at every level.
void QvSkinMeshInst::SelectLOD() {
    if (!Flag(QvRenderFlag_Visible) || !m_pSkelInst) return;
    const int32_t i = QvSelectMeshLevel(m_afLevelDistances, m_iNumLevels, m_pSkelInst->m_WorldMatrix);
    // A level without a Type keeps the one drawn now.
    if (i >= 0) SetSkinMeshType(m_apLevelTypes[i], true);
}

// The gate of every Inst draw: SetWorld and DrawEffect use the pointers without testing them. The
// count comparison keeps the Type's indices from reaching past the end of a smaller vertex buffer.
bool QvSkinMeshInst::Drawable() const {
    return Flag(QvRenderFlag_Visible) && m_pType && m_pType->HasBuffers() && m_pMaterial && m_pVertBuf &&
           m_pSkelInst && m_pVertBuf->m_uVertexCount >= (uint32_t)m_pType->m_iNumVerts;
}

void QvSkinMeshInst::SetWorld() const { QvGraph9.SetWorldTransform(m_pSkelInst->m_WorldMatrix); }

// The technique and the material method that sets its parameters belong together, so each pass
// hands over both.
void QvSkinMeshInst::DrawEffect(QvVertBufInst* vertices, const char* technique,
                                void (QvMaterialInst::*setParameters)() const) const {
    m_pType->Buffers(vertices).DrawEffect(m_pMaterial, technique, setParameters, true);
}

void QvSkinMeshInst::Render() const {
    if (!Drawable()) return;
    SetWorld();
    m_pType->Buffers(m_pVertBuf).Draw(m_pMaterial, c_szQvEffectTechnique);
}

void QvSkinMeshInst::RenderClipped(QvRenderFlag flag, const char* technique,
                                   void (QvMaterialInst::*setParameters)() const) const {
    if (!Drawable() || !Flag(flag)) return;
    SetWorld();
    if (QvConfig.ProgrammablePipeline) DrawEffect(m_pVertBuf, technique, setParameters);
    else m_pType->Buffers(m_pVertBuf).Draw(m_pMaterial, c_szQvEffectTechnique); // as in the normal pass
}

void QvSkinMeshInst::RenderReflection() const {
    RenderClipped(QvRenderFlag_Reflection, c_szQvEffectReflectionTechnique, &QvMaterialInst::SetReflectionEffectParameters);
}

void QvSkinMeshInst::RenderRefraction() const {
    RenderClipped(QvRenderFlag_Refraction, c_szQvEffectRefractionTechnique, &QvMaterialInst::SetRefractionEffectParameters);
}

void QvSkinMeshInst::RenderStencilShadow() const {
    if (!Drawable() || !Flag(QvRenderFlag_Shadow)) return;
    QvMat4 world;
    // With row vectors the left matrix acts first: vertices go to the world and are then flattened
    // by the shadow matrix.
    QvMat4Multiply(world, m_pSkelInst->m_WorldMatrix, QvScene.m_ShadowMatrix);
    QvGraph9.SetWorldTransform(world);
    m_pType->Buffers(m_pVertBuf).DrawPlain(m_pMaterial);
}

void QvSkinMeshInst::RenderShadowMap() const {
    if (!Drawable() || !Flag(QvRenderFlag_ShadowMapUnlit)) return;
    if (!QvConfig.ProgrammablePipeline) {
        QvMat4 world;
        QvMat4Multiply(world, m_pSkelInst->m_WorldMatrix, QvScene.m_ShadowMatrix);
        QvGraph9.SetWorldTransform(world);
        return;
    }
    SetWorld();
    DrawEffect(m_pVertBuf, c_szQvEffectShadowTechnique, &QvMaterialInst::SetShadowEffectParameters);
}

// Shares its flag with the shadow map pass, so one setting switches both. Without the programmable
// pipeline it draws nothing.
void QvSkinMeshInst::RenderUnlit() const {
    if (!Drawable() || !Flag(QvRenderFlag_ShadowMapUnlit) || !QvConfig.ProgrammablePipeline) return;
    SetWorld();
    DrawEffect(m_pVertBuf, c_szQvEffectUnlitTechnique, &QvMaterialInst::SetEffectParameters);
}

// Has no flag of its own: with the programmable pipeline, each drawable Inst takes part.
void QvSkinMeshInst::RenderBlack() const {
    if (!Drawable() || !QvConfig.ProgrammablePipeline) return;
    SetWorld();
    DrawEffect(m_pVertBuf, c_szQvEffectBlackTechnique, &QvMaterialInst::SetEffectParameters);
}

// Drawable still asks for the Inst's skinned buffer, although the Type's vertices are the ones
// drawn.
void QvSkinMeshInst::RenderProjection() const {
    if (!Drawable() || !Flag(QvRenderFlag_Projection) || !QvConfig.ProgrammablePipeline) return;
    SetWorld();
    // The projected texture lands on the bind pose.
    DrawEffect(m_pType->m_pVertBuf, c_szProjectionTechnique, &QvMaterialInst::SetEffectParameters);
}

// ---------------------------------------------------------------------------
// Scene walkers.

void QvSkinMeshSystem::CullSceneInsts() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.Cull(); }); }
// Run after CullSceneInsts, since an Inst whose Visible flag is 0 keeps its level.
void QvSkinMeshSystem::SelectSceneInstLODs() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.SelectLOD(); }); }
// Draws what the vertex buffers hold; the poses must have been written by SkinVertices beforehand.
void QvSkinMeshSystem::RenderSceneInsts() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.Render(); }); }
void QvSkinMeshSystem::RenderSceneInstsReflection() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.RenderReflection(); }); }
void QvSkinMeshSystem::RenderSceneInstsRefraction() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.RenderRefraction(); }); }
void QvSkinMeshSystem::RenderSceneInstsStencilShadow() {
    ForEachSceneMesh([](QvSkinMeshInst& m) { m.RenderStencilShadow(); });
}
void QvSkinMeshSystem::RenderSceneInstsShadowMap() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.RenderShadowMap(); }); }
void QvSkinMeshSystem::RenderSceneInstsUnlit() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.RenderUnlit(); }); }
void QvSkinMeshSystem::RenderSceneInstsBlack() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.RenderBlack(); }); }
void QvSkinMeshSystem::RenderSceneInstsProjection() { ForEachSceneMesh([](QvSkinMeshInst& m) { m.RenderProjection(); }); }
