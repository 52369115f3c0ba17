#pragma once
// One of six trophy models drawn into a rectangle of the screen, turned
// about its upright axis by the angle its caller keeps (the trophy room and
// the tournament details). The camera current before a draw is current
// again after it, so the menus' background never culls with the trophy's.
// Main thread only.
#include <cstdint>

#include "FrontEnd/PlayerAvatar/PreviewScene.h"
#include "QvSystem/QvMaths/QvMaths.h"

struct QvMeshType;

class CUITrophy {
public:
    static constexpr int32_t c_iNumTrophies = 6;
    static constexpr float c_fFar = 200.0f;
    static const char* const c_aszMeshes[c_iNumTrophies];

    bool Create();
    void Destroy();
    // Silver for a daily tournament (period 1), gold for any other; small up
    // to 8 teams, the cup for 9 to 32, tall for more. Uses no state.
    static int32_t GetTrophyIndex(uint32_t periodType, uint32_t teamsEntered);
    // Nothing when x or y is below 0.
    void Render(float x, float y, float width, float height);

    // Its camera, light and scene "UITrophy".
    SPreviewView m_View;
    QvMeshType* m_apMeshes[c_iNumTrophies] = {};
    int32_t m_iTrophyIndex = 0;
    QvVec3 m_vEye = {0.0f, -150.0f, 50.0f};
    float m_fAngle = 0.0f;
};

extern CUITrophy UITrophy;
