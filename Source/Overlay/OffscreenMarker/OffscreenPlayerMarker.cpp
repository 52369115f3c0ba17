/*
 * Each frame Update decides whether the ball needs a marker and lets Place project it, clamp it
 * into the inset frame and write the sprite's one quad. The sprite's m_iCount carries the
 * decision: Update sets it to 0, Place raises it to 1, and Render draws whatever count was
 * uploaded. Init must have made the sprite before Place runs, since Place uses it unchecked.
 */
#include "Overlay/OffscreenMarker/OffscreenPlayerMarker.h"

#include <algorithm>
#include <cmath>

#include "Ball/Ball/Ball.h"
#include "Game/Camera/FsCamera.h"
#include "MatchCore/MatchState/GameState.h"
#include "QvSystem/QvCamera/QvCamera.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvGUI/QvGUI.h"
#include "QvSystem/QvSprite/QvSprite.h"

COffscreenPlayerMarker OffscreenPlayerMarker;

namespace {

constexpr float c_fHalfPi = 1.57079632679f;

bool IsMarkedState(int32_t state) {
    switch (state) {
    case eGameState_BootCamp:
    case eGameState_FirstHalf:
    case eGameState_SecondHalf:
    case eGameState_ExtraTimeFirstHalf:
    case eGameState_ExtraTimeSecondHalf: return true;
    default: return false;
    }
}

} // namespace

bool COffscreenPlayerMarker::Init() {
    Release();
    if (!QvSprite.CreateType(m_pSprite, "OffscreenPlayerMarker Marker", 1)) return false;
    if (!m_pSprite->LoadEffectType("SM2_2D_VertCol_BaseTex")) return false;
    if (!m_pSprite->LoadTextureType("Game/General/OffscreenMarker")) return false;
    QvGUISetQuad(m_pSprite->m_pQuads[0], 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, c_uLight);
    m_pSprite->m_iCount = 0;
    return true;
}

void COffscreenPlayerMarker::Release() {
    if (m_pSprite) m_pSprite->Release();
    m_pSprite = nullptr;
}

// Returning early leaves m_iCount at the 0 that Update set, which is how "no marker" is expressed.
void COffscreenPlayerMarker::Place(const QvVec3& world, uint32_t colour) {
    const QvVec3 screen = WorldPointToScreen(world);
    // Written as a negated test so that a NaN depth is rejected too.
    if (!(screen.z > 0.0f)) return;
    // The virtual screen is 1024 by 768; a wider picture adds VirtualScreenOffsetX on both sides.
    const float left = -QvConfig.VirtualScreenOffsetX, right = 1024.0f + QvConfig.VirtualScreenOffsetX;
    const float sx = screen.x, sy = screen.y;
    const bool far = screen.z > c_fFarDepth;
    if (!far && sx >= left && sx <= right && sy >= 0.0f && sy <= 768.0f) return;
    // A far ball is marked above its point, clear of the player over it.
    const float lifted = far ? sy - c_fFarLift : sy;
    // A point exactly at the centre gives no direction: the zero vector stays
    // zero and the marker is only clamped.
    QvVec2 d;
    QvVec2Normalize(d, QvVec2{sx - 512.0f, lifted - 384.0f});
    float x = sx, y = lifted;
    const float minX = left + c_fMargin, maxX = right - c_fMargin;
    if (x < minX) {
        y -= (x - minX) * d.y;
        x = minX;
    } else if (x > maxX) {
        y += (x - maxX) * d.y;
        x = maxX;
    }
    if (y < c_fMargin) {
        x -= (y - c_fMargin) * d.x;
        y = c_fMargin;
    } else if (y > 768.0f - c_fMargin) {
        x += (y - (768.0f - c_fMargin)) * d.x;
        y = 768.0f - c_fMargin;
    }
    // The vertical step above may have moved x past a side again, so x is clamped once more; y is
    // already in range.
    x = std::clamp(x, minX, maxX);
    // The angle goes to the unlifted point. A far ball in mid-picture has its marker 90 units
    // higher, so a = atan2(0, 90) = 0 and corner 0 lies straight below the centre, towards the
    // ball.
    const float a = std::atan2(sx - x, sy - y);
    QvSpriteCorner* corners = m_pSprite->m_pQuads[0].m_aCorners;
    // Corner 0 lies in the ball's direction and the rest follow in quarter turns. With no side
    // offset, a point at (1212, 384) clamps to (968, 384), a is a quarter turn and corner 0 lands
    // at (1004, 384).
    for (int32_t k = 0; k < 4; ++k) {
        const float ak = a + (float)k * c_fHalfPi;
        corners[k].x = x + c_fRadius * std::sin(ak);
        corners[k].y = y + c_fRadius * std::cos(ak);
        corners[k].colour = colour;
    }
    m_pSprite->m_iCount = 1;
}

void COffscreenPlayerMarker::Update() {
    if (!m_pSprite) return;
    const int32_t blink = BlinkCounter ? BlinkCounter() : m_iOwnBlink;
    // Advanced even while BlinkCounter supplies the phase, so the own count stays within 0 to 29.
    m_iOwnBlink = (m_iOwnBlink + 1) % c_iBlinkPeriod;
    m_pSprite->m_iCount = 0;
    QvCameraInst* overhead = FsCamera.OverheadCamera();
    const bool overheadCurrent = overhead && QvCamera.m_pCurrentInst == overhead;
    if (!overheadCurrent && IsMarkedState(GameState.State) && (!IsBallShown || IsBallShown()))
        Place(Ball.GetPos(), blink < c_iDarkFrames ? c_uDark : c_uLight);
    m_pSprite->UpdateVertBuf();
}

void COffscreenPlayerMarker::Render() {
    if (m_pSprite) m_pSprite->Render(c_QvBatch2DIdentity);
}
