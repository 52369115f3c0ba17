#pragma once
// The curve a human dials into his kick with the mouse wheel during the ten
// frames after it; the ball's curve follows the dial every frame of that
// window, and an Action1 release in it takes the curve away again.
#include <cstdint>

#include "MatchCore/SnapShot/ISnapshotObject.h"

class CCurveBall : public ISnapshotObject {
public:
    // Frames after his kick during which the dial turns the ball.
    static constexpr int32_t c_iWindowFrames = 10;

    // Degrees per slot, team-major.
    float m_afCurveAmount[2][5] = {};

    void Reset() override;
    // The ten amounts team-major.
    void Write(CRobustSnapshot& snapshot) override;
    void Read(CRobustSnapshot& snapshot) override;
    bool Compare(CRobustSnapshot& snapshot, const char* prefix) override;
    template <class Op>
    void Walk(Op& op);

    // Per frame for a human slot, from the game controller.
    void Update(int32_t team, int32_t player);
};

extern CCurveBall CurveBall;
