/*
 * Carries out the keeper's steal and his throw. Both reject a bad slot first, decide by distance,
 * then start the action classes; the functions keep no state of their own, and the results land in
 * PlayerAction and the blackboard.
 */
#include "Control/KeeperControl/KeeperControl.h"

#include "AI/Blackboard/Blackboard.h"
#include "AI/KickLookupTable/KickLookupTable.h"
#include "AI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/KickBall/KickBall.h"
#include "KeeperAction/Distribution.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerAction/FootInTackle.h"
#include "PlayerAction/FromTackle.h"

namespace KeeperControl {

namespace {

constexpr float c_fStealReach = 300.0f;
constexpr float c_fOverarmSpeedBonus = 10.0f;

bool IsSlot(int32_t team, int32_t player) { return team >= 0 && team <= 1 && player >= 0 && player <= 4; }

} // namespace

void TryStealFromBallHolder(int32_t team, int32_t player) {
    if (!IsSlot(team, player)) return;
    const int32_t other = 1 - team;
    if (!Ball.IsAnimated() || PlayerAction.m_iTeamWithBall != other) return;
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    if (!Pitch.IsInPenaltyArea(team, pos) && !ZentroAI.IsPlayerAIControlled(team, player)) return;
    // Measured in three dimensions, so the ball's height counts. The negated form also turns away
    // a distance that is not a number.
    if (!(QvVec3Length(Ball.GetPos() - pos) < c_fStealReach)) return;
    CFootInTackle::Start(team, player);
    // Read before the ball is handed over below. When no player from 0 to 4 is recorded, the
    // stumble is skipped and the steal still goes through.
    const int32_t holder = PlayerAction.m_iActionPlayer;
    if (holder >= 0 && holder <= 4) CFromTackle::Start(other, holder, 0);
    PlayerAction.SetPlayerControllingBall(team, player);
}

bool KeeperThrowToTarget(int32_t team, int32_t player, const QvVec3& target, int32_t receiver) {
    if (!IsSlot(team, player)) return false;
    const QvVec3& from = PlayerAnim.Pos(team, player);
    // Height is left out: the horizontal distance picks both the kick parameters and the kind of
    // throw. Exactly c_fRollOutRange still rolls.
    const float d = QvVec3Length(QvVec3{target.x - from.x, target.y - from.y, 0.0f});
    float speed = 0.0f, lift = 0.0f;
    int32_t frames = 0;
    CKickLookupTable::GetInstance().GetKickParamsRqdForDist(d, speed, lift, frames);
    const bool started = d > c_fRollOutRange
                             ? COverarmThrow::KickTowardsPos(team, target, speed + c_fOverarmSpeedBonus, lift)
                             : CRollOut::KickTowardsPos(team, target, speed, lift);
    if (!started) return false;
    CBlackboard::GetInstance().SetKickStarted(team, player, receiver, target, CKickBall::eKick_DropKick, frames);
    return true;
}

} // namespace KeeperControl
