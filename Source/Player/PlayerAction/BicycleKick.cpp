/*
 * An overhead kick is spread over time: KickTowardsPos stores the target, speed and lift in
 * PlayerAction and starts the clip, and Update later passes the player to StrikeBallInAir while
 * that clip is still his current one. KickTowardsPos checks that the player is free but not that
 * the ball will come within reach, so a caller who cares asks IsSuitableToDo first. No state is
 * kept here between calls.
 */
#include "Player/PlayerAction/BicycleKick.h"

#include "MatchCore/MatchState/GameAssert.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/Header.h"
#include "Player/PlayerAnim.h"

CBicycleKick BicycleKick;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\BicycleKick";
constexpr int32_t c_iAnim = CPlayerAnim::eAT_BicycleKickShot;

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

} // namespace

bool CBicycleKick::IsAbleToDo(int32_t team, int32_t player) {
    return CPlayerAction::IsFreeToMeetBall(team, player, "CBicycleKick::IsAbleToDo");
}

bool CBicycleKick::IsSuitableToDo(int32_t team, int32_t player) {
    if (!InRange(team, player, "CBicycleKick::IsSuitableToDo")) return false;
    // The final true carries the contact point along with the player's own velocity, so a running
    // player is matched to where he will be.
    return CPlayerAction::IsSuitableAgainstFuturePath(team, player, c_iAnim, c_fReach, true);
}

int32_t CBicycleKick::TimeToContact(int32_t team, int32_t player) {
    InRange(team, player, "CBicycleKick::TimeToContact");
    return CPlayerAction::TimeToContact(c_iAnim);
}

QvVec3 CBicycleKick::ContactWorldPos(int32_t team, int32_t player) {
    if (!InRange(team, player, "CBicycleKick::ContactWorldPos")) return {0.0f, 0.0f, 0.0f};
    return CPlayerAction::ContactWorldPos(team, player, c_iAnim);
}

bool CBicycleKick::Start(int32_t team, int32_t player) {
    return StartInAir(team, player, c_iAnim, "CBicycleKick::Start");
}

bool CBicycleKick::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
    if (!IsAbleToDo(team, player)) return false;
    // Here true makes the target a position, not a direction, and the closing 0 means no curve.
    PlayerAction.SetKickParams(team, player, true, &target, speed, lift, 0.0f);
    return Start(team, player);
}

float CBicycleKick::GetMaxSpeedBallCanBeKicked(int32_t team, int32_t player) {
    InRange(team, player, "CBicycleKick::GetMaxSpeedBallCanBeKicked");
    return PlayerAction.ScaleByKickPower(team, player, c_fBaseMaxSpeed);
}

void CBicycleKick::Update(int32_t team, int32_t player) {
    if (!InRange(team, player, "CBicycleKick::Update")) return;
    if (PlayerAnim.CurrentAnimType(team, player) != c_iAnim) return;
    StrikeBallInAir(team, player, c_fStrikeReach);
}
