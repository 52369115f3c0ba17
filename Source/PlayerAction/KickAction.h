#pragma once
// The one family of kicks with the foot: the passes, the shot and the
// running long pass differ only in the rows below.
#include <cstdint>

#include "QvSystem/QvMaths/QvMaths.h"

namespace KickAction {

enum ESound : int32_t { eSound_Kick, eSound_HardKick };

struct SKick {
    const char* m_szClass;   // for the range reports
    int32_t m_iStandAnim;    // played from animation state 0
    int32_t m_iMoveAnim;     // from any other state
    float m_fBaseMaxSpeed;
    ESound m_eSound;
    bool m_bFromFeet;        // taken by the player with the ball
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

} // namespace KickAction
