#include "StandInPlayers.h"

#include "Ball/Ball/Ball.h"
#include "Control/AimWidget/AimWidget.h"
#include "Control/KickBall/KickBall.h"
#include "Control/KickBar/KickBar.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Game/GamePlay/GamePlayNeighbours.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "PlayerAction/RunningLongPass.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "Team/FormationTypes.h"

namespace StandInPlayers {

namespace {

constexpr int32_t c_iLookAheadFrames = 8;
constexpr float c_fShootingRange = 2500.0f;
constexpr float c_fShotSpread = 700.0f;   // beyond the posts now and then
constexpr float c_fAimPastGoalLine = 50.0f;
constexpr float c_fPassLength = 2500.0f;
constexpr float c_fPassSpread = 1.2f;     // of the half width: some go out
constexpr float c_fKeeperLeash = 350.0f;
constexpr float c_fClearanceDepth = 0.3f; // of the pitch length from the halfway line
constexpr int32_t c_iClearanceOdds = 4;
constexpr float c_fParrySpeed = 20.0f;
constexpr float c_fParryDepth = 800.0f;
constexpr float c_fParryWidth = 1500.0f;
constexpr float c_fClearanceWidth = 600.0f; // beyond the goal line
constexpr float c_fSwingReach = 90.0f;       // a swing starts this near a ball he can kick


using Kick = bool (CKickBall::*)(int32_t team, int32_t player);

// Every kick goes through the kick executors, aimed with the aim widget; a
// refused kick is no kick.
bool KickTowards(int32_t team, int32_t player, const QvVec3& target, Kick kick) {
    AimWidget.SetTargetPos(team, player, target);
    return (KickBall.*kick)(team, player);
}

// A shot aims just past the goal line (the widget's shoot mode) with a full
// kick bar.
bool ShootAt(int32_t team, int32_t player, const QvVec3& goal) {
    const QvVec3 past = {goal.x + CPlayer::AttackingDirection(team).x * c_fAimPastGoalLine, goal.y, goal.z};
    KickBar.SetBarPosition(team, player, CKickBar::c_iMaxChargedPosition);
    return KickTowards(team, player, past, &CKickBall::Shoot);
}

bool SwingAtBall(int32_t team, int32_t player) {
    const QvVec3 pos = PlayerAnim.Pos(team, player);
    // Near his own goal line he now and then clears behind it, wide of the
    // goal.
    if (Pitch.OrientVectorForTeam(team, pos).x < -c_fClearanceDepth * Pitch.Length() &&
        QvRndInt(c_iClearanceOdds) == 0) {
        const float side = pos.y < 0.0f ? -1.0f : 1.0f;
        const float behind = Pitch.GetGoalCentre(team).x - CPlayer::AttackingDirection(team).x * c_fClearanceWidth;
        const QvVec3 corner = {behind, side * Pitch.PlayAreaMaxPos().y, 0.0f};
        return KickTowards(team, player, corner, &CKickBall::RunningChipToFeet);
    }
    QvVec3 goal = Pitch.GetGoalCentre(1 - team);
    if (Distance2D(pos, goal) < c_fShootingRange) {
        goal.y = QvRndFloatRange(-c_fShotSpread, c_fShotSpread);
        return ShootAt(team, player, goal);
    }
    // A long ball forward, anywhere across the pitch.
    const float halfWidth = Pitch.PlayAreaMaxPos().y * c_fPassSpread;
    const QvVec3 target = {pos.x + CPlayer::AttackingDirection(team).x * c_fPassLength,
                           QvRndFloatRange(-halfWidth, halfWidth), 0.0f};
    return KickTowards(team, player, target, &CKickBall::RunningLowKick);
}

void Chase(int32_t team, int32_t player) {
    if (PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction) return;
    if (CanSwing(team, player) && SwingAtBall(team, player)) return;
    const QvVec3 ahead = Ball.GetFuturePos(c_iLookAheadFrames);
    PlayerAnim.MoveToTargetPos(team, player, CPlayerAnim::eState_SprintToTargetPos, {ahead.x, ahead.y, 0.0f}, false);
}

void GuardGoal(int32_t team, const QvVec3& ball) {
    const QvVec3 goal = Pitch.GetGoalCentre(team);
    QvVec3 d = {ball.x - goal.x, ball.y - goal.y, 0.0f};
    const float len = QvSqrt(d.x * d.x + d.y * d.y);
    const float out = len < c_fKeeperLeash ? len : c_fKeeperLeash;
    if (len > 0.0f) d = {d.x / len * out, d.y / len * out, 0.0f};
    PlayerAnim.MoveToTargetPos(team, 0, CPlayerAnim::eState_RunToTargetPos, {goal.x + d.x, goal.y + d.y, 0.0f}, false);
    if (!CanSwing(team, 0)) return;
    // A shot is parried wide of the post, behind the goal line; a slow ball
    // is kicked long.
    if (QvVec3Length(Ball.m_vVel) > c_fParrySpeed) {
        const float side = ball.y < goal.y ? -1.0f : 1.0f;
        const QvVec3 wide = {goal.x - CPlayer::AttackingDirection(team).x * c_fParryDepth,
                             goal.y + side * c_fParryWidth, 0.0f};
        KickTowards(team, 0, wide, &CKickBall::RunningLowKick);
        return;
    }
    KickTowards(team, 0, Pitch.GetGoalCentre(1 - team), &CKickBall::RunningChipToHead);
}

void KeepPlace(int32_t team, int32_t player, const QvVec3& ball) {
    QvVec3 place = FormationTypes.GetPlayerPitchPos(team, player);
    place.x = place.x * 0.6f + ball.x * 0.4f;
    place.y = place.y * 0.8f + ball.y * 0.2f;
    PlayerAnim.MoveToTargetPos(team, player, CPlayerAnim::eState_JogToTargetPos, place, false);
}

// The restart taker aims: a corner at the penalty spot, a throw or a goal
// kick to the nearest team-mate.
void AimRestartTaker(int32_t state) {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    QvVec3 target = {0.0f, 0.0f, 0.0f};
    if (state == eGamePlay_TakingCorner) {
        const QvVec2 spot = Pitch.End(1 - team).PenaltySpotPos;
        target = {spot.x, spot.y, 0.0f};
    } else {
        float best = 1e38f;
        for (int32_t p = 1; p < 5; ++p) {
            if (p == taker || !IsPlayerActive(team, p)) continue;
            const float d = Distance2D(PlayerAnim.Pos(team, p), Ball.GetPos());
            if (d < best) {
                best = d;
                target = PlayerAnim.Pos(team, p);
            }
        }
    }
    AimWidget.SetTargetPos(team, taker, {target.x, target.y, 0.0f});
}

} // namespace

// A first-time kick is worth a swing: the ball is free to kick and near his
// feet now, so that it is still within his reach at the contact frame.
bool CanSwing(int32_t team, int32_t player) {
    if (!CRunningLongPass::IsAbleToDo(team, player) || !IsBallKickable()) return false;
    const QvVec3 ball = Ball.GetPos();
    return Distance2D(PlayerAnim.Pos(team, player), ball) < c_fSwingReach && ball.z < Ball_c_fMaxControlHeight;
}

float Distance2D(const QvVec3& a, const QvVec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return QvSqrt(dx * dx + dy * dy);
}

int32_t Chaser(int32_t team, const QvVec3& ball) {
    int32_t best = -1;
    float bestDist = 1e38f;
    for (int32_t p = 1; p < 5; ++p) {
        if (!IsPlayerActive(team, p)) continue;
        const float d = Distance2D(PlayerAnim.Pos(team, p), ball);
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
    }
    return best;
}

void Decide(void*) {
    const int32_t state = GamePlayState.State();
    if (state == eGamePlay_TakingThrowIn || state == eGamePlay_TakingCorner || state == eGamePlay_TakingGoalKick) {
        AimRestartTaker(state);
        return;
    }
    if (state != eGamePlay_InPlay) return;
    const QvVec3 ball = Ball.GetPos();
    for (int32_t t = 0; t < 2; ++t) {
        const int32_t chaser = Chaser(t, ball);
        for (int32_t p = 0; p < 5; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            if (p == chaser)
                Chase(t, p);
            else if (p == 0)
                GuardGoal(t, ball);
            else
                KeepPlace(t, p, ball);
        }
    }
}

} // namespace StandInPlayers
