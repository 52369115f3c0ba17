#pragma once
// The human keeper's control scheme inside his penalty area (saves chosen by
// the ball's flight or by a button, the pick-up, the distribution by the
// kick bar, the rules that make him let go of the ball at the area's edge),
// the keepers' readiness, the keeper's goal kick by the kick bar, and the
// steal and the throw that the keeper skills use too.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

class CKeeperControl {
public:
    static CKeeperControl& Instance();

    // Action1 was already held when the keeper got the ball: that press
    // charges nothing until it is let go.
    bool m_bIsAlreadyPressingB1 = false;

    void Reset() { m_bIsAlreadyPressingB1 = false; }
    template <class Op>
    void Walk(Op& op) {
        op.Bool(m_bIsAlreadyPressingB1, "<CKeeperControl> m_bIsAlreadyPressingB1 ");
    }

    // The scheme of a human keeper in his area, in play only.
    void Update(int32_t team, int32_t player);
    // Every slot, every frame (only a keeper is concerned): the ready stance
    // while the other team has the ball within 25 yards.
    void UpdateKeeperReady(int32_t team, int32_t player);
};

namespace KeeperControl {

// Longest distance to the target that is rolled out; beyond it he throws
// overarm.
inline constexpr float c_fRollOutRange = 2743.2f; // 30 yards

// When the other team controls the ball, the keeper stands in his own
// penalty area or is the AI's, and the ball is within 300 of him: his
// foot-in tackle, the holder's stumble, the ball his.
void TryStealFromBallHolder(int32_t team, int32_t player);

// The keeper's throw from the hands towards the target (the roll-out, or
// the overarm throw beyond 30 yards), reported to the blackboard as kick
// type 16 with the receiver. True when the throw started; a throw refused
// is not reported.
bool KeeperThrowToTarget(int32_t team, int32_t player, const QvVec3& target, int32_t receiver);

// The keeper's distribution from the hands once his kick bar is ready: by
// its zone a roll-out or overarm throw, an overarm or long overarm throw,
// or the over-charged release.
void KeeperDistributeByKickBar(int32_t team);

// The ball leaves at once at a random launch (angle drawn before speed)
// towards the aim with scatter; the keeper lets go of it.
void OverchargedRelease(int32_t team, int32_t player);

// The goal kick at its contact frame: by the kick bar's zone to arrive at
// 0, 150 or 300 high (at most speed 35), or the over-charged release. An AI
// keeper kicks a chip to feet.
void KeeperGoalKickByKickBar(int32_t team, int32_t player);

// A keeper holding the ball while his team has it and the ball is outside
// his penalty area keeps it at his feet instead.
void ReleaseBallOutsideArea(int32_t team);

} // namespace KeeperControl
