/*
 * Turns the cursor into a pitch point, picks the ball or a player near it, then drags that target
 * and steers the camera. Update picks afresh before it reads the button, because a press latches
 * whatever the same call has just picked. The latched target and the last button state carry over
 * between calls.
 */
#include "Application/Debug/DebugMouseTool.h"

#include "Application/Debug/DebugServices.h"
#include "QvSystem/QvInput/QvInput.h"

#include <cmath>

CDebugMouseTool DebugMouseTool;

namespace {

constexpr uint8_t c_uKeyHome = 0xC7;
constexpr uint8_t c_uKeyEnd = 0xCF;
constexpr uint8_t c_uKeyPageUp = 0xC9;
constexpr uint8_t c_uKeyPageDown = 0xD1;

} // namespace

void CDebugMouseTool::Update() {
    const float height = Debug::CameraHeight();
    const float scale = Debug::ProjectionScale();
    const QvVec2 cursor = Debug::CursorPosition();
    const QvVec2 screen = Debug::ScreenSize();
    const QvVec2 camera = Debug::CameraPosition();
    // Scales the cursor's offset from the screen centre to pitch units: at height 2000 and scale
    // 1000, 100 units right of centre is 200 beyond the camera's x.
    m_fX = (cursor.x - screen.x / 2.0f) * height / scale + camera.x;
    m_fY = (cursor.y - screen.y / 2.0f) * height / scale + camera.y;
    // The radius shrinks as the camera rises: 60 at height 1000, 50 at 1200, and held at 50 above
    // that.
    m_fRadius = height > 0.0f ? 60000.0f / height : DebugMouseTool_c_fMinRadius;
    if (!(m_fRadius > DebugMouseTool_c_fMinRadius)) m_fRadius = DebugMouseTool_c_fMinRadius;

    m_bOverBall = false;
    m_iPlayer = -1;
    const QvVec3 ball = Debug::BallPosition();
    if (std::fabs(ball.x - m_fX) <= m_fRadius && std::fabs(ball.y - m_fY) <= m_fRadius) {
        m_bOverBall = true;
    } else {
        // There is no early exit, so where players overlap the last match wins. m_iTeam keeps its
        // old value on a miss and counts only while m_iPlayer is not -1.
        for (int32_t team = 0; team < 2; ++team)
            for (int32_t player = 0; player < 5; ++player) {
                if (!Debug::IsPlayerOnPitch(team, player)) continue;
                const QvVec3 p = Debug::PlayerPosition(team, player);
                if (std::fabs(p.x - m_fX) <= m_fRadius && std::fabs(p.y - m_fY) <= m_fRadius) {
                    m_iTeam = team;
                    m_iPlayer = player;
                }
            }
    }

    const bool down = QvInput.IsMouseButtonDown(0);
    // The target is chosen only on the press, so a drag goes on when the cursor outruns the
    // radius, and holding the button over a new target does not grab it.
    if (down && !m_bButtonWasDown) {
        m_bDragging = m_bOverBall;
        m_iDragTeam = !m_bOverBall && m_iPlayer >= 0 ? m_iTeam : -1;
        m_iDragPlayer = !m_bOverBall ? m_iPlayer : -1;
    } else if (!down) {
        m_bDragging = false;
        m_iDragTeam = -1;
        m_iDragPlayer = -1;
    }
    m_bButtonWasDown = down;
    if (m_bDragging) {
        Debug::PlaceBall({m_fX, m_fY, DebugMouseTool_c_fBallDragHeight});
    } else if (m_iDragPlayer >= 0) {
        Debug::PlacePlayer(m_iDragTeam, m_iDragPlayer, {m_fX, m_fY, DebugMouseTool_c_fPlayerDragHeight});
    }

    if (QvInput.IsKeyDown(c_uKeyHome)) {
        if (m_bOverBall) Debug::FollowBall();
        else if (m_iPlayer >= 0) Debug::FollowPlayer(m_iTeam, m_iPlayer);
    }
    if (QvInput.IsKeyDown(c_uKeyEnd)) Debug::StopFollowing();
    // The limit is tested before the step, so a height of 1020 still goes down to 970.
    if (QvInput.IsKeyDown(c_uKeyPageUp) && height > 1000.0f) Debug::SetCameraHeight(height - 50.0f);
    if (QvInput.IsKeyDown(c_uKeyPageDown) && height < 10000.0f) Debug::SetCameraHeight(height + 50.0f);
}
