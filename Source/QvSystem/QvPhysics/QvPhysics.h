#pragma once
// The engine's physics settings. Units are centimetres and velocities are
// per step, so gravity per iteration is the z velocity change of one step of
// every moving physics kind but the water grid. The match sets its own
// values at initialisation; CheckDefaults compares them with the engine's.
//
// Main thread only.
#include "QvSystem/QvMaths/QvMaths.h"

inline constexpr float QvPhysics_c_fGravity = 9.80665f; // metres per second squared

struct QvPhysicsSystem {
    float m_fGravityPerSecond = 980.665f;       // units per second squared
    float m_fGravityPerFrame = 0.784532f;       // 2 g / 50^2: read by the match's own code
    float m_fGravityPerIteration = 0.007845321f; // 2 g / 500^2
    // Stored settings no physics kind reads.
    QvVec3 m_vWindDir = {0.0f, 0.0f, 0.0f};
    float m_fWindSpeed = 0.0f;
    float m_fMaxWindSpeed = 0.0f;

    // One line per setting away from its default (more than 1e-6 for the
    // gravity values, anything but zero for the wind), `tag` in the brackets.
    // A NaN is away from every default.
    void CheckDefaults(const char* tag) const;
    void ResetWind();
};

extern QvPhysicsSystem QvPhysics;
