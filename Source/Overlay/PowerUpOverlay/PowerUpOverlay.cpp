/*
 * Shows the local player's held power-ups as icons with a draining bar each. Init fixes the icon
 * quads once; Update then switches icons on or off through m_iCount and rebuilds the bars, and
 * Render draws what was uploaded. m_pTimeBars is created last, so a non-null value tells Update
 * and Render that the icons exist.
 */
#include "Overlay/PowerUpOverlay/PowerUpOverlay.h"

#include <cstdio>

#include "Control/HumanControl/HumanControl.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"

CPowerUpOverlay PowerUpOverlay;

namespace {

// The ranges are checked because the pair is used to look up power-ups and the player's animation
// state.
bool HasLocalPlayer() {
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    return t >= 0 && t < 2 && p >= 0 && p < 5;
}

} // namespace

bool CPowerUpOverlay::Init() {
    Release();
    for (int32_t kind = 0; kind < ePowerUpKind_NumberOf; ++kind) {
        QvSpriteType*& icon = m_apIcons[kind];
        if (!QvSprite.CreateType(icon, "PowerUpOverlay", 1)) return false;
        if (!icon->LoadEffectType("SM2_2D_VertCol_BaseTex")) return false;
        char texture[64];
        std::snprintf(texture, sizeof texture, "Game/Overlay/PowerUp/%s", GetPowerUpKindName(kind));
        if (!icon->LoadTextureType(texture)) return false;
        // Kind 0 starts at 32 and kind 3 at 32 + 3 * 80 = 272, so a kind keeps its place whichever
        // others are held.
        const float x = c_fLeft + c_fStep * (float)kind;
        QvGUISetQuad(icon->m_pQuads[0], x, c_fTop, x + c_fIconSize, c_fBottom, 0.0f, 0.0f, 1.0f, 1.0f, c_uIconColour);
        icon->m_iCount = 0;
        icon->UpdateVertBuf();
    }
    if (!QvSprite.CreateType(m_pTimeBars, "PowerUpOverlay TimeBar", ePowerUpKind_NumberOf)) return false;
    if (!m_pTimeBars->LoadEffectType("SM2_2D_VertCol")) return false;
    m_pTimeBars->m_iCount = 0;
    return true;
}

void CPowerUpOverlay::Release() {
    // The icons are listed one by one, so a further kind must be added here as well.
    for (QvSpriteType** sprite : {&m_apIcons[0], &m_apIcons[1], &m_apIcons[2], &m_apIcons[3], &m_pTimeBars}) {
        if (*sprite) (*sprite)->Release();
        *sprite = nullptr;
    }
}

void CPowerUpOverlay::Update() {
    if (!m_pTimeBars || !HasLocalPlayer()) return;
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    int32_t bars = 0;
    for (int32_t kind = 0; kind < ePowerUpKind_NumberOf; ++kind) {
        m_apIcons[kind]->m_iCount = 0;
        const int32_t index = PowerUps.FindInst(t, p, kind);
        if (index < 0) continue;
        m_apIcons[kind]->m_iCount = 1;
        const SPowerUpInst& inst = PowerUps.Inst(index);
        // The bar shrinks from its top: with half of c_iLife left it is 32 high and top is 704,
        // with the full life 672.
        float top = c_fBottom - (float)inst.iLifeTimer * c_fIconSize / (float)CPowerUps::c_iLife;
        uint32_t colour = c_uTimeColour;
        if (kind == ePowerUpKind_SpeedBoots && PlayerAnim.State(t, p) == CPlayerAnim::eState_SprintToTargetPos) {
            top = c_fBottom - (float)inst.iUseBudget * c_fIconSize / (float)CPowerUps::c_iSpeedBootsBudget;
            colour = c_uBurstColour;
        }
        const float x = c_fLeft + c_fIconSize + c_fStep * (float)kind;
        // Bars are packed while x follows the kind. Holding kinds 1 and 3 fills quads 0 and 1 at x
        // 176 and 336, each at its icon's right edge, and the count becomes 2.
        QvGUISetQuad(m_pTimeBars->m_pQuads[bars++], x, top, x + c_fBarWidth, c_fBottom, 0.0f, 0.0f, 0.0f, 0.0f, colour);
    }
    m_pTimeBars->m_iCount = bars;
    for (QvSpriteType* icon : m_apIcons) icon->UpdateVertBuf();
    m_pTimeBars->UpdateVertBuf();
}

void CPowerUpOverlay::Render() {
    if (!m_pTimeBars || !HasLocalPlayer()) return;
    for (QvSpriteType* icon : m_apIcons) icon->Render(c_QvBatch2DIdentity);
    m_pTimeBars->Render(c_QvBatch2DIdentity);
}
