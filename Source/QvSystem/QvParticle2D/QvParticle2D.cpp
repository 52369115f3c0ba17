/*
 * Turns an array of virtual-screen points into a vertex buffer, draws it as a point list, and
 * reads and writes the type file. Render draws what the last UpdateVertBuf uploaded, so a change
 * to the particles shows only after another upload. Load and Save keep one field order: head,
 * point size, particle records.
 */
#include "QvSystem/QvParticle2D/QvParticle2D.h"

#include "QvSystem/QvTexture/QvTexture.h"

QvParticle2DSystem QvParticle2D;
QV_REGISTER_LEAK_DUMP(QvParticle2D, QvLeakOrder_2D + 2);

bool QvParticle2DType::UpdateVertBuf() {
    return QvBatch2DUpload<QvScreenPoint2D>(m_pVertBuf, Used(), [this](int32_t i) {
        const QvParticle2DPoint& p = m_pParticles[i];
        return QvVirtualToScreenPoint2D(p.x, p.y, p.colour);
    });
}

void QvParticle2DType::Render(const QvMat4& matrix) {
    const uint32_t n = (uint32_t)Used();
    // One particle is one vertex and one point primitive, so the same n serves for both counts.
    QvBatch2DDraw d{QvBatch2DDraw::Points, n, n};
    // A point size of 4 at a vertical scale of 1.5 is drawn at 6.
    d.fPointSize = m_fPointSize * QvConfig.VirtualScreenScaleY;
    Draw(matrix, d, m_szName);
}

bool QvParticle2DType::Load() {
    return QvParticle2D.LoadTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        const QvBatch2DFile file(QvParticle2D.c_szKind, "Type Load", "Type", m_szName);
        return ReadHead() && a.ReadFloat(m_fPointSize) &&
               LoadRecords(file, m_pParticles, "particle count", [&](QvParticle2DPoint& p) {
                   QvVec2 position;
                   const bool ok = a.ReadVec2(position) && a.ReadCol(p.colour);
                   p.x = position.x, p.y = position.y;
                   return ok;
               });
    });
}

bool QvParticle2DType::Save() const {
    return QvParticle2D.SaveTypeFile(*this, [this] {
        QvAssetDataSystem& a = QvAssetData;
        bool ok = WriteHead() && a.WriteNewLine();
        // ok stands last so that this line is still written after a failed head, while the failure
        // stays in the result.
        ok = a.WriteFloat(m_fPointSize, 12, 4) && a.WriteDoubleNewLine() && ok;
        return SaveRecords(m_pParticles, [&](const QvParticle2DPoint& p) {
                   return a.WriteVec2(p.x, p.y, 12, 4) && a.WriteSpace() && a.WriteCol(p.colour, 8);
               }) &&
               ok;
    });
}
