#include "StandInPlayers.h"

#include <cmath>

#include "Ball/Ball/Ball.h"
#include "Game/GamePlay/GamePlay.h"
#include "Game/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "Team/FormationTypes.h"

namespace StandInPlayers {

namespace {

constexpr int32_t c_iLookAheadFrames = 8;
constexpr float c_fShootingRange = 2500.0f;
constexpr float c_fShotSpeed = 45.0f;
constexpr float c_fPassSpeed = 28.0f;
constexpr float c_fKeeperLeash = 350.0f;

float Distance2D(const QvVec3& a, const QvVec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return (float)std::sqrt((double)(dx * dx + dy * dy));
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

void Chase(int32_t team, int32_t player) {
    if (PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction) return;
    if (CShoot::IsAbleToDo(team, player)) {
        QvVec3 goal = Pitch.GetGoalCentre(1 - team);
        const float dist = Distance2D(PlayerAnim.Pos(team, player), goal);
        goal.y = QvRndFloatRange(-400.0f, 400.0f);
        const bool shoot = dist < c_fShootingRange;
        CShoot::KickTowardsPos(team, player, goal, shoot ? c_fShotSpeed : c_fPassSpeed, shoot ? 3.0f : 1.0f);
        return;
    }
    const QvVec3 ahead = Ball.GetFuturePos(c_iLookAheadFrames);
    PlayerAnim.MoveToTargetPos(team, player, CPlayerAnim::eState_SprintToTargetPos, {ahead.x, ahead.y, 0.0f}, false);
}

void GuardGoal(int32_t team, const QvVec3& ball) {
    const QvVec3 goal = Pitch.GetGoalCentre(team);
    QvVec3 d = {ball.x - goal.x, ball.y - goal.y, 0.0f};
    const float len = (float)std::sqrt((double)(d.x * d.x + d.y * d.y));
    const float out = len < c_fKeeperLeash ? len : c_fKeeperLeash;
    if (len > 0.0f) d = {d.x / len * out, d.y / len * out, 0.0f};
    PlayerAnim.MoveToTargetPos(team, 0, CPlayerAnim::eState_RunToTargetPos, {goal.x + d.x, goal.y + d.y, 0.0f}, false);
    if (CShoot::IsAbleToDo(team, 0)) CShoot::KickTowardsPos(team, 0, Pitch.GetGoalCentre(1 - team), c_fPassSpeed, 8.0f);
}

void KeepPlace(int32_t team, int32_t player, const QvVec3& ball) {
    QvVec3 place = FormationTypes.GetPlayerPitchPos(team, player);
    place.x = place.x * 0.6f + ball.x * 0.4f;
    place.y = place.y * 0.8f + ball.y * 0.2f;
    PlayerAnim.MoveToTargetPos(team, player, CPlayerAnim::eState_JogToTargetPos, place, false);
}

} // namespace

void Decide(void*) {
    if (GamePlayState.State() != eGamePlay_InPlay) return;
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
