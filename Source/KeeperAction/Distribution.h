#pragma once
// The keeper gives the ball away from his hands: the roll-out, the two
// overarm throws and the drop kick differ only in their row, their maximum
// speed (no kick power) and the sound at the release.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace Distribution {

struct SDistribution {
    const char* m_szClass; // for the range reports
    int32_t m_iAnimType;
    float m_fMaxSpeed;
    bool m_bHardKickSound;
};

bool IsAbleToDo(const SDistribution& d, int32_t team);
bool KickTowardsPos(const SDistribution& d, int32_t team, const QvVec3& target, float speed, float lift);
void Start(const SDistribution& d, int32_t team);
void Update(const SDistribution& d, int32_t team);

template <class D> class TDistribution {
public:
    static float GetMaxSpeed() { return D::c_Distribution.m_fMaxSpeed; }
    static bool IsAbleToDo(int32_t team) { return Distribution::IsAbleToDo(D::c_Distribution, team); }
    // Refused unless the keeper holds the ball; the speed is held to the
    // maximum.
    static bool KickTowardsPos(int32_t team, const QvVec3& target, float speed, float lift) {
        return Distribution::KickTowardsPos(D::c_Distribution, team, target, speed, lift);
    }
    // Asks nothing: the kick entry has asked.
    static void Start(int32_t team) { Distribution::Start(D::c_Distribution, team); }
    static void Update(int32_t team) { Distribution::Update(D::c_Distribution, team); }
};

} // namespace Distribution

class CRollOut : public Distribution::TDistribution<CRollOut> {
public:
    static constexpr Distribution::SDistribution c_Distribution{"CRollOut", 138, 40.0f, false};
};

class COverarmThrow : public Distribution::TDistribution<COverarmThrow> {
public:
    static constexpr Distribution::SDistribution c_Distribution{"COverarmThrow", 139, 50.0f, false};
};

class CLongOverarmThrow : public Distribution::TDistribution<CLongOverarmThrow> {
public:
    static constexpr Distribution::SDistribution c_Distribution{"CLongOverarmThrow", 140, 40.0f, false};
};

class CDropKick : public Distribution::TDistribution<CDropKick> {
public:
    static constexpr Distribution::SDistribution c_Distribution{"CDropKick", 141, 50.0f, true};
};

extern CRollOut RollOut;
extern COverarmThrow OverarmThrow;
extern CLongOverarmThrow LongOverarmThrow;
extern CDropKick DropKick;
