/*
 * Draws the local player's kick gauge from the state that KickBar and PlayerStats publish. Init
 * makes three one-quad sprites and loads all textures; Render then projects the player's position,
 * scales the world sizes by depth, and rewrites and draws the quads of bar, pointer and icon.
 * Release frees whatever was made, and Init calls it first, so initialising again starts from
 * nothing.
 */
#include "Overlay/KickBarGauge/KickBarGauge.h"

#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"
#include "QvSystem/QvTexture/QvTexture.h"

CKickBarGauge KickBarGauge;

namespace {

constexpr const char* c_szEffect = "SM2_2D_VertCol_BaseTex";
constexpr const char* c_aszBarTextures[CKickBarGauge::c_iNumBarTextures] = {
    "Game/Overlay/KickBar/KickBar",
    "Game/Overlay/KickBar/ShootBar",
    "Game/Overlay/KickBar/FluffBar",
};
// Indexed by the kind of kick. The order also decides the height: Render takes the kind modulo 3,
// so 0 to 2 and 3 to 5 each climb from the bottom third to the top one.
constexpr const char* c_aszIconTextures[CKickBarGauge::c_iNumIconTextures] = {
    "Game/Overlay/KickBar/LowKickIcon",       "Game/Overlay/KickBar/ChipToFeetIcon",
    "Game/Overlay/KickBar/ChipToHeadIcon",    "Game/Overlay/KickBar/HeaderToFeetIcon",
    "Game/Overlay/KickBar/HeaderToChestIcon", "Game/Overlay/KickBar/HeaderToHeadIcon",
};

// In world units at the player's depth: the gauge right of the player, its
// pointer wider than it, the icon beside both in thirds of the gauge.
constexpr float c_fGaugeOffset = 90.0f, c_fGaugeWidth = 16.0f, c_fGaugeHalfHeight = 64.0f;
// Measured from the gauge's left edge: the pointer runs from 24 before it to 40 after it, so it
// shares the centre of the 16 wide gauge, at 8.
constexpr float c_fPointerLeft = 24.0f, c_fPointerRight = 40.0f, c_fPointerHalfHeight = 16.0f;
constexpr float c_fPointerLift = 1.28f;
// Three icons of 42.6 make 127.8, nearly the gauge's full height of 128. The top of 21.3 is half
// an icon, which centres the middle icon on the player's screen point.
constexpr float c_fIconOffset = 110.0f, c_fIconSize = 42.6f, c_fIconTop = 21.3f;

// Leaves the quad without area and the texture to the caller. If the effect fails to load, the
// sprite stays in out for Release to free.
bool CreateSprite(QvSpriteType*& out, const char* name) {
    if (!QvSprite.CreateType(out, name, 1)) return false;
    QvGUISetQuad(out->m_pQuads[0], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, CKickBarGauge::c_uColour);
    return out->LoadEffectType(c_szEffect);
}

void DrawQuad(QvSpriteType* sprite, float x0, float y0, float x1, float y1) {
    QvGUISetQuad(sprite->m_pQuads[0], x0, y0, x1, y1, 0.0f, 0.0f, 1.0f, 1.0f, CKickBarGauge::c_uColour);
    QvGUIDrawSprite(sprite, 1);
}

} // namespace

bool CKickBarGauge::Init() {
    Release();
    if (!CreateSprite(m_pBar, "KickBar Bar")) return false;
    if (!CreateSprite(m_pPointer, "KickBar Pointer")) return false;
    if (!CreateSprite(m_pIcon, "KickBar Icon")) return false;
    // The pointer has one look, so its texture goes straight into the sprite. Bar and icon
    // textures are held apart, for Render to swap in.
    if (!m_pPointer->LoadTextureType("Game/Overlay/KickBar/Pointer")) return false;
    for (int32_t i = 0; i < c_iNumBarTextures; ++i)
        if (!QvTexture.LoadType(m_apBarTextures[i], c_aszBarTextures[i], true)) return false;
    for (int32_t i = 0; i < c_iNumIconTextures; ++i)
        if (!QvTexture.LoadType(m_apIconTextures[i], c_aszIconTextures[i], true)) return false;
    return true;
}

void CKickBarGauge::Release() {
    // The sprites first: each holds a reference on the texture it drew last.
    for (QvSpriteType** sprite : {&m_pBar, &m_pPointer, &m_pIcon}) {
        if (*sprite) (*sprite)->Release();
        *sprite = nullptr;
    }
    for (QvTextureType*& texture : m_apIconTextures) {
        if (texture) texture->Release();
        // Nulled so that a second Release, such as the one that opens Init, does not release it
        // again.
        texture = nullptr;
    }
    for (QvTextureType*& texture : m_apBarTextures) {
        if (texture) texture->Release();
        texture = nullptr;
    }
}

void CKickBarGauge::Render() {
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    const bool local = t >= 0 && t < 2 && p >= 0 && p < 5;
    // Both range checks in local matter beyond the display: t and p are passed to PlayerAnim and
    // PlayerStats only once show is true.
    const bool show = m_pBar && IsTrainingFeatureOn(eTrainingFeature_ActionsWithBall) && local && KickBar.IsShown();
    KickBar.SetShownThisFrame(true);
    const QvVec3 screen = show ? WorldPointToScreen(PlayerAnim.Pos(t, p)) : QvVec3{0.0f, 0.0f, 0.0f};
    if (show && screen.z > 0.0f && QvCamera.m_pCurrentInst) {
        // Screen units per world unit at the player's depth. With a focal length of 800 and a
        // depth of 1600, k is 0.5 and the 128 high gauge is drawn 64 high.
        const float k = QvCamera.m_pCurrentInst->m_fFocalLength / screen.z;
        const float sx = screen.x, sy = screen.y;
        const int32_t mode = KickBar.BarMode();
        // A mode outside the table falls back to the first texture.
        m_pBar->SetTextureType(m_apBarTextures[mode >= 0 && mode < c_iNumBarTextures ? mode : 0]);
        const float x0 = sx + c_fGaugeOffset * k;
        DrawQuad(m_pBar, x0, sy - c_fGaugeHalfHeight * k, x0 + c_fGaugeWidth * k, sy + c_fGaugeHalfHeight * k);

        const float f = PlayerStats.Player(t, p).PowerLevel;
        // Screen y grows downwards, so a higher power level lifts the pointer. With k at 1, level
        // 0 gives sy + 65.28, level 0.5 gives sy + 1.28 and level 1 gives sy - 62.72.
        const float y = sy + c_fGaugeHalfHeight * k - 2.0f * c_fGaugeHalfHeight * k * f + c_fPointerLift * k;
        DrawQuad(m_pPointer, x0 - c_fPointerLeft * k, y - c_fPointerHalfHeight * k, x0 + c_fPointerRight * k,
                 y + c_fPointerHalfHeight * k);

        const int32_t icon = KickBar.KickIcon();
        // A kind of -1 draws no icon.
        if (icon > -1 && icon < c_iNumIconTextures) {
            m_pIcon->SetTextureType(m_apIconTextures[icon]);
            const float left = sx + c_fIconOffset * k;
            // KickIcon picks the texture, HeldKickIcon the height. With k at 1, a held kind of 4
            // leaves 1, so the top is sy + 21.3 - 42.6, or sy - 21.3.
            const float top = sy + c_fIconTop * k - (float)(KickBar.HeldKickIcon() % 3) * c_fIconSize * k;
            DrawQuad(m_pIcon, left, top, left + c_fIconSize * k, top + c_fIconSize * k);
        }
    }
    KickBar.SetShownThisFrame(false);
}
