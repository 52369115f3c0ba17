/*
 * Loads, saves and draws batches of line segments, held as an array of records with a vertex
 * buffer beside it. Load reads the head and the segments, fills the buffer and then works out the
 * radius; Save writes each segment's fields in the order Load reads them. Render draws from the
 * buffer and not from the array, so a changed segment shows only after UpdateVertBuf.
 */
#include "QvSystem/QvLine/QvLine.h"

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvParticle/QvBatchKindImpl.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

QvLineSystem QvLine;
QV_REGISTER_LEAK_DUMP(QvLine, QvLeakOrder_Scene + 16);

bool QvLineType::CreateBuffers() {
    // With no capacity there is nothing to hold, so this succeeds without making a buffer.
    if (m_iCapacity <= 0) return true;
    return CreateVertBuf(m_pVertBuf, "", 2, c_uQvStride_PosColTex1, c_uQvFVF_PosColTex1, 0) && UpdateVertBuf();
}

void QvLineType::Render(const QvMat4& matrix) {
    const int32_t n = Active();
    // Returning before QvBatchBeginFog keeps it paired with QvBatchEndDraw, which every path below
    // reaches.
    if (n < 1) return;
    QvGraph9.SetWorldTransform(matrix);
    QvBatchBeginFog(m_uDestBlend);
    Platform::Graphics::Texture* texture = m_pTexture ? m_pTexture->m_pTex : nullptr;
    if (QvConfig.ProgrammablePipeline) {
        QvGraph9.SetDestBlend(m_uDestBlend);
        // Without a usable effect nothing is drawn on this path, as there is no fall back to the
        // fixed pipeline.
        if (QvRender.HasEffect(m_pEffect)) {
            QvBatchSetEffectMatrices(m_pEffect);
            m_pEffect->SetTexture(0, texture);
            if (QvRender.Effect9_SetInputBuffers_PosColTex1(m_pVertBuf, nullptr))
                QvRender.Effect9_RenderLineList(m_pEffect, c_szQvEffectTechnique, m_szName, (uint32_t)n);
        }
    } else {
        QvGraph9.SetTexture(0, texture);
        QvGraph9.SetDestBlend(m_uDestBlend);
        if (QvRender.FixedFunction_SetInputBuffers_PosColTex1(m_pVertBuf, nullptr)) QvGraph9.DrawLineList((uint32_t)n);
    }
    QvBatchEndDraw();
}

namespace {

// The file holds position, texture coordinates, colour, while QvLineEnd keeps the colour before
// the texture coordinates; WriteEnd has to follow the file's order too.
bool ReadEnd(QvLineEnd& e) {
    QvAssetDataSystem& a = QvAssetData;
    return a.ReadVec3(e.m_vPos) && a.ReadVec2(e.m_vTex) && a.ReadCol(e.m_uColour);
}

bool WriteEnd(const QvLineEnd& e) {
    QvAssetDataSystem& a = QvAssetData;
    return a.WriteVec3(e.m_vPos, 12, 4) && a.WriteSpace() && a.WriteVec2(e.m_vTex, 8, 4) && a.WriteSpace() &&
           a.WriteCol(e.m_uColour, 8);
}

} // namespace

bool QvLineType::Load() {
    return QvLine.LoadTypeFile(*this, [this] {
        const bool ok = ReadHead() && ReadRecords(m_pLines, [](QvLineSegment& l) { return ReadEnd(l.m_A) && ReadEnd(l.m_B); });
        if (!ok || !UpdateVertBuf()) return false;
        CalcRadius();
        return true;
    });
}

bool QvLineType::Save() const {
    return QvLine.SaveTypeFile(*this, [this] {
        // A failed head does not stop the records from being written; its result is joined in
        // last, so the save still reports failure.
        const bool ok = WriteHead();
        return WriteRecords(m_pLines, [](const QvLineSegment& l) {
            return WriteEnd(l.m_A) && QvAssetData.WriteSpace() && WriteEnd(l.m_B) && QvAssetData.WriteNewLine();
        }) && ok;
    });
}

void QvLineSystem::RegisterWalkers() {
    Register(QvGraph9Reset_Line, QvSceneWalk_Lines, QvSceneWalk_ReflectionSolids, QvSceneWalk_RefractionSolids);
}

QvSceneKind QvLineSystem::SceneKind() { return QvSceneKind_Line; }

template struct QvBatchInstRecord<QvLineInst, QvLineType, QvLineSystem, QvLine>;
template struct QvBatchKindSystem<QvLineSystem, QvLine, QvLineType, QvLineInst>;
