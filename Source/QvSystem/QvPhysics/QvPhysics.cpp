/*
 * Compares the live gravity and wind settings with the engine's defaults, sends one debug message
 * for each that differs, and can put the wind back to zero. The check only reports and changes no
 * setting.
 */
#include "QvSystem/QvPhysics/QvPhysics.h"

#include "QvSystem/QvConfig/QvDebug/QvDebug.h"

QvPhysicsSystem QvPhysics;

namespace {

// Written so that a NaN fails.
bool Near(float value, float expected) {
    // With a NaN the comparison is false, the difference is NaN again, and the test against 1e-6
    // then fails.
    const float d = value > expected ? value - expected : expected - value;
    return d <= 1e-6f;
}

} // namespace

void QvPhysicsSystem::CheckDefaults(const char* tag) const {
    // A fresh object carries the header's member initialisers, so the gravity defaults are not
    // repeated here.
    const QvPhysicsSystem defaults;
    // Floats near 980 lie about 0.00006 apart, so at this size the 1e-6 tolerance passes only the
    // exact default.
    if (!Near(m_fGravityPerSecond, defaults.m_fGravityPerSecond))
        QvDebug.Message("[%s] QvPhysics.GravityPerSecond is not 100.0f * QvPhysics_c_fGravity (%f != %f)!", tag,
                        (double)m_fGravityPerSecond, 980.665);
    if (!Near(m_fGravityPerFrame, defaults.m_fGravityPerFrame))
        QvDebug.Message("[%s] QvPhysics.GravityPerFrame is not 100.0f * QvPhysics_c_fGravity at 50 frames per second!",
                        tag);
    if (!Near(m_fGravityPerIteration, defaults.m_fGravityPerIteration))
        QvDebug.Message(
            "[%s] QvPhysics.GravityPerIteration is not 100.0f * QvPhysics_c_fGravity at 500 iterations per second!", tag);
    // The equality is negated, rather than written with !=, on each component as a group; a
    // negative zero still counts as zero.
    if (!(m_vWindDir.x == 0.0f && m_vWindDir.y == 0.0f && m_vWindDir.z == 0.0f))
        QvDebug.Message("[%s] QvPhysics.WindDir is not (0.0f, 0.0f, 0.0f)!", tag);
    if (!(m_fWindSpeed == 0.0f)) QvDebug.Message("[%s] QvPhysics.WindSpeed is not 0.0f!", tag);
    if (!(m_fMaxWindSpeed == 0.0f)) QvDebug.Message("[%s] QvPhysics.MaxWindSpeed is not 0.0f!", tag);
}

void QvPhysicsSystem::ResetWind() {
    m_vWindDir = {0.0f, 0.0f, 0.0f};
    m_fWindSpeed = 0.0f;
    m_fMaxWindSpeed = 0.0f;
}
