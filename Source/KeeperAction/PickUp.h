#pragma once
// The keeper takes the ball at his feet into his hands.
#include <cstdint>

class CPickUp {
public:
    static constexpr int32_t c_iAnimType = 137;

    static bool IsAbleToDo(int32_t team);
    static bool Start(int32_t team);
    static void Update(int32_t team);
};

extern CPickUp PickUp;
