#include "Application/Debug/DebugDrawBackend.h"

#include "QvSystem/QvLine/QvLine.h"
#include "QvSystem/QvLine2D/QvLine2D.h"

namespace {

template <class TType>
void ReleaseLines(TType*& lines) {
    if (lines) lines->Release();
    lines = nullptr;
}

} // namespace

CRecordingDebugDrawBackend::~CRecordingDebugDrawBackend() { ReleaseAssets(); }

bool CRecordingDebugDrawBackend::CreateFont() {
    if (m_bFailFont) return false;
    m_bHasFont = true;
    return true;
}

bool CRecordingDebugDrawBackend::CreateLineTypes(int32_t max2DLines, int32_t max3DLines) {
    if (m_bFailLineTypes) return false;
    ReleaseLines(m_pLines2D);
    ReleaseLines(m_pLines3D);
    if (!QvLine2D.CreateType(m_pLines2D, "FsDebug", max2DLines) || !m_pLines2D->LoadEffectType("SM2_2D_VertCol") ||
        !QvLine.CreateType(m_pLines3D, "FsDebug", max3DLines) || !m_pLines3D->LoadEffectType("SM2_3D_VertCol")) {
        ReleaseLines(m_pLines2D);
        ReleaseLines(m_pLines3D);
        return false;
    }
    m_bHasLineTypes = true;
    return true;
}

void CRecordingDebugDrawBackend::ReleaseAssets() {
    ReleaseLines(m_pLines2D);
    ReleaseLines(m_pLines3D);
    m_bHasFont = false;
    m_bHasLineTypes = false;
}

void CRecordingDebugDrawBackend::UpdateLines(const SDebugLine2D* lines2D, int32_t count2D,
                                             const SDebugLine3D* lines3D, int32_t count3D) {
    ++m_iUpdates;
    if (m_pLines2D) {
        const int32_t n = QvBatch2DClamp(count2D, m_pLines2D->m_iCapacity);
        for (int32_t i = 0; i < n; ++i)
            m_pLines2D->m_pLines[i] = {{{lines2D[i].m_vFrom.x, lines2D[i].m_vFrom.y, lines2D[i].m_uFromColour, 0, 0},
                                        {lines2D[i].m_vTo.x, lines2D[i].m_vTo.y, lines2D[i].m_uToColour, 0, 0}}};
        m_pLines2D->m_iCount = n;
        m_pLines2D->UpdateVertBuf();
    }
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
    if (m_pLines2D) m_pLines2D->Render(c_QvBatch2DIdentity);
    if (m_pLines3D) m_pLines3D->Render(c_QvBatchIdentity);
}

void CRecordingDebugDrawBackend::DrawText(float x, float y, float size, uint32_t colour, const std::string& text,
                                          bool centred) {
    m_Texts.push_back({x, y, size, colour, text, centred});
}

void CRecordingDebugDrawBackend::Clear() {
    m_iUpdates = 0;
    m_iRenders = 0;
    m_Texts.clear();
}
