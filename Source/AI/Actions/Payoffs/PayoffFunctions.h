#pragma once
// The four payoff functions a rule can be worth: a constant, a uniform
// random number, the worth of the point the ball would go to, and a random
// tackle decision. They keep nothing between calls.
#include <cstdint>
#include <string>

#include "AI/Rules/PayoffFunction.h"

class CCGPayoffFunc_ConstValue : public ICGPayoffFunction {
public:
    explicit CCGPayoffFunc_ConstValue(float value) : m_fValue(value) {}
    float GetPayoff(const CParameterList&, int32_t) override { return m_fValue; }
    std::string GetName() const override;

private:
    float m_fValue;
};

// One number of the engine's sequence per call.
class CCGPayoffFunc_RandValue : public ICGPayoffFunction {
public:
    CCGPayoffFunc_RandValue(float min, float max) : m_fMin(min), m_fMax(max) {}
    float GetPayoff(const CParameterList&, int32_t) override;
    std::string GetName() const override;

private:
    float m_fMin;
    float m_fMax;
};

// Parameters: T (the team-mate at or near whom the ball ends up), the
// direction of the offset from him, and the kind of move as a TeamMate
// constant (0 ground pass, 1 chip, 2 with the ball, 3 leading pass).
class CCGPayoffFunc_BallPosition : public ICGPayoffFunction {
public:
    enum EKind : int32_t { eKind_GroundPass = 0, eKind_Chip = 1, eKind_WithBall = 2, eKind_LeadingPass = 3 };

    CCGPayoffFunc_BallPosition(float shotWeight = 50.0f, float supportWeight = 30.0f, float positionWeight = 20.0f)
        : m_fShotWeight(shotWeight), m_fSupportWeight(supportWeight), m_fPositionWeight(positionWeight) {}
    float GetPayoff(const CParameterList& parameters, int32_t team) override;
    std::string GetName() const override { return "BallPosition"; }

    // The worth of the point for a ball played to the team-mate.
    float ValueOfPosition(int32_t team, int32_t mate, const QvVec3& pos) const;

private:
    float m_fShotWeight;
    float m_fSupportWeight;
    float m_fPositionWeight;
};

// 105 or 0 for the team that would tackle, by one draw of the engine's
// sequence on every call.
class CCGPayoffFunc_Tackling : public ICGPayoffFunction {
public:
    float GetPayoff(const CParameterList& parameters, int32_t team) override;
    std::string GetName() const override { return "TacklingPayoff"; }

    // The chance the draw is held against.
    static float TackleChance(int32_t team);
};
