#include "Player/Player.h"

#include <cstdio>

#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvSkel/QvSkel.h"

CPlayer Players[2][5];

namespace {
constexpr const char* c_szFile = "Source\\Player\\Player";
constexpr const char* c_szSkelType = "PlayerAvatar/MalePlayer_LOD0";

QvSkelType* s_pSkelType = nullptr;
} // namespace

bool CPlayer::Load() {
    if (!QvSkel.LoadType(s_pSkelType, c_szSkelType)) return false;
    for (auto& team : Players)
        for (CPlayer& p : team)
            if (!s_pSkelType->CreateInst(p.SkelInst, "Player")) return false;
    return true;
}

void CPlayer::Release() {
    for (auto& team : Players)
        for (CPlayer& p : team) {
            if (p.SkelInst) p.SkelInst->Release();
            p.SkelInst = nullptr;
        }
    if (s_pSkelType) s_pSkelType->Release();
    s_pSkelType = nullptr;
}

QvSkelType* CPlayer::GetSkelType() { return s_pSkelType; }

QvSkelInst* CPlayer::GetSkelInst(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return nullptr;
    return Players[team][player].SkelInst;
}

CPlayer& PlayerSlot(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "PlayerSlot", c_szFile)) return Players[0][0];
    return Players[team][player];
}

bool IsPlayerActive(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return false;
    return Players[team][player].IsActive;
}

void CPlayer::SetAllPlayersActive(bool active) {
    for (auto& team : Players)
        for (CPlayer& p : team) p.IsActive = active;
}

void CPlayer::SetAllPlayersJoined(bool joined) {
    for (auto& team : Players)
        for (CPlayer& p : team) p.IsJoined = joined;
}

void CPlayer::ResetAllSlots() {
    for (auto& team : Players)
        for (CPlayer& p : team) p.IsActive = p.IsJoined = p.IsOnPitch = false;
}

void CPlayer::SeparatePlayers() {
    for (int32_t a = 0; a < 10; ++a) {
        const int32_t ta = a / 5, pa = a % 5;
        if (!Players[ta][pa].IsActive) continue;
        for (int32_t b = a + 1; b < 10; ++b) {
            const int32_t tb = b / 5, pb = b % 5;
            if (!Players[tb][pb].IsActive) continue;
            CPlayerAnim::SInst& A = PlayerAnim.Inst(ta, pa);
            CPlayerAnim::SInst& B = PlayerAnim.Inst(tb, pb);
            const float dx = B.Pos().x - A.Pos().x;
            const float dy = B.Pos().y - A.Pos().y;
            const float dist = QvSqrt(dx * dx + dy * dy);
            if (dist == 0.0f || dist >= c_fSeparationDistance) continue;
            const float nx = dx / dist, ny = dy / dist;
            // Equal shares: the tackle skills that weigh them come with the
            // abilities.
            const float push = (c_fSeparationDistance - dist) * 0.5f;
            B.Pos().x = B.Pos().x + nx * push;
            B.Pos().y = B.Pos().y + ny * push;
            A.Pos().x = A.Pos().x - nx * push;
            A.Pos().y = A.Pos().y - ny * push;
        }
    }
}

void CPlayer::UpdateCollision() {
    for (auto& team : Players)
        for (CPlayer& p : team) p.IsOnPitch = p.IsActive;
}

QvVec3 CPlayer::AttackingDirection(int32_t team) {
    return (team == 1) == Pitch.AreEndsSwapped() ? QvVec3{1.0f, 0.0f, 0.0f} : QvVec3{-1.0f, 0.0f, 0.0f};
}

bool CPlayer::SphereQuery(int32_t team, int32_t player, const QvVec3& centre, float radius, float& distance,
                          QvVec3& normal) {
    if (!IsPlayerActive(team, player)) return false;
    const QvVec3 base = PlayerAnim.Pos(team, player);
    if (centre.z - radius > base.z + c_fBodyHeight || centre.z + radius < base.z) return false;
    const float dx = centre.x - base.x;
    const float dy = centre.y - base.y;
    const float d = QvSqrt(dx * dx + dy * dy);
    if (d - c_fBodyRadius >= radius) return false;
    distance = d - c_fBodyRadius;
    if (d > 0.0f)
        normal = {dx / d, dy / d, 0.0f};
    else
        normal = {1.0f, 0.0f, 0.0f};
    if (distance < 0.0f) distance = 0.0f;
    return true;
}

void CPlayer::Write(CRobustSnapshot& snapshot) {
    for (const auto& team : Players)
        for (const CPlayer& p : team) {
            snapshot.WriteBool(p.IsActive);
            snapshot.WriteBool(p.IsJoined);
        }
}

void CPlayer::Read(CRobustSnapshot& snapshot) {
    for (auto& team : Players)
        for (CPlayer& p : team) {
            snapshot.ReadBool(p.IsActive);
            snapshot.ReadBool(p.IsJoined);
        }
}

bool CPlayer::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) {
            char label[48];
            std::snprintf(label, sizeof(label), "Player IsActive (%d, %d): ", t, p);
            if (!CompareSnapShotBool(snapshot, Players[t][p].IsActive, prefix, label)) same = false;
            std::snprintf(label, sizeof(label), "Player IsJoined (%d, %d): ", t, p);
            if (!CompareSnapShotBool(snapshot, Players[t][p].IsJoined, prefix, label)) same = false;
        }
    return same;
}

void StopOutfieldPlayers() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p)
            if (Players[t][p].IsActive) PlayerAnim.StandStill(t, p);
}
