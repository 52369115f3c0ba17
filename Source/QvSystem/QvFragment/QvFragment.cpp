/*
 * Draws sets of triangles, each with three corners and one normal, that Insts place in the scene.
 * A Type keeps the triangles in m_pFrags and copies them into a dynamic vertex buffer, so the
 * buffer can be dropped for a device reset and made again from the array. A change to m_pFrags or
 * m_iCount reaches the buffer only through UpdateVertBuf. The walkers set by RegisterWalkers take
 * the current scene's Insts through culling and drawing, and an Inst that is drawn hands its world
 * matrix to its Type's Render.
 */
#include "QvSystem/QvFragment/QvFragment.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaterial/QvMaterial.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

QvFragmentSystem QvFragment;
QV_REGISTER_LEAK_DUMP(QvFragment, QvLeakOrder_Scene + 17);

namespace {

// The buffer vertex: a corner with its fragment's normal.
struct BufferVertex {
    QvVec3 vPos;
    QvVec3 vNormal;
    uint32_t uColour;
    QvVec2 vTex;
};
// UpdateVertBuf copies this struct byte for byte, so a size other than the stride would shift the
// vertices after the first.
static_assert(sizeof(BufferVertex) == c_uQvStride_PosNormColTex1);

// A fragment in either file form is at least this many bytes: a count the
// rest of the file cannot back sizes no array.
constexpr int64_t c_iFragMinFileBytes = 42;

using LongName = char[c_iQvNameSize + 64];

bool InvalidateFragmentTypes() { return QvFragment.InvalidateTypes(); }
bool RestoreFragmentTypes() { return QvFragment.RestoreTypes(); }

uint32_t SceneFogColour() { return QvScene.m_pCurrentType ? QvScene.m_pCurrentType->m_uFogCol : 0u; }

template <class F>
void ForEachSceneInst(F&& visit) {
    if (const QvSceneType* scene = QvScene.m_pCurrentType)
        scene->List(QvSceneKind_Fragment).ForEach<QvFragmentInst>(visit);
}

} // namespace

// ---------------------------------------------------------------------------
// Types.

QvFragmentType::~QvFragmentType() {
    if (m_pMaterial) m_pMaterial->Release();
    if (m_pVertBuf) m_pVertBuf->Release();
    delete[] m_pFrags;
}

// Keeps a material that exists: Load reads its data first and then calls Allocate, which comes
// through here again and must not replace it.
bool QvFragmentType::CreateMaterial() {
    if (m_pMaterial) return true;
    LongName name;
    std::snprintf(name, sizeof name, "QvMaterial Inst (for QvFragment Type \"%s\")", m_szName);
    return QvMaterial.CreateInst(m_pMaterial, name);
}

// Overwrites m_pVertBuf without releasing it, so callers clear it first, as Allocate and Restore
// do. A capacity of 0 needs no buffer and succeeds; 10 fragments need 30 vertices.
bool QvFragmentType::CreateVertBuf() {
    if (m_iCapacity < 1) return true;
    LongName name;
    std::snprintf(name, sizeof name, "QvVertBuf Inst (for QvFragment Type \"%s\")", m_szName);
    if (!QvVertBuf.CreateInst(m_pVertBuf, 3u * (uint32_t)m_iCapacity, c_uQvStride_PosNormColTex1,
                              c_uQvFVF_PosNormColTex1, USAGE_DYNAMIC | USAGE_WRITEONLY, POOL_DEFAULT, name))
        return false;
    return UpdateVertBuf();
}

// Drops the old contents and starts with m_iCount at 0. The capacity is stored only once the array
// exists, so UsedFrags cannot lead a loop past its end.
bool QvFragmentType::Allocate(int32_t capacity) {
    if (m_pVertBuf) m_pVertBuf->Release();
    m_pVertBuf = nullptr;
    delete[] m_pFrags;
    m_pFrags = nullptr;
    m_iCapacity = m_iCount = 0;
    if (!CreateMaterial()) return false;
    if (capacity > 0) {
        m_pFrags = new (std::nothrow) QvFragmentFrag[(size_t)capacity]();
        if (!m_pFrags) return false;
        m_iCapacity = capacity;
    }
    return CreateVertBuf();
}

// Holds m_iCount to the array's bounds: with capacity 8, a count of 12 gives 8 and -1 gives 0.
int32_t QvFragmentType::UsedFrags() const { return m_iCount < 0 ? 0 : m_iCount > m_iCapacity ? m_iCapacity : m_iCount; }

bool QvFragmentType::UpdateVertBuf() {
    const int32_t n = UsedFrags();
    if (n < 1) return true;
    void* data = nullptr;
    // Discarding gives up the buffer's old contents, so all used fragments are written again, not
    // just changed ones.
    if (!m_pVertBuf || !m_pVertBuf->Lock(data, LOCK_DISCARD)) return false;
    auto* out = static_cast<uint8_t*>(data);
    for (int32_t f = 0; f < n; ++f)
        for (const QvFragmentCorner& c : m_pFrags[f].m_aCorners) {
            const BufferVertex v = {c.m_vPos, m_pFrags[f].m_vNormal, c.m_uColour, c.m_vTex};
            std::memcpy(out, &v, sizeof v);
            out += sizeof v;
        }
    return m_pVertBuf->Unlock();
}

// Measures from the model's origin, not from the middle of the corners, to suit the sphere Cull
// tests with the world matrix. Squares are compared so that one root is enough: a farthest corner
// at (3, 4, 0) gives 25, then 5.
void QvFragmentType::CalcRadius() {
    float largest = 0.0f;
    for (int32_t f = 0; f < UsedFrags(); ++f)
        for (const QvFragmentCorner& c : m_pFrags[f].m_aCorners) {
            const float d = QvVec3LengthSq(c.m_vPos);
            if (d > largest) largest = d;
        }
    m_fRadius = QvSqrt(largest);
}

void QvFragmentType::CalcBoundingBox() {
    // The box starts inside out so that the first corner sets both ends; without fragments it
    // stays that way, min above max.
    m_vBoxMin = {1e38f, 1e38f, 1e38f};
    m_vBoxMax = {-1e38f, -1e38f, -1e38f};
    for (int32_t f = 0; f < UsedFrags(); ++f)
        for (const QvFragmentCorner& c : m_pFrags[f].m_aCorners) {
            QvVec3MinimizeInPlace(m_vBoxMin, c.m_vPos);
            QvVec3MaximizeInPlace(m_vBoxMax, c.m_vPos);
        }
}

void QvFragmentType::Render(const QvMat4& matrix) const {
    const uint32_t count = (uint32_t)UsedFrags();
    if (count < 1 || !m_pVertBuf || !m_pMaterial) return;
    QvGraph9.SetWorldTransform(matrix);
    if (QvConfig.ProgrammablePipeline) {
        if (!QvRender.HasEffect(m_pMaterial->m_pEffect)) return;
        m_pMaterial->SetEffectParameters();
        if (QvRender.Effect9_SetInputBuffers_PosNormColTex1(m_pVertBuf, nullptr))
            QvRender.Effect9_RenderTriangleList(m_pMaterial->m_pEffect, c_szQvEffectTechnique, m_szName, count);
        QvMaterial.ResetEffectStates();
        return;
    }
    // An additive fragment fades into black fog, not the scene's colour.
    QvGraph9.SetFogColor(m_iDestBlend == c_iQvBlendOne ? 0u : SceneFogColour());
    const QvTextureType* texture = m_pMaterial->m_pTextures[0];
    QvGraph9.SetTexture(0, texture ? texture->m_pTex : nullptr);
    QvGraph9.SetMaterial(m_pMaterial->m_Material);
    QvGraph9.SetLighting(true);
    QvGraph9.SetDestBlend((uint32_t)m_iDestBlend);
    if (QvRender.FixedFunction_SetInputBuffers_PosNormColTex1(m_pVertBuf, nullptr)) QvGraph9.DrawTriangleList(count);
    // Fixed values go back, not those found on entry: the scene's fog, lighting off and inverse
    // source alpha.
    QvGraph9.SetFogColor(SceneFogColour());
    QvGraph9.SetLighting(false);
    QvGraph9.SetDestBlend((uint32_t)c_iQvBlendInvSrcAlpha);
}

// Direct3D 9 cannot reset a device while default-pool buffers exist, so this one is let go first.
// m_pFrags stays, for Restore to fill the new buffer from.
bool QvFragmentType::Invalidate() {
    if (m_pVertBuf) m_pVertBuf->Release();
    m_pVertBuf = nullptr;
    return true;
}

bool QvFragmentType::Restore() {
    Invalidate();
    return CreateVertBuf();
}

bool QvFragmentType::Load() {
    return QvFragment.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        if (!CreateMaterial() || !m_pMaterial->LoadData()) return false;
        int32_t blend = 0, count = 0;
        bool ok = a.ReadAlphaBlendModeLabel(blend);
        // The read stands before ok so that it runs even after an earlier failure, which still
        // makes the final result false.
        ok = a.ReadInt(count) && ok;
        // The count is checked against the bytes left before anything is allocated: with 420
        // bytes, 420 / 42 = 10 fragments are possible and a count of 11 is refused.
        const int64_t left = (int64_t)a.ReadFileSize() - (int64_t)a.TellRead();
        if (count < 0 || count > left / c_iFragMinFileBytes) {
            QvDebug.Message("[QvFragment] (Type Load) Type \"%s\" fragment count %d is out of range!", m_szName, count);
            return false;
        }
        if (!Allocate(count)) return false;
        m_iDestBlend = blend;
        for (int32_t f = 0; f < count; ++f) {
            QvFragmentFrag& frag = m_pFrags[f];
            for (QvFragmentCorner& c : frag.m_aCorners) {
                ok = a.ReadVec3(c.m_vPos) && ok;
                ok = a.ReadCol(c.m_uColour) && ok;
                ok = a.ReadVec2(c.m_vTex) && ok;
            }
            ok = a.ReadVec3(frag.m_vNormal) && ok;
        }
        // Allocate left the count at 0, so it has to be set before the three calls below, which
        // would otherwise see no fragments.
        m_iCount = count;
        CalcRadius();
        CalcBoundingBox();
        return UpdateVertBuf() && ok;
    });
}

bool QvFragmentType::Save() const {
    return QvFragment.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        // Without a material a default one is written, so that the file keeps the layout Load
        // reads.
        const QvMaterialInst neutral;
        bool ok = (m_pMaterial ? m_pMaterial : &neutral)->SaveData();
        ok = a.WriteNewLine() && a.WriteAlphaBlendModeLabel(m_iDestBlend) && a.WriteDoubleNewLine() && ok;
        const int32_t count = UsedFrags();
        ok = a.WriteInt(count, 1) && a.WriteDoubleNewLine() && ok;
        for (int32_t f = 0; f < count; ++f) {
            const QvFragmentFrag& frag = m_pFrags[f];
            for (const QvFragmentCorner& c : frag.m_aCorners)
                ok = a.WriteVec3(c.m_vPos, 12, 4) && a.WriteSpace() && a.WriteCol(c.m_uColour, 8) && a.WriteSpace() &&
                     a.WriteVec2(c.m_vTex, 12, 4) && a.WriteNewLine() && ok;
            ok = a.WriteVec3(frag.m_vNormal, 8, 4) && a.WriteDoubleNewLine() && ok;
        }
        return ok;
    });
}

// ---------------------------------------------------------------------------
// Insts.

bool QvFragmentInst::Init() {
    QvFragmentSystem::RegisterWalkers();
    return true;
}

bool QvFragmentInst::Load() {
    return QvFragment.LoadInstFile(*this, [this] { return QvAssetData.ReadMat4(m_WorldMatrix); });
}

bool QvFragmentInst::Save() const {
    return QvFragment.SaveInstFile(*this, [this] {
        return QvAssetData.WriteMat4(m_WorldMatrix, 7, 4, 12, 4) && QvAssetData.WriteNewLine();
    });
}

void QvFragmentInst::Cull() {
    // The Type is tested before its radius is read, so an Inst without one is not visible. The
    // reflection, refraction and shadow draws test other flags, which are not written here.
    m_abRenderFlags[QvRenderFlag_Visible] =
        m_bShown && m_pType && QvScene.IsSphereInView(m_WorldMatrix, m_pType->m_fRadius);
}

void QvFragmentInst::Render() const {
    if (Drawn(QvRenderFlag_Visible)) m_pType->Render(m_WorldMatrix);
}

void QvFragmentInst::RenderReflection() const {
    if (Drawn(QvRenderFlag_Reflection)) m_pType->Render(m_WorldMatrix);
}

void QvFragmentInst::RenderRefraction() const {
    if (Drawn(QvRenderFlag_Refraction)) m_pType->Render(m_WorldMatrix);
}

void QvFragmentInst::RenderStencilShadow() const {
    // The material is tested here because SetBasicStates is called through it before Render makes
    // its own test.
    if (!Drawn(QvRenderFlag_Shadow) || !m_pType->m_pMaterial) return;
    m_pType->m_pMaterial->SetBasicStates();
    m_pType->Render(m_WorldMatrix);
}

// ---------------------------------------------------------------------------
// The system.

bool QvFragmentSystem::CreateType(QvFragmentType*& out, const char* name, int32_t capacity) {
    RegisterWalkers();
    if (!QvKindSystem::CreateType(out, name, 0)) return false;
    // A capacity of 0, as LoadType passes, gives a material and no buffer; Load then allocates
    // again with the count from the file.
    return out->Allocate(capacity);
}

bool QvFragmentSystem::LoadType(QvFragmentType*& out, const char* name) {
    // A Type of this name is shared: it gains a reference, the file is not read again, and the
    // result tells whether it has been loaded.
    if (QvFragmentType* found = FindType(name)) {
        ++found->m_iRefs;
        out = found;
        return found->m_bLoaded;
    }
    if (!CreateType(out, name, 0)) return false;
    return out->Load();
}

// Type creation and Inst Init both call this; a repeated call fills the same slots with the same
// functions.
void QvFragmentSystem::RegisterWalkers() {
    QvGraph9.SetResetWalkers(QvGraph9Reset_Fragment, &InvalidateFragmentTypes, &RestoreFragmentTypes);
    // Culling comes right before drawing in the same walk, so the visible flags match the current
    // view. The walks below only draw.
    QvScene.SetWalker(QvSceneWalk_Translucents, QvSceneKind_Fragment, [] {
        CullSceneInsts();
        RenderSceneInsts();
    });
    QvScene.SetWalker(QvSceneWalk_ReflectionTranslucents, QvSceneKind_Fragment, &RenderSceneInstsReflection);
    QvScene.SetWalker(QvSceneWalk_RefractionTranslucents, QvSceneKind_Fragment, &RenderSceneInstsRefraction);
    QvScene.SetWalker(QvSceneWalk_StencilShadow, QvSceneKind_Fragment, &RenderSceneInstsStencilShadow);
}

// Without a current scene ForEachSceneInst visits nothing, so this and the walks below do nothing.
void QvFragmentSystem::CullSceneInsts() { ForEachSceneInst([](QvFragmentInst& i) { i.Cull(); }); }
void QvFragmentSystem::RenderSceneInsts() { ForEachSceneInst([](QvFragmentInst& i) { i.Render(); }); }
void QvFragmentSystem::RenderSceneInstsReflection() {
    ForEachSceneInst([](QvFragmentInst& i) { i.RenderReflection(); });
}
void QvFragmentSystem::RenderSceneInstsRefraction() {
    ForEachSceneInst([](QvFragmentInst& i) { i.RenderRefraction(); });
}
void QvFragmentSystem::RenderSceneInstsStencilShadow() {
    ForEachSceneInst([](QvFragmentInst& i) { i.RenderStencilShadow(); });
}
