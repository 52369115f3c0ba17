#pragma once
// Headers in five variants by height. The heading band (lowest and highest
// contact heights a player can reach) is what the intercept solver searches
// the ball's path in.
#include <cstdint>

class CHeader {
public:
    static float GetMaxHeightAbleToDo(int32_t team, int32_t player);
    static float GetMinHeightAbleToDo(int32_t team, int32_t player);
};

extern CHeader Header;
