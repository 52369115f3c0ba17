#include "Player/PlayerAction.h"

#include <cstdio>

#include "Ball/Ball/Ball.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"

CPlayerAction PlayerAction;

namespace {

constexpr const char* c_szFile = "Source\\PlayerAction\\PlayerAction";

bool InRange(int32_t team, int32_t player, const char* op) { return CheckPlayerIndex(team, player, op, c_szFile); }

float Length3(const QvVec3& v) { return QvSqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

QvVec3 Normalized2D(QvVec3 v) {
    v.z = 0.0f;
    const float len = Length3(v);
    if (len > 0.0f) v = {v.x / len, v.y / len, 0.0f};
    return v;
}

} // namespace

void CPlayerAction::Reset() {
    for (auto& team : m_aKickParams)
        for (SKickParams& k : team) k = {};
    for (auto& team : m_avActionStartVelocity)
        for (QvVec3& v : team) v = {0.0f, 0.0f, 0.0f};
    m_iPlayerBeforeKeeperTeam = 0;
    m_iPlayerBeforeKeeper = -1;
    m_iTeamWithBall = 0;
    m_iActionPlayer = -1;
    m_iPlayerWithBall = -1;
    m_bIsAnyPlayerHoldingBall = false;
    m_abIsKeeperReady[0] = m_abIsKeeperReady[1] = false;
}

void CPlayerAction::Write(CRobustSnapshot& snapshot) {
    for (const auto& team : m_avActionStartVelocity)
        for (const QvVec3& v : team) snapshot.WriteVec2(v.x, v.y);
}

void CPlayerAction::Read(CRobustSnapshot& snapshot) {
    for (auto& team : m_avActionStartVelocity)
        for (QvVec3& v : team) snapshot.ReadVec2(v);
}

bool CPlayerAction::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) {
            char label[64];
            std::snprintf(label, sizeof(label), "m_avActionStartVelocity.x (%d, %d): ", t, p);
            if (!CompareSnapShotFloat(snapshot, m_avActionStartVelocity[t][p].x, prefix, label)) same = false;
            std::snprintf(label, sizeof(label), "m_avActionStartVelocity.y (%d, %d): ", t, p);
            if (!CompareSnapShotFloat(snapshot, m_avActionStartVelocity[t][p].y, prefix, label)) same = false;
        }
    return same;
}

void CPlayerAction::WriteBallControl(CRobustSnapshot& snapshot) const {
    snapshot.WriteInt(m_iPlayerBeforeKeeperTeam);
    snapshot.WriteInt(m_iPlayerBeforeKeeper);
    snapshot.WriteInt(m_iTeamWithBall);
    snapshot.WriteInt(m_iActionPlayer);
    snapshot.WriteInt(m_iPlayerWithBall);
    snapshot.WriteBool(m_bIsAnyPlayerHoldingBall);
    snapshot.WriteBool(m_abIsKeeperReady[0]);
    snapshot.WriteBool(m_abIsKeeperReady[1]);
    for (const auto& team : m_aKickParams)
        for (const SKickParams& k : team) {
            snapshot.WriteBool(k.m_bIsPending);
            snapshot.WriteBool(k.m_bIsTargetPos);
            snapshot.WriteVec3(k.m_vTarget.x, k.m_vTarget.y, k.m_vTarget.z);
            snapshot.WriteFloat(k.m_fSpeed);
            snapshot.WriteFloat(k.m_fLift);
            snapshot.WriteFloat(k.m_fCurve);
        }
}

void CPlayerAction::ReadBallControl(CRobustSnapshot& snapshot) {
    // Teams and players index the match's tables.
    snapshot.ReadInt(m_iPlayerBeforeKeeperTeam, 0, 1);
    snapshot.ReadInt(m_iPlayerBeforeKeeper, -1, 4);
    snapshot.ReadInt(m_iTeamWithBall, 0, 1);
    snapshot.ReadInt(m_iActionPlayer, -1, 4);
    snapshot.ReadInt(m_iPlayerWithBall, -1, 4);
    snapshot.ReadBool(m_bIsAnyPlayerHoldingBall);
    snapshot.ReadBool(m_abIsKeeperReady[0]);
    snapshot.ReadBool(m_abIsKeeperReady[1]);
    for (auto& team : m_aKickParams)
        for (SKickParams& k : team) {
            snapshot.ReadBool(k.m_bIsPending);
            snapshot.ReadBool(k.m_bIsTargetPos);
            snapshot.ReadVec3(k.m_vTarget);
            snapshot.ReadFloat(k.m_fSpeed);
            snapshot.ReadFloat(k.m_fLift);
            snapshot.ReadFloat(k.m_fCurve);
        }
}

bool CPlayerAction::CompareBallControl(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = true;
    same = CompareSnapShotInt(snapshot, m_iPlayerBeforeKeeperTeam, prefix, "PlayerAction TeamBeforeTouchingKeeper: ") && same;
    same = CompareSnapShotInt(snapshot, m_iPlayerBeforeKeeper, prefix, "PlayerAction PlayerBeforeTouchingKeeper: ") && same;
    same = CompareSnapShotInt(snapshot, m_iTeamWithBall, prefix, "PlayerAction Team: ") && same;
    same = CompareSnapShotInt(snapshot, m_iActionPlayer, prefix, "PlayerAction Player: ") && same;
    same = CompareSnapShotInt(snapshot, m_iPlayerWithBall, prefix, "PlayerAction PlayerWithBall: ") && same;
    same = CompareSnapShotBool(snapshot, m_bIsAnyPlayerHoldingBall, prefix, "PlayerAction IsPlayerHoldingBall: ") && same;
    same = CompareSnapShotBool(snapshot, m_abIsKeeperReady[0], prefix, "PlayerAction IsReadyStance[Home]: ") && same;
    same = CompareSnapShotBool(snapshot, m_abIsKeeperReady[1], prefix, "PlayerAction IsReadyStance[Away]: ") && same;
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) {
            const SKickParams& k = m_aKickParams[t][p];
            char label[64];
            std::snprintf(label, sizeof(label), "PlayerAction AreKickParamsSpecified (%d, %d): ", t, p);
            same = CompareSnapShotBool(snapshot, k.m_bIsPending, prefix, label) && same;
            std::snprintf(label, sizeof(label), "PlayerAction IsKickTargetPos (%d, %d): ", t, p);
            same = CompareSnapShotBool(snapshot, k.m_bIsTargetPos, prefix, label) && same;
            const float dir[3] = {k.m_vTarget.x, k.m_vTarget.y, k.m_vTarget.z};
            for (int i = 0; i < 3; ++i) {
                std::snprintf(label, sizeof(label), "PlayerAction KickDir.%c (%d, %d): ", "xyz"[i], t, p);
                same = CompareSnapShotFloat(snapshot, dir[i], prefix, label) && same;
            }
            std::snprintf(label, sizeof(label), "PlayerAction KickMag (%d, %d): ", t, p);
            same = CompareSnapShotFloat(snapshot, k.m_fSpeed, prefix, label) && same;
            std::snprintf(label, sizeof(label), "PlayerAction KickLift (%d, %d): ", t, p);
            same = CompareSnapShotFloat(snapshot, k.m_fLift, prefix, label) && same;
            std::snprintf(label, sizeof(label), "PlayerAction KickCurve (%d, %d): ", t, p);
            same = CompareSnapShotFloat(snapshot, k.m_fCurve, prefix, label) && same;
        }
    return same;
}

void CPlayerAction::SetActionPlayer(int32_t player) { m_iActionPlayer = player; }

void CPlayerAction::SetPlayerWithBall(int32_t player) {
    m_iPlayerWithBall = player;
    if (player == -1) {
        m_bIsAnyPlayerHoldingBall = false;
        Ball.SetAnimated(false);
    }
}

bool CPlayerAction::IsPlayerWithBall(int32_t team, int32_t player) const {
    return team == m_iTeamWithBall && player == m_iPlayerWithBall;
}

bool CPlayerAction::IsPlayerHoldingBall(int32_t team, int32_t player) const {
    return m_bIsAnyPlayerHoldingBall && IsPlayerWithBall(team, player);
}

int32_t CPlayerAction::NearestPlayerInTeamToPos(int32_t team, bool includeKeeper, const QvVec3& pos) const {
    if (!InRange(team, 0, "CPlayerAction::NearestPlayerInTeamToPos")) return 0;
    int32_t best = 0;
    float bestDist = 1e38f;
    for (int32_t p = includeKeeper ? 0 : 1; p < 5; ++p) {
        if (!Players[team][p].IsActive) continue;
        const float d = Length3(PlayerAnim.Pos(team, p) - pos);
        if (d < bestDist) {
            bestDist = d;
            best = p;
        }
    }
    return best;
}

void CPlayerAction::SetKickParams(int32_t team, int32_t player, bool isTargetPos, const QvVec3* vector, float speed,
                                  float lift, float curve) {
    if (!InRange(team, player, "CPlayerAction::SetKickParams")) return;
    SKickParams& k = m_aKickParams[team][player];
    k.m_bIsPending = false;
    if (!vector) return;
    k.m_bIsTargetPos = isTargetPos;
    k.m_vTarget = *vector;
    k.m_fSpeed = speed;
    k.m_fLift = lift;
    k.m_fCurve = curve;
    k.m_bIsPending = true;
}

void CPlayerAction::ApplyKickParamsToBall(int32_t team, int32_t player) {
    if (!InRange(team, player, "CPlayerAction::ApplyKickParamsToBall")) return;
    SKickParams& k = m_aKickParams[team][player];
    if (k.m_bIsTargetPos) k.m_vTarget = k.m_vTarget - Ball.GetPos();
    k.m_vTarget = Normalized2D(k.m_vTarget);
    Ball.m_vVel = {k.m_vTarget.x * k.m_fSpeed, k.m_vTarget.y * k.m_fSpeed, k.m_fLift};
    Ball.m_fCurve = k.m_fCurve;
}

bool CPlayerAction::IsKicking(int32_t team, int32_t player) const {
    if (team < 0 || player < 0 || team > 1 || player > 4) return false;
    const int32_t a = PlayerAnim.CurrentAnimType(team, player);
    return a >= CPlayerAnim::eAT_StandToFloorPassForward && a <= CPlayerAnim::eAT_RunWithBallToShoot;
}

QvVec3 CPlayerAction::GetActionStartVelocity(int32_t team, int32_t player) const {
    if (!InRange(team, player, "CPlayerAction::GetActionStartVelocity")) return {0.0f, 0.0f, 0.0f};
    return m_avActionStartVelocity[team][player];
}

void CPlayerAction::SetActionStartVelocity(int32_t team, int32_t player, const QvVec3& v) {
    if (!InRange(team, player, "CPlayerAction::SetActionStartVelocity")) return;
    m_avActionStartVelocity[team][player] = {v.x, v.y, 0.0f};
}

float CPlayerAction::DistanceToBall(int32_t team, int32_t player) const {
    if (!InRange(team, player, "CPlayerAction::DistanceToBall")) return 1e38f;
    QvVec3 d = Ball.GetPos() - PlayerAnim.Pos(team, player);
    d.z = 0.0f;
    return Length3(d);
}

void CPlayerAction::Update() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (Players[t][p].IsActive && PlayerAnim.State(t, p) == CPlayerAnim::eState_DoingAction) CShoot::Update(t, p);
}

bool CShoot::IsAbleToDo(int32_t team, int32_t player) {
    if (!IsPlayerActive(team, player)) return false;
    if (PlayerAnim.State(team, player) == CPlayerAnim::eState_DoingAction) return false;
    if (PlayerAction.m_bIsAnyPlayerHoldingBall || Ball.IsAnimated()) return false;
    return PlayerAction.DistanceToBall(team, player) < c_fReach && Ball.GetPos().z < c_fMaxContactHeight;
}

bool CShoot::KickTowardsPos(int32_t team, int32_t player, const QvVec3& target, float speed, float lift) {
    if (!IsAbleToDo(team, player)) return false;
    if (speed > c_fMaxBallSpeed) speed = c_fMaxBallSpeed;
    PlayerAction.SetKickParams(team, player, true, &target, speed, lift, 0.0f);
    PlayerAnim.SetCurrentAnimType(team, player, CPlayerAnim::eAT_RunWithBallToShoot);
    PlayerAnim.SetState_DoingAction(team, player);
    return true;
}

void CShoot::Update(int32_t team, int32_t player) {
    if (PlayerAnim.CurrentAnimType(team, player) != CPlayerAnim::eAT_RunWithBallToShoot) return;
    if (!PlayerAnim.IsAtBallContactFrame(team, player)) return;
    // The ball may have rolled away during the wind-up: then the kick misses.
    if (PlayerAction.DistanceToBall(team, player) >= c_fReach || Ball.GetPos().z >= c_fMaxContactHeight) return;
    if (Ball.IsAnimated() || PlayerAction.m_bIsAnyPlayerHoldingBall) return;
    PlayerAction.m_iTeamWithBall = team;
    PlayerAction.SetActionPlayer(player);
    PlayerAction.ApplyKickParamsToBall(team, player);
    PlayerAction.SetPlayerWithBall(-1);
    Ball.PlayKickSound();
}
