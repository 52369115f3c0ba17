#pragma once
// The keeper's get-up after a dive or a high parry, with the ball or without.
#include <cstdint>

class CGetUp {
public:
    enum EDir : int32_t { eDir_Forward, eDir_Left45, eDir_Right45, eDir_Left90, eDir_Right90 };
    static constexpr int32_t c_iFirstRowWithoutBall = 127;
    static constexpr int32_t c_iFirstRowWithBall = 132;

    // Refused while the keeper is in an action.
    static bool Start(int32_t team, int32_t direction);
    static void Update(int32_t) {}
};

extern CGetUp GetUp;
