/*
 * Answers yes/no questions about where footballers stand and face, from the live PlayerAnim data.
 * The radius and cone tests work on x and y alone, so a player's height does not change their
 * answer.
 */
#include "AI/PlayerUtility/QvPlayerUtilityFuncs.h"

#include "AI/common/QvUtilityFuncs.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

bool IsPosAheadOfPlayer(const QvVec3& pos, int32_t team, int32_t player) {
    const QvVec3& p = PlayerAnim.Pos(team, player);
    return IsAheadOf(team, pos, {p.x, p.y, 0.0f});
}

bool IsPosNotAheadOfPlayer(const QvVec3& pos, int32_t team, int32_t player) {
    return !IsPosAheadOfPlayer(pos, team, player);
}

bool IsPosClearOfOpponents(int32_t team, float radius, const QvVec3& pos) {
    const int32_t other = 1 - team;
    // Comparing squares avoids a root; a player exactly on the radius still leaves the spot clear.
    const float radiusSq = radius * radius;
    for (int32_t p = 0; p < 5; ++p) {
        if (!IsPlayerActive(other, p)) continue;
        const QvVec3& o = PlayerAnim.Pos(other, p);
        const float dx = o.x - pos.x, dy = o.y - pos.y;
        if (dx * dx + dy * dy < radiusSq) return false;
    }
    return true;
}

bool IsPosInPlayersFacingCone(int32_t team, int32_t player, const QvVec3& pos, float fullAngleDegrees) {
    const QvVec3& p = PlayerAnim.Pos(team, player);
    QvVec3 dir;
    QvVec3Normalize(dir, {pos.x - p.x, pos.y - p.y, 0.0f});
    QvVec3 f = PlayerAnim.CurrentFacingDir(team, player);
    f.z = 0.0f;
    // The dot product is compared with the cosine of half the angle: a 90 degree cone gives 45
    // degrees, so it must exceed about 0.707.
    const float halfAngle = fullAngleDegrees * 0.5f * 3.14159265358979f / 180.0f;
    return QvVec3Dot(f, dir) > (float)QvCosDouble(halfAngle);
}
