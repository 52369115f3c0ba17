/*
 * Builds up to two gauges beside the local player and draws them as one sprite. Update projects
 * the player's position, scales the gauge by its depth and writes the quads; Render only draws
 * what the last Update left. The kick gauge has to be asked for again before each Update that
 * should show it.
 */
#include "Overlay/StatsBar/StatsBar.h"

#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/PlayerAnim.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvSprite/QvSprite.h"

CStatsBar StatsBar;

namespace {

constexpr uint32_t c_uWhite = 0xFFFFFFFFu;

bool HasLocalPlayer() {
    // These ranges guard the team and player indices used by Update.
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    return t >= 0 && t < 2 && p >= 0 && p < 5;
}

void SetCorner(QvSpriteCorner& c, float x, float y, float u, float v) { c = {x, y, c_uWhite, u, v}; }

// A background quad over the whole gauge and a fill from its bottom to the
// fraction, in the atlas rows from v0.
int32_t AddGauge(QvSpriteQuad* quads, float x, float sy, float k, float fraction, float v0) {
    const float right = x + CStatsBar::c_fWidth * k;
    const float top = sy - CStatsBar::c_fHalfHeight * k, bottom = sy + CStatsBar::c_fHalfHeight * k;
    const float v1 = v0 + 0.25f, v2 = v0 + 0.5f;
    QvSpriteCorner* b = quads[0].m_aCorners;
    SetCorner(b[0], x, top, 0.0f, v0);
    SetCorner(b[1], x, bottom, 1.0f, v0);
    SetCorner(b[2], right, bottom, 1.0f, v1);
    SetCorner(b[3], right, top, 0.0f, v1);
    // The fill grows upwards from the bottom edge. With k 0.5 and a fraction of 0.5 the gauge is
    // 64 high and the fill 32, so its top lies at sy. The fraction is expected between 0 and 1, as
    // nothing here clamps it.
    const float fillTop = bottom - 2.0f * CStatsBar::c_fHalfHeight * k * fraction;
    QvSpriteCorner* f = quads[1].m_aCorners;
    SetCorner(f[0], x, bottom, 0.0f, v1);
    // The u value stops at the fraction too, so the fill's picture is cut off rather than
    // squeezed.
    SetCorner(f[1], x, fillTop, fraction, v1);
    SetCorner(f[2], right, fillTop, fraction, v2);
    SetCorner(f[3], right, bottom, 0.0f, v2);
    return 2;
}

} // namespace

bool CStatsBar::Init() {
    // Releasing first lets Init be called again without losing the earlier sprite.
    Release();
    if (!QvSprite.CreateType(m_pSprite, "StatsBar", c_iMaxQuads)) return false;
    if (!m_pSprite->LoadEffectType("SM2_2D_VertCol_BaseTex")) return false;
    if (!m_pSprite->LoadTextureType("Game/Overlay/StatsBar/Bars")) return false;
    m_pSprite->m_iCount = 0;
    return true;
}

void CStatsBar::Release() {
    if (m_pSprite) m_pSprite->Release();
    m_pSprite = nullptr;
}

void CStatsBar::Update() {
    if (!m_pSprite || !HasLocalPlayer()) return;
    const int32_t t = LocalHumanControl.LocalTeam(), p = LocalHumanControl.LocalPlayer();
    int32_t quads = 0;
    const QvVec3 screen = WorldPointToScreen(PlayerAnim.Pos(t, p));
    // A point at or behind the camera has no usable depth to divide by; the count then stays 0 and
    // the gauges vanish.
    if (screen.z > 0.0f && QvCamera.m_pCurrentInst) {
        // Perspective scale: a focal length of 1000 and a depth of 2000 give 0.5, so the 14-wide
        // gauge is drawn 7 wide.
        const float k = QvCamera.m_pCurrentInst->m_fFocalLength / screen.z;
        const float s = PlayerStats.Player(t, p).StaminaLevel / c_fFullStamina;
        quads += AddGauge(m_pSprite->m_pQuads + quads, screen.x - c_fStaminaOffset * k, screen.y, k, s, 0.0f);
        if (m_bShowKickPower) {
            const float f = PlayerStats.Player(t, p).PowerLevel;
            quads += AddGauge(m_pSprite->m_pQuads + quads, screen.x + c_fKickOffset * k, screen.y, k, f, 0.5f);
        }
    }
    m_bShowKickPower = false;
    m_pSprite->m_iCount = quads;
    m_pSprite->UpdateVertBuf();
}

void CStatsBar::Render() {
    // The player is tested again because Update leaves the old quads in place when there is none.
    if (!m_pSprite || !HasLocalPlayer()) return;
    if (GameState.State == eGameState_PreGame || GameState.State == eGameState_PostGame) return;
    m_pSprite->Render(c_QvBatch2DIdentity);
}
