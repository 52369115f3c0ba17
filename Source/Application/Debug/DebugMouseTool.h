#pragma once
// Picks the player or the ball under the mouse on the top-down debug camera,
// drags it with the left button and steers the camera with Home, End, Page
// Up and Page Down. Main thread only.
#include <cstdint>

class CDebugMouseTool {
public:
    static constexpr float DebugMouseTool_c_fMinRadius = 50.0f;
    static constexpr float DebugMouseTool_c_fPlayerDragHeight = 100.0f;
    static constexpr float DebugMouseTool_c_fBallDragHeight = 24.0f;

    // Once per simulation step while the top-down debug camera is current.
    void Update();

    float m_fX = 0.0f; // the pitch point under the cursor
    float m_fY = 0.0f;
    float m_fRadius = 0.0f;
    bool m_bOverBall = false;
    int32_t m_iTeam = 0;
    int32_t m_iPlayer = -1; // -1: no player under the cursor
    bool m_bDragging = false; // the ball
    int32_t m_iDragTeam = -1;
    int32_t m_iDragPlayer = -1;

private:
    bool m_bButtonWasDown = false;
};

extern CDebugMouseTool DebugMouseTool;
