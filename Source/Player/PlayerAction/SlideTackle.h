#pragma once
// The slide at the ball, to the side the ball lies on, leaving skid marks;
// the resolver decides what it wins.
#include <cstdint>

class CSlideTackle {
public:
    static constexpr float c_fRunUpCarry = 0.4f;
    static constexpr int32_t c_iLeftFootBone = 17;
    static constexpr int32_t c_iRightFootBone = 21;
    static constexpr float c_fMarkHeight = 5.0f;

    static bool IsAbleToDo(int32_t team, int32_t player);
    static bool Start(int32_t team, int32_t player);
    static void Update(int32_t team, int32_t player);
};

extern CSlideTackle SlideTackle;
