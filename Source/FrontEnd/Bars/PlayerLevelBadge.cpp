/*
 * Draws a player's level as a 20 by 20 picture, using one sprite for all six textures. Create
 * loads the textures and the sprite, and Draw then swaps the texture and rewrites the quad for
 * each call, so nothing about a badge is kept between calls except the last texture.
 */
#include "FrontEnd/Bars/PlayerLevelBadge.h"

#include <cstdio>

#include "FrontEnd/UICommon/UICommon.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CPlayerLevelBadge PlayerLevelBadge;

const char* const CPlayerLevelBadge::c_aszLevelNames[c_iNumLevels] = {
    "Beginner", "Amateur", "SemiPro", "Professional", "International", "FootballLegend"};

bool CPlayerLevelBadge::Create() {
    char name[64];
    for (int32_t i = 0; i < c_iNumLevels; ++i) {
        // Level 2 loads "UI/PlayerLevel/SemiProLevel", so the order of the names is the level
        // number.
        std::snprintf(name, sizeof name, "UI/PlayerLevel/%sLevel", c_aszLevelNames[i]);
        if (!QvTexture.LoadType(m_apLevels[i], name, true)) return false;
    }
    if (!QvSprite.CreateType(m_pSprite, "PlayerLevel Level", 1)) return false;
    QvGUISetQuad(m_pSprite->m_pQuads[0], 0, 0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFF);
    return m_pSprite->LoadEffectType("SM2_2D_VertCol_BaseTex");
}

void CPlayerLevelBadge::Destroy() {
    if (m_pSprite) {
        // The sprite lets go of its texture before the textures themselves are released below.
        m_pSprite->SetTextureType(nullptr);
        m_pSprite->Release();
    }
    m_pSprite = nullptr;
    for (QvTextureType*& t : m_apLevels) {
        if (t) t->Release();
        t = nullptr;
    }
}

void CPlayerLevelBadge::Draw(float x, float y, int32_t alpha, int32_t level) {
    if (!m_pSprite || level < 0) return;
    if (level < c_iNumLevels) m_pSprite->SetTextureType(m_apLevels[level]);
    QvGUISetQuad(m_pSprite->m_pQuads[0], x, y, x + 20, y + 20, 0, 0, 1, 1, ColourAtAlpha(0xFFFFFFu, alpha));
    QvGUIDrawSprite(m_pSprite, 1);
}
