/*
 * Defines the row for a first-time long kick and its fixed-speed entry. With m_bFromFeet false the
 * shared code refuses a player who has the ball, leaves the ball free during the wind-up and tests
 * the range at contact.
 */
#include "Player/PlayerAction/RunningLongPass.h"

#include "Player/PlayerAnim.h"

CRunningLongPass RunningLongPass;

const KickAction::SKick CRunningLongPass::c_Kick = {"CRunningLongPass",
                                                    CPlayerAnim::eAT_StandingLongPassForward,
                                                    CPlayerAnim::eAT_RunningLongPassForward,
                                                    c_fBaseMaxSpeed,
                                                    KickAction::eSound_HardKick,
                                                    false};

bool CRunningLongPass::CannonBallKickTowardsPos(int32_t team, int32_t player, const QvVec3& target) {
    // Avoids the clamp of KickTowardsPos, whose limit is scaled from a base of only 57.
    return KickAction::CannonBallKick(c_Kick, team, player, true, target, 200.0f, 10.0f);
}
