#include "Application/Debug/DebugDrawBackend.h"

#include "QvSystem/QvLine/QvLine.h"

namespace {

void ReleaseLines(QvLineType*& lines) {
    if (lines) lines->Release();
    lines = nullptr;
}

} // namespace

CRecordingDebugDrawBackend::~CRecordingDebugDrawBackend() { ReleaseLines(m_pLines3D); }

bool CRecordingDebugDrawBackend::CreateFont() {
    if (m_bFailFont) return false;
    m_bHasFont = true;
    return true;
}

bool CRecordingDebugDrawBackend::CreateLineTypes(int32_t max2DLines, int32_t max3DLines) {
    if (m_bFailLineTypes) return false;
    ReleaseLines(m_pLines3D);
    if (!QvLine.CreateType(m_pLines3D, "FsDebug", max3DLines) || !m_pLines3D->LoadEffectType("SM2_3D_VertCol")) {
        ReleaseLines(m_pLines3D);
        return false;
    }
    m_bHasLineTypes = true;
    m_iMax2DLines = max2DLines;
    return true;
}

void CRecordingDebugDrawBackend::ReleaseAssets() {
    ReleaseLines(m_pLines3D);
    m_bHasFont = false;
    m_bHasLineTypes = false;
}

void CRecordingDebugDrawBackend::UpdateLines(const SDebugLine2D* lines2D, int32_t count2D,
                                             const SDebugLine3D* lines3D, int32_t count3D) {
    m_Lines2D.assign(lines2D, lines2D + (count2D > 0 ? count2D : 0));
    ++m_iUpdates;
    if (!m_pLines3D) return;
    const int32_t n = QvBatchClamp(count3D, m_pLines3D->m_iCapacity);
    for (int32_t i = 0; i < n; ++i) {
        QvLineSegment& l = m_pLines3D->m_pLines[i];
        l.m_A.m_vPos = lines3D[i].m_vFrom;
        l.m_A.m_uColour = lines3D[i].m_uFromColour;
        l.m_B.m_vPos = lines3D[i].m_vTo;
        l.m_B.m_uColour = lines3D[i].m_uToColour;
    }
    m_pLines3D->m_iActive = n;
    m_pLines3D->UpdateVertBuf();
}

void CRecordingDebugDrawBackend::RenderLines() {
    ++m_iRenders;
    if (m_pLines3D) m_pLines3D->Render(c_QvBatchIdentity);
}

void CRecordingDebugDrawBackend::DrawText(float x, float y, float size, uint32_t colour, const std::string& text,
                                          bool centred) {
    m_Texts.push_back({x, y, size, colour, text, centred});
}

void CRecordingDebugDrawBackend::Clear() {
    m_Lines2D.clear();
    m_iUpdates = 0;
    m_iRenders = 0;
    m_Texts.clear();
}
