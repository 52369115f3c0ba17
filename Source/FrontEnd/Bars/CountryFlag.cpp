/*
 * Draws a country's flag with a black border, given its code. Create loads every texture up front,
 * and Draw picks one and puts it on a single shared sprite, whose one quad is rewritten for each
 * flag. Draw does nothing while the sprite or border is missing.
 */
#include "FrontEnd/Bars/CountryFlag.h"

#include <cstdio>

#include "Application/Countries/CountryTable.h"
#include "FrontEnd/UICommon/UICommon.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvLine2D/QvLine2D.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CCountryFlag CountryFlag;

int32_t CCountryFlag::FlagIndex(const char* code) {
    // A null code is treated like an unknown one.
    const int index = code ? CCountryTable::GetBuiltInIndex(code) : -1;
    // Not found is -1: "above 219" alone would let it index before the table.
    return index >= 0 && index < c_iNumFlags ? index : c_iNumFlags;
}

bool CCountryFlag::Create() {
    char name[64];
    // Runs one past the table: slot 220 has no row and loads "Unknown", the slot FlagIndex gives
    // for a miss.
    for (int32_t i = 0; i <= c_iNumFlags; ++i) {
        const SCountryRow* row = i < c_iNumFlags ? CCountryTable::GetBuiltInRow(i) : nullptr;
        std::snprintf(name, sizeof name, "UI/CountryFlag/%s", row ? row->m_szCode : "Unknown");
        if (!QvTexture.LoadType(m_apFlags[i], name, true)) return false;
    }
    if (!QvSprite.CreateType(m_pSprite, "CountryFlag Flag", 1) || !m_pSprite->LoadEffectType("SM2_2D_VertCol_BaseTex"))
        return false;
    QvGUISetQuad(m_pSprite->m_pQuads[0], 0, 0, 0, 0, 0, 0, 1, 1, 0xFFFFFFFF);
    return QvLine2D.CreateType(m_pBorder, "CountryFlag FlagBorder", 4) && m_pBorder->LoadEffectType("SM2_2D_VertCol");
}

void CCountryFlag::Destroy() {
    // The sprite lets go of its texture before the textures are released, so it is not left with a
    // released one.
    if (m_pSprite) m_pSprite->SetTextureType(nullptr);
    for (QvTextureType*& t : m_apFlags) {
        if (t) t->Release();
        t = nullptr;
    }
    if (m_pSprite) m_pSprite->Release();
    m_pSprite = nullptr;
    if (m_pBorder) m_pBorder->Release();
    m_pBorder = nullptr;
}

void CCountryFlag::Draw(float x, float y, float width, float height, int32_t alpha, const char* code) {
    if (!m_pSprite || !m_pBorder) return;
    m_pSprite->SetTextureType(m_apFlags[FlagIndex(code)]);
    // The flag sits 2 units below y: a 24 x 16 flag at (10, 20) covers (10, 22) to (34, 38).
    const float x0 = x, y0 = y + 2, x1 = x + width, y1 = y + 2 + height;
    QvGUISetQuad(m_pSprite->m_pQuads[0], x0, y0, x1, y1, 0, 0, 1, 1, ColourAtAlpha(0xFFFFFFu, alpha));
    QvGUIDrawSprite(m_pSprite, 1);
    const uint32_t black = ColourAtAlpha(0x000000u, alpha);
    const float corners[5][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}, {x0, y0}};
    for (int32_t i = 0; i < 4; ++i)
        m_pBorder->m_pLines[i] = {
            {{corners[i][0], corners[i][1], black, 0, 0}, {corners[i + 1][0], corners[i + 1][1], black, 0, 0}}};
    // Four lines are all the border type was created to hold.
    m_pBorder->m_iCount = 4;
    m_pBorder->UpdateVertBuf();
    m_pBorder->Render(c_QvBatch2DIdentity);
}
