// The skeleton viewer (library QvSkelViewer): a debugging aid that draws
// through the engine's line kind.
#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvSkel/QvSkel.h"

// A second call keeps the line Type it already has. A budget of 0 or less counts as success and
// leaves m_pViewerLines null, which RenderViewer takes as nothing to draw.
bool QvSkelSystem::InitSystem() {
    const int32_t bones = QvConfig.MaxViewerSkelBones;
    if (bones <= 0 || m_pViewerLines) return true;
    return QvLine.CreateType(m_pViewerLines, "QvSkelViewer Lines", 4 * bones);
}

void QvSkelSystem::ExitSystem() {
    if (m_pViewerLines) m_pViewerLines->Release();
    m_pViewerLines = nullptr;
}

void QvSkelType::RenderViewer(const QvMat4& matrix) const {
    QvLineType* lines = QvSkel.m_pViewerLines;
    if (!lines || !lines->m_pLines) return;
    int32_t used = 0;
    // Bone 0 can only be a root, so links start at bone 1. Four lines must fit as a group: with a
    // capacity of 8, two links are drawn and later bones are left out.
    for (int32_t i = 1; i < m_iNumBones && used + 4 <= lines->m_iCapacity; ++i) {
        const QvSkelBone& child = m_pBones[i];
        // A second root has no parent to draw from.
        if (child.m_iParent < 0 || child.m_iParent >= i) continue;
        QvVec3 p, c;
        QvVec3TransformPoint(p, {0.0f, 0.0f, 0.0f}, m_pBones[child.m_iParent].m_BindMatrix);
        QvVec3TransformPoint(c, {0.0f, 0.0f, 0.0f}, child.m_BindMatrix);
        // The tips lie 1% of the link's length from the child's origin, along the child's own x
        // and y axes: a link 200 long gets l = 2.
        const float l = QvVec3Length(c - p) * 0.01f;
        const QvVec3 tips[4] = {{l, 0.0f, 0.0f}, {-l, 0.0f, 0.0f}, {0.0f, l, 0.0f}, {0.0f, -l, 0.0f}};
        for (const QvVec3& tip : tips) {
            QvLineSegment& line = lines->m_pLines[used++];
            line.m_A.m_vPos = p;
            line.m_A.m_uColour = 0xFFFFFFFFu;
            QvVec3TransformPoint(line.m_B.m_vPos, tip, child.m_BindMatrix);
            line.m_B.m_uColour = 0xFFFF0000u;
        }
    }
    lines->m_iActive = used;
    lines->UpdateVertBuf();
    lines->Render(matrix);
}
