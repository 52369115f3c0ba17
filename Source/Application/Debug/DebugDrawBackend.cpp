#include "Application/Debug/DebugDrawBackend.h"

bool CRecordingDebugDrawBackend::CreateFont() {
    if (m_bFailFont) return false;
    m_bHasFont = true;
    return true;
}

bool CRecordingDebugDrawBackend::CreateLineTypes(int32_t max2DLines, int32_t max3DLines) {
    if (m_bFailLineTypes) return false;
    m_bHasLineTypes = true;
    m_iMax2DLines = max2DLines;
    m_iMax3DLines = max3DLines;
    return true;
}

void CRecordingDebugDrawBackend::ReleaseAssets() {
    m_bHasFont = false;
    m_bHasLineTypes = false;
}

void CRecordingDebugDrawBackend::UpdateLines(const SDebugLine2D* lines2D, int32_t count2D,
                                             const SDebugLine3D* lines3D, int32_t count3D) {
    m_Lines2D.assign(lines2D, lines2D + (count2D > 0 ? count2D : 0));
    m_Lines3D.assign(lines3D, lines3D + (count3D > 0 ? count3D : 0));
    ++m_iUpdates;
}

void CRecordingDebugDrawBackend::RenderLines() { ++m_iRenders; }

void CRecordingDebugDrawBackend::DrawText(float x, float y, float size, uint32_t colour, const std::string& text,
                                          bool centred) {
    m_Texts.push_back({x, y, size, colour, text, centred});
}

void CRecordingDebugDrawBackend::Clear() {
    m_Lines2D.clear();
    m_Lines3D.clear();
    m_iUpdates = 0;
    m_iRenders = 0;
    m_Texts.clear();
}
