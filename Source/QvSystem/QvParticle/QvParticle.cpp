/*
 * Moves particles from the Type file into an array, from there into a vertex buffer, and draws
 * them as point sprites. Load fills array and buffer; afterwards users change the array and call
 * UpdateVertBuf before drawing. Render takes the fixed-function path and RenderEffect the Type's
 * effect, both sharing BeginDraw and EndPointDraw for device state.
 */
#include "QvSystem/QvParticle/QvParticle.h"

#include "QvSystem/QvEffect/QvEffect.h"
#include "QvSystem/QvGraph9/QvGraph9.h"
#include "QvSystem/QvParticle/QvBatchKindImpl.h"
#include "QvSystem/QvRender/QvRender.h"
#include "QvSystem/QvTexture/QvTexture.h"
#include "QvSystem/QvVertBuf/QvVertBuf.h"

using namespace Platform::Graphics;

QvParticleSystem QvParticle;
QV_REGISTER_LEAK_DUMP(QvParticle, QvLeakOrder_Scene + 18);

// A Type without capacity has no buffer and still succeeds. Right after Allocate the active count
// is 0, so the fill copies nothing; in Restore it brings the active particles back.
bool QvParticleType::CreateBuffers() {
    if (m_iCapacity <= 0) return true;
    return CreateVertBuf(m_pVertBuf, "", 1, c_uQvStride_PosCol, c_uQvFVF_PosCol, USAGE_POINTS) && UpdateVertBuf();
}

void QvParticleType::BeginDraw(const QvMat4& matrix) const {
    QvGraph9.SetWorldTransform(matrix);
    QvBatchBeginFog(m_uDestBlend);
    QvGraph9.SetTexture(0, m_pTexture ? m_pTexture->m_pTex : nullptr);
    QvGraph9.SetPointSpriteEnable(true);
    QvGraph9.SetPointSizeMin(m_fMinPointSize);
    QvGraph9.SetPointSizeMax(m_fMaxPointSize);
    QvGraph9.SetPointSize(m_fPointSize);
    // With Direct3D point scaling on, size is divided by the square root of A + B*d + C*d*d. The
    // default factors at distance 100 give 1 + 1 + 1 = 3, so about 0.58 of the size.
    QvGraph9.SetPointScaleA(m_fPointScaleA);
    QvGraph9.SetPointScaleB(m_fPointScaleB);
    QvGraph9.SetPointScaleC(m_fPointScaleC);
    QvGraph9.SetDestBlend(m_uDestBlend);
}

namespace {

void EndPointDraw() {
    QvBatchEndDraw();
    QvGraph9.SetPointSpriteEnable(false);
}

} // namespace

void QvParticleType::Render(const QvMat4& matrix) {
    // Raising m_iActive without UpdateVertBuf would draw vertices the last fill did not write.
    const int32_t n = Active();
    if (n < 1) return;
    BeginDraw(matrix);
    // A failed buffer set-up skips only the draw; EndPointDraw must still put the states back.
    if (QvRender.FixedFunction_SetInputBuffers_PosCol(m_pVertBuf, nullptr)) QvGraph9.DrawPointList((uint32_t)n);
    EndPointDraw();
}

void QvParticleType::RenderEffect(const QvMat4& matrix) {
    const int32_t n = Active();
    // Tested before BeginDraw, so an early return leaves the device states alone.
    if (n < 1 || !QvRender.HasEffect(m_pEffect)) return;
    BeginDraw(matrix);
    // Must follow BeginDraw, which sets the world transform read here.
    QvBatchSetEffectMatrices(m_pEffect);
    m_pEffect->SetTexture(0, m_pTexture ? m_pTexture->m_pTex : nullptr);
    if (QvRender.Effect9_SetInputBuffers_PosCol(m_pVertBuf, nullptr))
        QvRender.Effect9_RenderPointList(m_pEffect, c_szQvEffectTechnique, m_szName, (uint32_t)n);
    EndPointDraw();
}

bool QvParticleType::Load() {
    return QvParticle.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = ReadHead();
        for (float* f : {&m_fMinPointSize, &m_fMaxPointSize, &m_fPointSize, &m_fPointScaleA, &m_fPointScaleB,
                         &m_fPointScaleC})
            ok = a.ReadFloat(*f) && ok;
        // Skipped if any earlier read failed. ReadRecords makes the buffer while the active count
        // is still 0 and sets the count afterwards, so the buffer stays unfilled until the
        // UpdateVertBuf below.
        ok = ok && ReadRecords(m_pParticles, [&a](QvParticlePoint& p) {
            return a.ReadVec3(p.m_vPos) && a.ReadCol(p.m_uColour);
        });
        if (!ok || !UpdateVertBuf()) return false;
        // Cull needs this radius.
        CalcRadius();
        return true;
    });
}

// The order of fields must match Load. Only active particles are written: capacity 500 with 20
// active saves 20 records and loads back with capacity 20.
bool QvParticleType::Save() const {
    return QvParticle.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = WriteHead();
        bool first = true;
        for (float f : {m_fMinPointSize, m_fMaxPointSize, m_fPointSize, m_fPointScaleA, m_fPointScaleB, m_fPointScaleC}) {
            if (!first) ok = a.WriteSpace() && ok;
            ok = a.WriteFloat(f, 12, 4) && ok;
            first = false;
        }
        ok = a.WriteNewLine() && ok;
        return WriteRecords(m_pParticles, [&a](const QvParticlePoint& p) {
            return a.WriteVec3(p.m_vPos, 12, 4) && a.WriteSpace() && a.WriteCol(p.m_uColour, 8) && a.WriteNewLine();
        }) && ok;
    });
}

void QvParticleSystem::RegisterWalkers() {
    Register(QvGraph9Reset_Particle, QvSceneWalk_Translucents, QvSceneWalk_ReflectionTranslucents,
             QvSceneWalk_RefractionTranslucents);
}

QvSceneKind QvParticleSystem::SceneKind() { return QvSceneKind_Particle; }

// The member definitions are in QvBatchKindImpl.h, which only the kinds' sources include, so other
// sources link to the ones instantiated here.
template struct QvBatchInstRecord<QvParticleInst, QvParticleType, QvParticleSystem, QvParticle>;
template struct QvBatchKindSystem<QvParticleSystem, QvParticle, QvParticleType, QvParticleInst>;
