/*
 * Loads the six trophy meshes and draws the one chosen by the caller's index, angle and eye,
 * inside a preview view of its own.
 */
#include "FrontEnd/PlayerAvatar/UITrophy.h"

#include "QvSystem/QvMesh/QvMesh.h"

CUITrophy UITrophy;

const char* const CUITrophy::c_aszMeshes[c_iNumTrophies] = {
    "Trophy/SilverSmallBallTrophy", "Trophy/SilverTrophyCup", "Trophy/SilverTallBallTrophy",
    "Trophy/GoldSmallBallTrophy",   "Trophy/GoldTrophyCup",   "Trophy/GoldTallBallTrophy",
};

// The size picks 0 to 2 and period 2 adds 3: 16 teams give 1 for period 1 and 4 for period 2.
// Other periods give 5 whatever the size.
int32_t CUITrophy::GetTrophyIndex(uint32_t periodType, uint32_t teamsEntered) {
    const int32_t size = teamsEntered <= 8 ? 0 : teamsEntered <= 32 ? 1 : 2;
    if (periodType == 1) return size;
    if (periodType == 2) return 3 + size;
    return 5;
}

bool CUITrophy::Create() {
    if (!m_View.Create("UITrophy")) return false;
    for (int32_t i = 0; i < c_iNumTrophies; ++i)
        if (!QvMesh.LoadType(m_apMeshes[i], c_aszMeshes[i])) return false;
    return true;
}

void CUITrophy::Destroy() {
    m_View.Release();
    for (QvMeshType*& m : m_apMeshes) {
        if (m) m->Release();
        m = nullptr;
    }
}

void CUITrophy::Render(float x, float y, float width, float height) {
    if (x < 0.0f || y < 0.0f) return;
    // An index outside the table draws the last trophy instead of reading past the array.
    const int32_t index = m_iTrophyIndex >= 0 && m_iTrophyIndex < c_iNumTrophies ? m_iTrophyIndex : 5;
    QvMeshType* mesh = m_apMeshes[index];
    // The camera looks at half the eye's height, z 25 for the default eye at 50.
    if (!mesh || !m_View.Begin(x, y, width, height, m_vEye, {0.0f, 0.0f, m_vEye.z * 0.5f}, c_fFar)) return;
    QvMat4 world;
    QvMat4RotationZ(world, m_fAngle);
    mesh->Render(world);
    // The menus' background and whatever draws next keep their camera.
    m_View.End();
}
