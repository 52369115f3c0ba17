/*
 * Reads mesh records from asset files, turns them into device buffers and draws them for the
 * scene's passes. A Type's LoadData fills the arrays and ends in Upload, which derives bounds and
 * tangents, fills the buffers and may then free the arrays. An Inst draws its Type's buffers with
 * its own material and world matrix, and the scene walkers at the end call its passes. The load
 * and save bodies share the current position of QvAssetData, so the order of their calls is the
 * file format.
 */
#include "QvSystem/QvMesh/QvMesh.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"

using namespace Platform::Graphics;

QvMeshSystem QvMesh;
QV_REGISTER_LEAK_DUMP(QvMesh, QvLeakOrder_Scene + 3);

namespace {

// The pointer is taken by reference and nulled, so releasing the same slot twice does nothing the
// second time.
void ReleaseMaterial(QvMaterialInst*& material) {
    if (material) material->Release();
    material = nullptr;
}

bool TypeLoadFailed(const char* name) {
    QvDebug.Message("[QvMesh] (Type Load) Type \"%s\" load failed!", name);
    return false;
}

// Null while the scene system has no current Type; ForEachSceneMesh then visits nothing.
const QvSceneList* CurrentMeshList() {
    return QvScene.m_pCurrentType ? &QvScene.m_pCurrentType->List(QvSceneKind_Mesh) : nullptr;
}

template <class F>
void ForEachSceneMesh(F&& visit) {
    if (const QvSceneList* list = CurrentMeshList()) list->ForEach<QvMeshInst>(visit);
}

} // namespace

// The buffer has 64 characters beyond a full name for the fixed words and the owner; snprintf cuts
// a longer text instead of running over.
bool QvCreateOwnedMaterial(QvMaterialInst*& out, const char* owner, const char* name) {
    char text[c_iQvNameSize + 64];
    std::snprintf(text, sizeof text, "QvMaterial Inst (for %s \"%s\")", owner, name);
    return QvMaterial.CreateInst(out, text);
}

// The material is used without a null test, so the caller makes sure it exists, as SetMeshType
// does.
void QvRecopyOwnedMaterial(QvMaterialInst* material, const char* owner, const char* name, const QvMaterialInst* source) {
    char text[c_iQvNameSize + 64];
    std::snprintf(text, sizeof text, "QvMaterial Inst (for %s \"%s\")", owner, name);
    QvCopyName(material->m_szName, text);
    QvMaterial.CopyInst(material, source);
}

bool QvReadMeshFaces(uint16_t*& faces, int32_t& numFaces, int32_t numVerts, bool& ok) {
    int32_t count = 0;
    ok = QvAssetData.ReadInt(count) && ok;
    // A face takes more than one byte in the file, so a count above the bytes left cannot be true.
    // With 500 bytes left, a count of 1000 is refused before memory is asked for it, and the old
    // array is still in place.
    if (count < 0 || count > QvMeshReadBytesLeft()) return false;
    delete[] faces;
    // Zeroed before the allocation, so that a failed one leaves a null array with a count of 0.
    numFaces = 0;
    faces = new (std::nothrow) uint16_t[(size_t)count * 3]();
    if (!faces) return false;
    numFaces = count;
    // The counter has 64 bits because three times a 32-bit count can overflow: 1,000,000,000 faces
    // make 3,000,000,000 indices.
    for (int64_t f = 0; f < (int64_t)count * 3; ++f) {
        int32_t index = 0;
        ok = QvAssetData.ReadInt(index) && ok;
        // A face naming a vertex the mesh does not have would be drawn from outside the buffer.
        if (index < 0 || index >= numVerts) return false;
        // The cast keeps the value only if it fits 16 bits, so the caller has to bound numVerts
        // beforehand, as LoadData does.
        faces[f] = (uint16_t)index;
    }
    // True means that the count and the indices were accepted. Failed reads are reported in ok
    // alone, so the caller must test both.
    return true;
}

bool QvReadMeshLevels(int32_t& count, float (&distances)[c_iQvMeshMaxLevels], const char* kind, const char* owner) {
    int32_t levels = 0;
    bool ok = QvAssetData.ReadInt(levels);
    // The Inst holds six levels; a larger count would run past them.
    if (levels < 0 || levels > c_iQvMeshMaxLevels) {
        QvDebug.Message("[%s] (Inst Load) Inst \"%s\" load failed!", kind, owner);
        return false;
    }
    // Stored after the range check, so a refused count leaves the caller's old one unchanged.
    count = levels;
    for (int32_t i = 0; i < levels; ++i) ok = QvAssetData.ReadFloat(distances[i]) && ok;
    return ok;
}

int32_t QvSelectMeshLevel(const float* distances, int32_t count, const QvMat4& world) {
    const QvCameraInst* camera = QvCamera.m_pCurrentInst;
    if (count < 1 || !camera) return -1;
    // The count is a public field that code can set directly, so it is limited again here before
    // it bounds the walk over the distances.
    const int32_t levels = count > c_iQvMeshMaxLevels ? c_iQvMeshMaxLevels : count;
    const QvVec3 at = {world.m[3][0], world.m[3][1], world.m[3][2]};
    const float d = QvVec3Length(at - camera->m_vPos);
    // With distances 10, 50 and 100, d = 10 gives level 0 (the test is strict), d = 30 gives level
    // 1 and d = 500 gives level 2. The walk stops at the last level without comparing its
    // distance.
    int32_t i = 0;
    while (i < levels - 1 && d > distances[i]) ++i;
    return i;
}

// Signed 64-bit subtraction: a position past the end gives a negative number, which fails the
// count checks, where an unsigned one would wrap to a huge allowance.
int64_t QvMeshReadBytesLeft() { return (int64_t)QvAssetData.ReadFileSize() - (int64_t)QvAssetData.TellRead(); }

// ---------------------------------------------------------------------------
// Types.

QvMeshType::~QvMeshType() {
    ReleaseMaterial(m_pMaterial);
    FreeArrays();
    ReleaseBuffers();
}

void QvMeshType::FreeArrays() {
    delete[] m_pVerts;
    delete[] m_pFaces;
    m_pVerts = nullptr;
    m_pFaces = nullptr;
}

// The pointers are nulled because Upload calls this before making new buffers and HasBuffers
// judges by the pointers alone.
void QvMeshType::ReleaseBuffers() {
    if (m_pVertBuf) m_pVertBuf->Release();
    if (m_pTangBuf) m_pTangBuf->Release();
    if (m_pIndBuf) m_pIndBuf->Release();
    m_pVertBuf = m_pTangBuf = nullptr;
    m_pIndBuf = nullptr;
}

// An existing material is kept, so LoadData can call this again after CreateType without making a
// second one.
bool QvMeshType::EnsureMaterial() { return m_pMaterial || QvCreateOwnedMaterial(m_pMaterial, "QvMesh Type", m_szName); }

bool QvMeshSystem::CreateType(QvMeshType*& out, const char* name) {
    if (!QvKindSystem::CreateType(out, name)) return false;
    if (out->EnsureMaterial()) return true;
    // A Type without a material would break LoadData's callers and saving, so the new record is
    // given back and the caller's pointer cleared.
    ReleaseType(out);
    out = nullptr;
    return false;
}

bool QvMeshType::AllocateArrays(int32_t numVerts, int32_t numTexSets, int32_t numFaces) {
    FreeArrays();
    // The counts go to zero together with the arrays, so a refusal or a failed allocation below
    // leaves an empty mesh and not counts that point at nothing.
    m_iNumVerts = m_iNumTexSets = m_iNumFaces = 0;
    if (numVerts < 0 || numVerts > c_iQvMeshMaxVerts || numTexSets < 0 || numTexSets > c_iQvMeshMaxTexSets ||
        numFaces < 0)
        return false;
    // For a count of zero, new[] still returns a non-null pointer, so the null test below means
    // failed memory and not an empty mesh. The trailing parentheses zero the elements.
    m_pVerts = new (std::nothrow) QvMeshVertex[(size_t)numVerts]();
    m_pFaces = new (std::nothrow) uint16_t[(size_t)numFaces * 3]();
    if (!m_pVerts || !m_pFaces) {
        FreeArrays();
        return false;
    }
    m_iNumVerts = numVerts;
    m_iNumTexSets = numTexSets;
    m_iNumFaces = numFaces;
    return true;
}

bool QvMeshType::Load() {
    return QvMesh.LoadTypeFile(*this, [this] { return LoadData(); });
}

// The order is material, local matrix, the two counts, vertices, then faces. SaveData writes the
// same order, so a change to one needs the same change in the other.
bool QvMeshType::LoadData() {
    QvAssetDataSystem& a = QvAssetData;
    if (!EnsureMaterial()) return false;
    bool ok = m_pMaterial->LoadData();
    // The read stands left of && so that it runs even after an earlier failure; with the operands
    // swapped it would be skipped and the reads that follow would shift.
    ok = a.ReadMat4(m_LocalMatrix) && ok;
    int32_t numVerts = 0, numTexSets = 0;
    ok = a.ReadInt(numVerts) && ok;
    ok = a.ReadInt(numTexSets) && ok;
    // Indices are 16 bits wide and a vertex holds three texture sets.
    if (numVerts < 0 || numVerts > c_iQvMeshMaxVerts || numVerts > QvMeshReadBytesLeft() || numTexSets < 0 ||
        numTexSets > c_iQvMeshMaxTexSets)
        return TypeLoadFailed(m_szName);
    // Zero faces for now, because the face count comes after the vertices in the file;
    // QvReadMeshFaces replaces the empty array.
    if (!AllocateArrays(numVerts, numTexSets, 0)) return TypeLoadFailed(m_szName);
    for (int32_t i = 0; i < numVerts; ++i) {
        QvMeshVertex& v = m_pVerts[i];
        ok = a.ReadVec3(v.m_vPos) && ok;
        ok = a.ReadVec3(v.m_vNormal) && ok;
        ok = a.ReadCol(v.m_uColour) && ok;
        // Sets beyond numTexSets are not in the file and keep the zeros from AllocateArrays.
        for (int32_t s = 0; s < numTexSets; ++s) ok = a.ReadVec2(v.m_aTex[s]) && ok;
    }
    if (!QvReadMeshFaces(m_pFaces, m_iNumFaces, numVerts, ok)) return TypeLoadFailed(m_szName);
    // Read failures gathered on the way stop here, so partly read arrays do not reach the buffers.
    if (!ok) return false;
    return Upload();
}

bool QvMeshType::Upload() {
    // Freeing the arrays keeps the counts, so a positive count with a null array marks a discarded
    // mesh. Returning before ReleaseBuffers leaves the buffers of the earlier upload drawable.
    if (m_iNumVerts > 0 && !m_pVerts) return false; // discarded already
    ReleaseBuffers();
    m_fRadius = QvCalcMeshRadius(m_pVerts, m_iNumVerts);
    QvCalcMeshBox(m_vBoxMin, m_vBoxMax, m_pVerts, m_iNumVerts, m_LocalMatrix);
    // With the arrays kept, a second Upload finds the tangents of the first; zeroing them gives
    // the calculation the same start each time.
    for (int32_t i = 0; i < m_iNumVerts; ++i) m_pVerts[i].m_vTangent = m_pVerts[i].m_vBinormal = {0, 0, 0};
    QvCalcMeshTangents(m_pVerts, m_iNumVerts, m_pFaces, m_iNumFaces);

    // An empty mesh has nothing to draw and no buffers.
    if (m_iNumVerts > 0 && m_iNumFaces > 0) {
        char name[c_iQvNameSize + 64];
        std::snprintf(name, sizeof name, "QvVertBuf Inst (for QvMesh Type \"%s\")", m_szName);
        void* data = nullptr;
        // If either creation fails, m_pIndBuf is still null from ReleaseBuffers, so HasBuffers
        // keeps the Type from being drawn. A stream that was made is freed by the next
        // ReleaseBuffers or the destructor.
        if (!QvVertBuf.CreateInst(m_pVertBuf, (uint32_t)m_iNumVerts, c_uQvStride_PosNormColTex3_TangBinorm,
                                  c_uQvFVF_PosNormColTex3_TangBinorm, USAGE_WRITEONLY, POOL_MANAGED, name) ||
            !QvVertBuf.CreateInst(m_pTangBuf, (uint32_t)m_iNumVerts, c_uQvStride_TangBinorm, 0, USAGE_WRITEONLY,
                                  POOL_MANAGED, name))
            return false;
        if (!m_pVertBuf->Lock(data, 0)) return false;
        // The writer takes both streams but one buffer is locked at a time, so it runs twice with
        // null for the stream not being filled.
        QvWriteMeshStreams(data, nullptr, m_pVerts, m_iNumVerts, m_iNumTexSets);
        if (!m_pVertBuf->Unlock()) return false;
        if (!m_pTangBuf->Lock(data, 0)) return false;
        QvWriteMeshStreams(nullptr, data, m_pVerts, m_iNumVerts, m_iNumTexSets);
        if (!m_pTangBuf->Unlock()) return false;

        std::snprintf(name, sizeof name, "QvIndBuf Inst (for QvMesh Type \"%s\")", m_szName);
        if (!QvIndBuf.CreateInst(m_pIndBuf, (uint32_t)m_iNumFaces * 3, USAGE_WRITEONLY, POOL_MANAGED, name)) return false;
        if (!m_pIndBuf->Lock(data, 0)) return false;
        // The array already holds 16-bit indices in the buffer's layout, so a plain copy does: 12
        // faces are 36 indices or 72 bytes.
        std::memcpy(data, m_pFaces, (size_t)m_iNumFaces * 3 * sizeof(uint16_t));
        if (!m_pIndBuf->Unlock()) return false;
    }
    // The counts outlive the arrays, since drawing passes them on and CanSave compares them with
    // the pointers.
    if (QvMesh.m_bDiscardArrays) FreeArrays();
    return true;
}

// A count of zero needs no array, so an empty mesh can be saved; 24 vertices with a null array
// cannot.
bool QvMeshType::CanSave() const {
    if ((m_iNumVerts <= 0 || m_pVerts) && (m_iNumFaces <= 0 || m_pFaces) && m_pMaterial) return true;
    QvDebug.Message("[QvMesh] (Type Save) Type \"%s\" save failed: its arrays are discarded!", m_szName);
    return false;
}

bool QvMeshType::Save() const {
    // Refused before the file is opened, so the old file stays whole.
    return CanSave() && QvMesh.SaveTypeFile(*this, [this] { return SaveData(); });
}

bool QvMeshType::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    // Tested again because SaveData is also open to callers that write a mesh into a file of their
    // own and so bypass Save.
    if (!CanSave()) return false;
    bool ok = m_pMaterial->SaveData() && a.WriteNewLine();
    ok = a.WriteMat4(m_LocalMatrix, 8, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
    ok = a.WriteInt(m_iNumVerts) && a.WriteSpace() && a.WriteInt(m_iNumTexSets) && a.WriteNewLine() && ok;
    // Tangents and binormals are left out of the file, because Upload computes them anew after a
    // load.
    for (int32_t i = 0; i < m_iNumVerts; ++i) {
        const QvMeshVertex& v = m_pVerts[i];
        ok = a.WriteVec3(v.m_vPos, 12, 4) && a.WriteSpace() && ok;
        ok = a.WriteVec3(v.m_vNormal, 8, 4) && a.WriteSpace() && ok;
        ok = a.WriteCol(v.m_uColour, 8) && ok;
        for (int32_t s = 0; s < m_iNumTexSets && s < c_iQvMeshMaxTexSets; ++s)
            ok = a.WriteSpace() && a.WriteVec2(v.m_aTex[s], 8, 4) && ok;
        ok = a.WriteNewLine() && ok;
    }
    ok = a.WriteNewLine() && ok;
    ok = a.WriteInt(m_iNumFaces) && a.WriteNewLine() && ok;
    for (int32_t f = 0; f < m_iNumFaces; ++f) {
        // Widened before multiplying, so the offset is not computed in 32 bits.
        const uint16_t* idx = m_pFaces + (size_t)f * 3;
        ok = a.WriteInt(idx[0]) && a.WriteSpace() && a.WriteInt(idx[1]) && a.WriteSpace() && a.WriteInt(idx[2]) &&
             a.WriteNewLine() && ok;
    }
    return ok;
}

// The fixed-function path ignores the technique. Its reset also runs when binding the buffers
// fails, because the states were set before that.
void QvMeshDraw::Draw(const QvMaterialInst* material, const char* technique) const {
    if (QvConfig.ProgrammablePipeline) {
        DrawEffect(material, technique, &QvMaterialInst::SetEffectParameters, true);
        return;
    }
    material->SetFixedFunctionStates();
    if (QvRender.FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm(m_pVertBuf, m_pIndBuf))
        QvGraph9.DrawIndexedTriangleList((uint32_t)m_iNumVerts, (uint32_t)m_iNumFaces);
    QvMaterial.ResetFixedFunctionStates();
}

// The setter is a member pointer, so passes that differ in parameters and technique share this
// body. The early return comes before the setter and the reset, so a material without an effect
// leaves the device states as they were.
void QvMeshDraw::DrawEffect(const QvMaterialInst* material, const char* technique,
                            void (QvMaterialInst::*setParameters)() const, bool resetStates) const {
    // Without an effect the programmable pipeline has nothing to draw with.
    if (!QvRender.HasEffect(material->m_pEffect)) return;
    (material->*setParameters)();
    if (QvRender.Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(m_pVertBuf, m_pTangBuf, m_pIndBuf))
        QvRender.Effect9_RenderIndexedTriangleList(material->m_pEffect, technique, m_szObject, (uint32_t)m_iNumVerts,
                                                   (uint32_t)m_iNumFaces);
    // Fill solid, cull none, blending on, alpha test off.
    if (resetStates) QvMaterial.ResetEffectStates();
}

// No technique and no state reset here: the caller's own states stay in force around the draw. The
// fixed-function binding takes no tangent stream.
void QvMeshDraw::DrawPlain(const QvMaterialInst* material) const {
    material->SetBasicStates();
    const bool bound = QvConfig.ProgrammablePipeline
                           ? QvRender.Effect9_SetInputBuffers_PosNormColTex3_TangBinorm(m_pVertBuf, m_pTangBuf, m_pIndBuf)
                           : QvRender.FixedFunction_SetInputBuffers_PosNormColTex3_TangBinorm(m_pVertBuf, m_pIndBuf);
    if (bound) QvGraph9.DrawIndexedTriangleList((uint32_t)m_iNumVerts, (uint32_t)m_iNumFaces);
}

// A mesh with no vertices or no faces has no buffers after Upload, and so draws nothing here.
void QvMeshType::Draw(const QvMaterialInst* material, const char* technique) const {
    if (HasBuffers() && material) Buffers().Draw(material, technique);
}

void QvMeshType::Render(const QvMat4& world) const {
    QvGraph9.SetWorldTransform(world);
    Draw(m_pMaterial, c_szQvEffectTechnique);
}

// ---------------------------------------------------------------------------
// Insts.

bool QvMeshInst::Init() {
    // Runs for each Inst that is initialised; a repeat hands the scene the same walkers again.
    QvMeshSystem::RegisterSceneWalkers();
    if (!QvCreateOwnedMaterial(m_pMaterial, "QvMesh Inst", m_szName)) return false;
    // Without a Type the Inst keeps identity matrices and its own material, and Drawable refuses
    // it until SetMeshType gives it one.
    if (m_pType) {
        m_LocalMatrix = m_pType->m_LocalMatrix;
        QvMaterial.CopyInst(m_pMaterial, m_pType->m_pMaterial);
    }
    return true;
}

QvMeshInst::~QvMeshInst() { ReleaseMaterial(m_pMaterial); }

bool QvMeshInst::Load() {
    return QvMesh.LoadInstFile(*this, [this] { return LoadData("QvMesh", m_szName); });
}

bool QvMeshInst::Save() const {
    return QvMesh.SaveInstFile(*this, [this] { return SaveData(); });
}

bool QvMeshInst::LoadData(const char* kind, const char* owner) {
    QvAssetDataSystem& a = QvAssetData;
    // Once the level count is refused, the position of the matrices is unknown, so reading stops
    // at once instead of going on as it does after other failures.
    if (!QvReadMeshLevels(m_iNumLevels, m_afLevelDistances, kind, owner)) return false;
    bool ok = a.ReadMat4(m_LocalMatrix);
    ok = a.ReadMat4(m_WorldMatrix) && ok;
    return m_pMaterial && m_pMaterial->LoadData() && ok;
}

bool QvMeshInst::SaveData() const {
    QvAssetDataSystem& a = QvAssetData;
    // Limited to the 0 to 6 that QvReadMeshLevels accepts, so that the count can be read back: 9
    // is written as 6 and -1 as 0.
    const int32_t levels = m_iNumLevels < 0 ? 0 : m_iNumLevels > c_iQvMeshMaxLevels ? c_iQvMeshMaxLevels : m_iNumLevels;
    bool ok = a.WriteInt(levels) && a.WriteNewLine();
    for (int32_t i = 0; i < levels; ++i) ok = a.WriteFloat(m_afLevelDistances[i], 0, 4) && a.WriteSpace() && ok;
    if (levels) ok = a.WriteNewLine() && ok;
    ok = a.WriteMat4(m_LocalMatrix, 8, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
    ok = a.WriteMat4(m_WorldMatrix, 8, 4, 12, 4) && a.WriteDoubleNewLine() && ok;
    return m_pMaterial && m_pMaterial->SaveData() && ok;
}

void QvMeshInst::SetMeshType(QvMeshType* type, bool keepMaterial) {
    // Setting the Type the Inst already has does nothing, even with keepMaterial false, so changes
    // made to its material survive. A null Type is ignored.
    if (!type || type == m_pType) return;
    SetType(type);
    if (!keepMaterial && m_pMaterial) QvRecopyOwnedMaterial(m_pMaterial, "QvMesh Inst", m_szName, type->m_pMaterial);
}

void QvMeshInst::Render() const {
    if (!Drawable()) return;
    QvGraph9.SetWorldTransform(m_WorldMatrix);
    m_pType->Draw(m_pMaterial, c_szQvEffectTechnique);
}

// The flag comes on top of Drawable. The setter and technique matter under the programmable
// pipeline; the fixed-function branch uses neither.
void QvMeshInst::RenderClipped(QvRenderFlag flag, const char* technique,
                               void (QvMaterialInst::*setParameters)() const) const {
    if (!Drawable() || !Flag(flag)) return;
    QvGraph9.SetWorldTransform(m_WorldMatrix);
    if (QvConfig.ProgrammablePipeline)
        DrawEffectPass(technique, setParameters, true);
    else
        m_pType->Draw(m_pMaterial, c_szQvEffectTechnique); // as in the normal pass
}

void QvMeshInst::RenderReflection() const {
    RenderClipped(QvRenderFlag_Reflection, c_szQvEffectReflectionTechnique, &QvMaterialInst::SetReflectionEffectParameters);
}

void QvMeshInst::RenderRefraction() const {
    RenderClipped(QvRenderFlag_Refraction, c_szQvEffectRefractionTechnique, &QvMaterialInst::SetRefractionEffectParameters);
}

// The Type and material are used without a test, so a pass must have checked Drawable first, and
// must have set the world transform.
void QvMeshInst::DrawEffectPass(const char* technique, void (QvMaterialInst::*setParameters)() const,
                                bool resetStates) const {
    m_pType->Buffers().DrawEffect(m_pMaterial, technique, setParameters, resetStates);
}

void QvMeshInst::RenderShadow() const {
    if (!Drawable() || !Flag(QvRenderFlag_Shadow)) return;
    QvMat4 world;
    // Matrix products depend on order: the mesh is placed in the world first and then put through
    // the scene's shadow matrix.
    QvMat4Multiply(world, m_WorldMatrix, QvScene.m_ShadowMatrix);
    QvGraph9.SetWorldTransform(world);
    m_pType->Buffers().DrawPlain(m_pMaterial);
}

void QvMeshInst::RenderShadowMap() const {
    if (!Drawable() || !Flag(QvRenderFlag_ShadowMapUnlit)) return;
    if (!QvConfig.ProgrammablePipeline) {
        QvMat4 world;
        QvMat4Multiply(world, m_WorldMatrix, QvScene.m_ShadowMatrix);
        QvGraph9.SetWorldTransform(world);
        return;
    }
    QvGraph9.SetWorldTransform(m_WorldMatrix);
    // Unlike the other effect passes this one asks for no reset, so the states set for the shadow
    // map stay in force after the draw.
    DrawEffectPass(c_szQvEffectShadowTechnique, &QvMaterialInst::SetShadowEffectParameters, false);
}

// Shares its flag with RenderShadowMap, so clearing that flag takes the Inst out of both passes.
void QvMeshInst::RenderUnlit() const {
    if (!Drawable() || !Flag(QvRenderFlag_ShadowMapUnlit) || !QvConfig.ProgrammablePipeline) return;
    QvGraph9.SetWorldTransform(m_WorldMatrix);
    DrawEffectPass(c_szQvEffectUnlitTechnique, &QvMaterialInst::SetEffectParameters, true);
}

// Has no flag of its own: a drawable Inst takes part whenever the programmable pipeline is on.
void QvMeshInst::RenderBlack() const {
    if (!Drawable() || !QvConfig.ProgrammablePipeline) return;
    QvGraph9.SetWorldTransform(m_WorldMatrix);
    DrawEffectPass(c_szQvEffectBlackTechnique, &QvMaterialInst::SetEffectParameters, true);
}

// Overwrites the Visible flag that Drawable tests, so a value set by hand lasts until the next
// cull, and an Inst without a Type becomes hidden. The solids walk runs this before choosing
// levels and drawing, which both depend on the result.
void QvMeshInst::Cull() {
    m_aRenderFlags[QvRenderFlag_Visible] = m_pType && QvScene.IsSphereInView(m_WorldMatrix, m_pType->m_fRadius);
}

void QvMeshInst::UpdateLevelOfDetail() {
    if (!Flag(QvRenderFlag_Visible)) return;
    // The swap keeps the Inst's own material, so moving between levels does not undo changes made
    // to it. An index of -1 (no levels or no camera) leaves the Type alone.
    const int32_t i = QvSelectMeshLevel(m_afLevelDistances, m_iNumLevels, m_WorldMatrix);
    // A level without a Type keeps the one drawn now.
    if (i >= 0 && m_apLevelTypes[i]) SetMeshType(m_apLevelTypes[i], true);
}

// ---------------------------------------------------------------------------
// Scene walkers.

#define QV_MESH_DEFINE_WALKER(walker, pass) \
    void QvMeshSystem::walker() { ForEachSceneMesh([](QvMeshInst& m) { m.pass(); }); }
// One walker is generated per row of the pass table. A new row is declared in both structs and
// gets its walker here, but the pass itself still has to be written.
QV_MESH_INST_PASSES(QV_MESH_DEFINE_WALKER)
#undef QV_MESH_DEFINE_WALKER
void QvMeshSystem::CullSceneInsts() { ForEachSceneMesh([](QvMeshInst& m) { m.Cull(); }); }
// SetMeshType changes an Inst's Type during this walk, so it belongs after the cull and before the
// draw.
void QvMeshSystem::SelectSceneInstLODs() { ForEachSceneMesh([](QvMeshInst& m) { m.UpdateLevelOfDetail(); }); }

void QvMeshSystem::RegisterSceneWalkers() { QvSetSolidKindWalkers<QvMeshSystem>(QvSceneKind_Mesh); }

// ---------------------------------------------------------------------------
// References from other files.

bool QvAssetDataSystem::ReadMeshType(QvMeshType*& slot) {
    // The shared reader handles the reference, and the lambda tells it how a name becomes a mesh
    // Type: through QvMesh.LoadType.
    return ReadTypeReference("ReadMeshType", slot,
                             [](QvMeshType*& out, const char* name) { return QvMesh.LoadType(out, name); });
}

bool QvAssetDataSystem::WriteMeshType(const QvMeshType* type) { return WriteTypeReference("WriteMeshType", type); }
