#pragma once
// Taking a loose, slow, low ball that lies just in front of a player, and
// carrying the ball in front of whoever has it at his feet. No clip of its
// own: the ball follows the player.
#include <cstdint>

class CDribble {
public:
    static constexpr float c_fAIStickyBallRadiusFast = 40.0f;
    static constexpr float c_fAIStickyBallRadiusSlow = 50.0f;
    static constexpr float c_fAISlowBallSpeed = 0.5f;
    static constexpr float c_fHumanStickyBallRadius = 50.0f;
    static constexpr float c_fMaxStickyBallRadius = 60.0f;
    static constexpr int32_t c_iMinLooseFrames = 6;
    static constexpr int32_t c_iMinFramesSinceKick = 6;
    static constexpr float c_fMaxBallSpeed = 60.0f;
    static constexpr float c_fMaxBallHeight = 70.0f;
    static constexpr float c_fCarryDistance = 75.0f;
    static constexpr float c_fCarryHeight = 24.0f;

    static float GetAIStickyBallRadius();
    static float GetHumanStickyBallRadius() { return c_fHumanStickyBallRadius; }
    static float GetMaxStickyBallRadius() { return c_fMaxStickyBallRadius; }
    static float GetStickyBallRadius(int32_t team, int32_t player);

    // Within the radius of the point half a radius in front of the player
    // (pitch plane, the edge outside).
    static bool IsBallWithinStickyBallRadiusOfPlayer(int32_t team, int32_t player);
    static bool IsAbleToDo(int32_t team, int32_t player);
    // Only in play: the player takes the ball at his feet.
    static bool Start(int32_t team, int32_t player);
    // Once per frame before the actions' updates.
    static void UpdateCarry();
};

extern CDribble Dribble;
