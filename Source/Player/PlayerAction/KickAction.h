#pragma once
// The one family of kicks with the foot: the passes, the shot and the
// running long pass differ only in the rows below.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace KickAction {

enum ESound : int32_t { eSound_Kick, eSound_HardKick };

struct SKick {
    const char* m_szClass; // for the range reports
    int32_t m_iStandAnim; // played from animation state 0
    int32_t m_iMoveAnim; // from any other state
    float m_fBaseMaxSpeed;
    ESound m_eSound;
    bool m_bFromFeet; // taken by the player with the ball
};

bool IsAbleToDo(const SKick& kick, int32_t team, int32_t player);
float GetMaxSpeedBallCanBeKicked(const SKick& kick, int32_t team, int32_t player);
// Refused when the kick is not able; the speed is held to the maximum.
bool KickTowardsPos(const SKick& kick, int32_t team, int32_t player, const QvVec3& target, float speed, float lift,
                    float curve);
// The cannon-ball entries: no clamp.
bool CannonBallKick(const SKick& kick, int32_t team, int32_t player, bool isTargetPos, const QvVec3& vector,
                    float speed, float lift);
void Start(const SKick& kick, int32_t team, int32_t player);
int32_t TimeToContact(const SKick& kick, bool moving);
void Update(const SKick& kick, int32_t team, int32_t player);

// The operations every kick of the family has, on its row K::c_Kick.
template <class K>
class TKick {
public:
    static bool IsAbleToDo(int32_t team, int32_t player) { return KickAction::IsAbleToDo(K::c_Kick, team, player); }
    static float GetBaseMaxSpeed() { return K::c_fBaseMaxSpeed; }
    // The base scaled by the player's kick power.
    static float GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player) {
        return KickAction::GetMaxSpeedBallCanBeKicked(K::c_Kick, team, player);
    }
    static bool KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
        return KickAction::KickTowardsPos(K::c_Kick, team, player, target, speed, lift, 0.0f);
    }
    // Asks nothing: the kick entries have asked.
    static void Start(int32_t team, int32_t player) { KickAction::Start(K::c_Kick, team, player); }
    static int32_t TimeToContact(int32_t, int32_t, bool moving) { return KickAction::TimeToContact(K::c_Kick, moving); }
    static void Update(int32_t team, int32_t player) { KickAction::Update(K::c_Kick, team, player); }
};

} // namespace KickAction
