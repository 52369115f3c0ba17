/*
 * Draws a glare whose strength follows how much of its light source can be seen. The source mesh
 * is drawn inside an occlusion query twice, once before the scene's geometry and once against it,
 * and the two pixel counts are kept in the Inst. UpdateGlare turns their ratio into the board's
 * alpha and turns the board towards the screen centre; Render draws it. Cull comes first, because
 * both measurements and Render skip an Inst that is not visible.
 */
#include "QvSystem/QvLightGlare/QvLightGlare.h"

#include <cstdio>

#include "QvSystem/QvBillBoard/QvBillBoard.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvMesh/QvMesh.h"
#include "QvSystem/QvQuery/QvQuery.h"
#include "QvSystem/QvScene/QvScene.h"
#include "QvSystem/QvTexture/QvTexture.h"

using namespace Platform::Graphics;

QvLightGlareSystem QvLightGlare;
QV_REGISTER_LEAK_DUMP(QvLightGlare, QvLeakOrder_Scene + 32);

namespace {

using LongName = char[c_iQvNameSize + 64];

// Takes the pointer by reference and nulls it, so releasing twice does no harm.
template <class TRecord>
void ReleaseRecord(TRecord*& record) {
    if (record) record->Release();
    record = nullptr;
}

// The board's corners from its top left, clockwise, with the whole texture.
constexpr QvVec2 c_aCornerTex[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// Red, green, blue and alpha writes.
constexpr uint32_t c_uAllColourChannels = 0xF;

// The answer of the Inst's query; 0 when there is none to read.
uint32_t ReadCount(QvQueryType* query) {
    uint32_t pixels = 0;
    // A failed read counts as no pixels, which UpdateGlare turns into an invisible glare and not
    // one of stale strength.
    if (!query || !query->GetData(&pixels, sizeof pixels)) return 0;
    return pixels;
}

template <class F>
void ForEachSceneInst(F&& visit) {
    QvForEachSceneInst<QvLightGlareInst>(QvSceneKind_LightGlare, visit);
}

} // namespace

// ---------------------------------------------------------------------------
// Types.

QvLightGlareType::~QvLightGlareType() { ReleaseRecord(m_pMeshType); }

void QvLightGlareType::SetMeshType(QvMeshType* type) { QvSetTypeRef(m_pMeshType, type); }

bool QvLightGlareType::LoadMeshType(const char* name) {
    // Loaded into a local first, so the present mesh stays when nothing comes back. A Type that
    // comes back replaces it even if ok is false, and its reference passes to m_pMeshType.
    QvMeshType* loaded = nullptr;
    const bool ok = QvMesh.LoadType(loaded, name);
    if (loaded) {
        ReleaseRecord(m_pMeshType);
        m_pMeshType = loaded;
    }
    return ok;
}


bool QvLightGlareType::Load() {
    return QvLightGlare.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadMeshType(m_pMeshType);
        ok = a.ReadTextureType(m_pTexture) && ok;
        return a.ReadEffectType(m_pEffect) && ok;
    });
}

bool QvLightGlareType::Save() const {
    return QvLightGlare.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteMeshType(m_pMeshType) && a.WriteNewLine();
        ok = a.WriteTextureType(m_pTexture) && a.WriteNewLine() && ok;
        return a.WriteEffectType(m_pEffect) && a.WriteNewLine() && ok;
    });
}

// ---------------------------------------------------------------------------
// Insts.

QvLightGlareInst::~QvLightGlareInst() { ReleaseParts(); }

// Makes the query, the source mesh and the board in turn and stops at the first failure. Parts
// already made are kept until ReleaseParts, which is why the other methods test the pointers they
// use.
bool QvLightGlareInst::CreateParts() {
    LongName name;
    std::snprintf(name, sizeof name, "Occlusion QvQuery Type (for QvLightGlare Inst \"%s\")", m_szName);
    if (!QvQuery.CreateType(m_pQuery, name, QUERYTYPE_OCCLUSION)) return false;
    std::snprintf(name, sizeof name, "LightSource QvMesh Inst (for QvLightGlare Inst \"%s\")", m_szName);
    if (!QvMesh.CreateInst(m_pType ? m_pType->m_pMeshType : nullptr, m_pLightSource, name)) return false;
    std::snprintf(name, sizeof name, "LightGlare QvBillBoard Type (for QvLightGlare Inst \"%s\")", m_szName);
    if (!QvBillBoard.CreateType(m_pBoard, name, 1)) return false;
    // Fixed from here on; UpdateGlare changes only the corners' offsets and colours.
    for (int k = 0; k < 4; ++k) m_pBoard->m_pBoards[0].m_aCorners[k].m_vTex = c_aCornerTex[k];
    m_pBoard->m_uDestBlend = c_uQvBlendInvSrcAlpha;
    m_pBoard->m_iActive = 1;
    if (m_pType) {
        m_pBoard->SetTextureType(m_pType->m_pTexture);
        m_pBoard->SetEffectType(m_pType->m_pEffect);
    }
    return true;
}

void QvLightGlareInst::ReleaseParts() {
    ReleaseRecord(m_pQuery);
    ReleaseRecord(m_pBoard);
    ReleaseRecord(m_pLightSource);
}

bool QvLightGlareInst::SetLightGlareType(QvLightGlareType* type) {
    // The same Type again rebuilds nothing. For another, the parts go first and the Type is set
    // before CreateParts, which reads its mesh, texture and effect.
    if (type == m_pType) return true;
    ReleaseParts();
    SetType(type);
    return CreateParts();
}

bool QvLightGlareInst::Load() {
    return QvLightGlare.LoadInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.ReadVec3(m_vPosition);
        ok = a.ReadFloat(m_fSize) && ok;
        return a.ReadCol(m_uColour) && ok;
    });
}

bool QvLightGlareInst::Save() const {
    return QvLightGlare.SaveInstFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = a.WriteVec3(m_vPosition, 12, 4) && a.WriteNewLine();
        ok = a.WriteFloat(m_fSize, 12, 4) && a.WriteNewLine() && ok;
        return a.WriteCol(m_uColour, 8) && a.WriteNewLine() && ok;
    });
}

// Tests the source mesh where its own world matrix puts it, not m_vPosition, which places only the
// board. With no source, or a source without a mesh Type, the glare is not visible.
void QvLightGlareInst::Cull() {
    const QvMeshType* mesh = m_pLightSource ? m_pLightSource->m_pType : nullptr;
    m_bVisible = m_bShown && mesh && QvScene.IsSphereInView(m_pLightSource->m_WorldMatrix, mesh->m_fRadius);
}

// Counts the pixels the source covers while no geometry stands in front of it: the full amount
// that MeasureVisible's count is compared with.
void QvLightGlareInst::MeasureUnoccluded() {
    if (!m_bVisible || !m_pQuery || !m_pLightSource) return;
    QvGraph9.SetAlphaBlendEnable(true);
    // Zero times the source plus one times the target leaves the picture unchanged.
    QvGraph9.SetSrcBlend(BLEND_ZERO);
    QvGraph9.SetDestBlend(BLEND_ONE);
    // The source's material sets the blending of its own draw, and one that
    // does not blend would paint the source before the geometry: the colour
    // mask keeps it to the depth buffer whatever the material.
    QvGraph9.SetColorWriteEnable(0);
    // Only the draw between begin and end is counted, so nothing else may be drawn in between.
    m_pQuery->Issue(ISSUE_BEGIN);
    m_pLightSource->Render();
    m_pQuery->Issue(ISSUE_END);
    // Has to be restored here, or later draws would leave no colour at all.
    QvGraph9.SetColorWriteEnable(c_uAllColourChannels);
    QvGraph9.SetSrcBlend(BLEND_SRCALPHA);
    QvGraph9.SetDestBlend(BLEND_INVSRCALPHA);
    m_uUnoccludedCount = ReadCount(m_pQuery);
}

// The same draw as in the first measurement, now against the scene's depth, so hidden pixels drop
// out of the count. No colour mask is set this time.
void QvLightGlareInst::MeasureVisible() {
    if (!m_bVisible || !m_pQuery || !m_pLightSource) return;
    m_pQuery->Issue(ISSUE_BEGIN);
    m_pLightSource->Render();
    m_pQuery->Issue(ISSUE_END);
    m_uVisibleCount = ReadCount(m_pQuery);
}

void QvLightGlareInst::UpdateGlare() {
    if (!m_pBoard || !m_pBoard->m_pBoards) return;
    QvBoard& board = m_pBoard->m_pBoards[0];
    board.m_vCentre = m_vPosition;
    board.m_fAngle = 0.0f;

    QvVec3 screen;
    QvCamera.WorldToScreen(screen, m_vPosition);
    const float dx = (float)QvConfig.VirtualScreenWidth * 0.5f - screen.x;
    const float dy = (float)QvConfig.VirtualScreenHeight * 0.5f - screen.y;
    const float d = QvVec2Length(QvVec2{dx, dy});
    // At the centre the line has no direction: the board stays upright
    // instead of dividing by 0.
    float c = m_fSize, s = 0.0f;
    // (c, s) points from the light's screen position to the screen centre with length m_fSize. For
    // size 2 and a distance of (30, 40), k is 0.04, c is 1.2 and s is 1.6.
    if (d > 0.0f) {
        const float k = m_fSize / d;
        c = k * dx;
        s = k * dy;
    }
    // With s = 0 these are (-c, c), (c, c), (c, -c) and (-c, -c), the upright square. Otherwise
    // the square is turned so that the texture's u axis runs along the line to the centre; m_fSize
    // stays half its side.
    const QvVec3 offsets[4] = {{s - c, c + s, 0}, {c + s, c - s, 0}, {c - s, -s - c, 0}, {-c - s, s - c, 0}};

    // Remains 0 when the first measurement found no pixels, which also avoids dividing by 0. With
    // 400 pixels unoccluded, 100 visible and a maximum alpha of 200, it becomes 20000 / 400 = 50.
    // The product is taken in double so that large counts keep their precision.
    uint32_t alpha = 0;
    if (m_uUnoccludedCount > 0)
        alpha = (uint32_t)((double)m_uVisibleCount * (double)m_fMaxAlpha) / m_uUnoccludedCount;
    for (int k = 0; k < 4; ++k) {
        board.m_aCorners[k].m_vOffset = offsets[k];
        // The colour must come with an empty top byte, as the alpha is ORed into it.
        board.m_aCorners[k].m_uColour = (alpha << 24) | m_uColour;
    }
    // Called last, when the centre, offsets and colours it may need are all in place.
    m_pBoard->FaceCamera();
}

void QvLightGlareInst::Render() {
    if (m_bVisible && m_pBoard) m_pBoard->Render(c_QvBatchIdentity);
}

// ---------------------------------------------------------------------------
// The system.

void QvLightGlareSystem::RegisterWalkers() {
    // The walks depend on each other in this order: visibility, the query before the geometry, the
    // query after it, then drawing. None of them calls UpdateGlare, so new counts show only after
    // its owner has called it.
    QvScene.SetWalker(QvSceneWalk_GlareVisibility, QvSceneKind_LightGlare, &CullSceneInsts);
    QvScene.SetWalker(QvSceneWalk_GlareFirstQuery, QvSceneKind_LightGlare, &MeasureSceneInstsUnoccluded);
    QvScene.SetWalker(QvSceneWalk_GlareSecondQuery, QvSceneKind_LightGlare, &MeasureSceneInstsVisible);
    QvScene.SetWalker(QvSceneWalk_Glares, QvSceneKind_LightGlare, &RenderSceneInsts);
}

void QvLightGlareSystem::CullSceneInsts() { ForEachSceneInst([](QvLightGlareInst& i) { i.Cull(); }); }
void QvLightGlareSystem::MeasureSceneInstsUnoccluded() {
    ForEachSceneInst([](QvLightGlareInst& i) { i.MeasureUnoccluded(); });
}
void QvLightGlareSystem::MeasureSceneInstsVisible() {
    ForEachSceneInst([](QvLightGlareInst& i) { i.MeasureVisible(); });
}
void QvLightGlareSystem::RenderSceneInsts() { ForEachSceneInst([](QvLightGlareInst& i) { i.Render(); }); }
