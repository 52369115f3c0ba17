/*
 * Fills, draws, loads and saves batches of screen-space line segments. The array holds virtual
 * coordinates, which UpdateVertBuf turns into screen vertices, so it has to run after the lines
 * change and before Render shows them. Load fills the array and the bounding radius but does not
 * itself call UpdateVertBuf.
 */
#include "QvSystem/QvLine2D/QvLine2D.h"

#include "QvSystem/QvTexture/QvTexture.h"

QvLine2DSystem QvLine2D;
QV_REGISTER_LEAK_DUMP(QvLine2D, QvLeakOrder_2D + 1);

bool QvLine2DType::UpdateVertBuf() {
    return QvBatch2DUpload<QvScreenVertex2D>(m_pVertBuf, 2 * Used(), [this](int32_t i) {
        return QvVirtualToScreenVertex2D(m_pLines[i / 2].m_aEnds[i % 2]);
    });
}

void QvLine2DType::Render(const QvMat4& matrix) {
    const uint32_t n = (uint32_t)Used();
    // Three used lines give 6 vertices and 3 primitives.
    Draw(matrix, QvBatch2DDraw{QvBatch2DDraw::Lines, 2u * n, n}, m_szName);
}

bool QvLine2DType::Load() {
    return QvLine2D.LoadTypeFile(*this, [this] {
        const QvBatch2DFile file(QvLine2D.c_szKind, "Type Load", "Type", m_szName);
        if (!ReadHead() || !LoadRecords(file, m_pLines, "line count", [](QvLine2DLine& l) {
                return QvBatch2DReadPosTexCol(l.m_aEnds[0]) && QvBatch2DReadPosTexCol(l.m_aEnds[1]);
            }))
            return false;
        CalcBoundingRadius();
        return true;
    });
}

bool QvLine2DType::Save() const {
    return QvLine2D.SaveTypeFile(*this, [this] {
        const bool ok = WriteHead() && QvAssetData.WriteDoubleNewLine();
        return SaveRecords(m_pLines, [](const QvLine2DLine& l) {
                   return QvBatch2DWritePosTexCol(l.m_aEnds[0]) && QvAssetData.WriteSpace() &&
                          QvBatch2DWritePosTexCol(l.m_aEnds[1]);
               }) &&
               ok;
    });
}
