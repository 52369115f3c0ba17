#include "Player/Player.h"

#include <cstdio>

#include "AI/common/QvUtilityFuncs.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerNeighbours.h"
#include "PlayerRecords/PlayerStats.h"
#include "QvSystem/QvCollMesh/QvCollMesh.h"
#include "QvSystem/QvCollVol/QvCollVol.h"
#include "QvSystem/QvConfig/QvDebug/QvDebug.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"

CPlayer Players[2][5];
CPlayer::SGhostFlags CPlayer::GhostFlags[2];

namespace {
constexpr const char* c_szFile = "Source\\Player\\Player";
constexpr const char* c_szSkelType = "PlayerAvatar/MalePlayer_LOD0";
constexpr const char* c_szReceiveSound = "Game/Player/receive_ball";

QvSkelType* s_pSkelType = nullptr;
QvSoundType* s_pReceiveSound = nullptr;
QvCollMeshType* s_apCollMeshTypes[CPlayer::c_iNumCollMeshes] = {};

template <class F> void ForEachRecord(F f) {
    for (auto& team : Players)
        for (CPlayer& p : team) f(p);
}

template <class T> void ReleaseAndClear(T*& p) {
    if (p) p->Release();
    p = nullptr;
}

float TackleSkill(int32_t team, int32_t player) {
    return PlayerAbilities.InGameValue(team, player, CPlayerAbilities::eAbility_TackleSkill);
}

// The run of a sprint's direction; -1 for a state that is not a sprint.
int32_t RunOfSprint(int32_t state) {
    switch (state) {
    case CPlayerAnim::eState_SprintToTargetPos: return CPlayerAnim::eState_RunToTargetPos;
    case CPlayerAnim::eState_SprintForwardLeftToTargetPos: return CPlayerAnim::eState_RunForwardLeftToTargetPos;
    case CPlayerAnim::eState_SprintForwardRightToTargetPos: return CPlayerAnim::eState_RunForwardRightToTargetPos;
    default: return -1;
    }
}

// Stamina regained per frame, before the recovery ability's factor.
float RecoveryRate(int32_t state) {
    switch (state) {
    case CPlayerAnim::eState_TargetPosReached: return 0.2f;
    case CPlayerAnim::eState_WalkToTargetPos: return 0.15f;
    case CPlayerAnim::eState_JogToTargetPos:
    case CPlayerAnim::eState_SideJogLeftToTargetPos:
    case CPlayerAnim::eState_SideJogRightToTargetPos: return 0.05f;
    default: return 0.0f;
    }
}

bool CreateCollisionVolume(CPlayer& p) {
    for (int32_t i = 0; i < CPlayer::c_iNumCollMeshes; ++i)
        if (!s_apCollMeshTypes[i]->CreateInst(p.CollMeshInsts[i], PlayerAnimTable::c_aCollMeshTable[i].m_szName))
            return false;
    if (!QvCollVol.CreateInst(p.CollVolInst, "Player")) return false;
    for (QvCollMeshInst* mesh : p.CollMeshInsts)
        if (!p.CollVolInst->AddCollMeshInst(mesh)) return false;
    return true;
}
} // namespace

bool CPlayer::Load() {
    if (!QvSkel.LoadType(s_pSkelType, c_szSkelType)) return false;
    // The bodies follow bones of the table: a skeleton without them cannot carry them.
    for (const PlayerAnimTable::SCollMeshRow& row : PlayerAnimTable::c_aCollMeshTable)
        if (row.m_iBone >= s_pSkelType->m_iNumBones) {
            QvDebug.Message("[CPlayer::Load] Skeleton \"%s\" has no bone %d for collision mesh \"%s\"!", c_szSkelType,
                            row.m_iBone, row.m_szName);
            return false;
        }
    if (!QvSound.LoadType(s_pReceiveSound, c_szReceiveSound)) return false;
    for (int32_t i = 0; i < c_iNumCollMeshes; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "Game/Player/%s", PlayerAnimTable::c_aCollMeshTable[i].m_szName);
        if (!QvCollMesh.LoadType(s_apCollMeshTypes[i], name)) return false;
    }
    for (auto& team : Players)
        for (CPlayer& p : team) {
            if (!s_pSkelType->CreateInst(p.SkelInst, "Player")) return false;
            if (!CreateCollisionVolume(p)) return false;
        }
    return true;
}

void CPlayer::Release() {
    ForEachRecord([](CPlayer& p) {
        ReleaseAndClear(p.CollVolInst);
        for (QvCollMeshInst*& mesh : p.CollMeshInsts) ReleaseAndClear(mesh);
        if (p.IsSkelInstAdopted) p.SkelInst = nullptr;
        ReleaseAndClear(p.SkelInst);
        p.IsSkelInstAdopted = false;
    });
    for (QvCollMeshType*& type : s_apCollMeshTypes) ReleaseAndClear(type);
    ReleaseAndClear(s_pReceiveSound);
    ReleaseAndClear(s_pSkelType);
}

void CPlayer::Reset() {
    for (SGhostFlags& f : GhostFlags) f = SGhostFlags{};
}

QvSkelType* CPlayer::GetSkelType() { return s_pSkelType; }

bool CPlayer::AdoptSkelInst(int32_t team, int32_t player, QvSkelInst* skel) {
    if (team < 0 || team > 1 || player < 0 || player > 4 || !skel) return false;
    CPlayer& p = Players[team][player];
    if (!p.IsSkelInstAdopted) ReleaseAndClear(p.SkelInst);
    p.SkelInst = skel;
    p.IsSkelInstAdopted = true;
    return true;
}

QvSkelInst* CPlayer::GetSkelInst(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return nullptr;
    return Players[team][player].SkelInst;
}

QvCollVolInst* CPlayer::GetCollVol(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return nullptr;
    return Players[team][player].CollVolInst;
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
    ForEachRecord([active](CPlayer& p) { p.IsActive = active; });
}

void CPlayer::SetAllPlayersJoined(bool joined) {
    ForEachRecord([joined](CPlayer& p) { p.IsJoined = joined; });
}

void CPlayer::ResetAllSlots() {
    ForEachRecord([](CPlayer& p) { p.IsActive = p.IsJoined = p.IsOnPitch = false; });
    Reset();
}

void CPlayer::PlayStealSound(int32_t team, int32_t player) {
    // A bad index is reported and the call goes on: the body read answers
    // the animation's spare record.
    CheckPlayerIndex(team, player, "CPlayer::PlayStealSound", c_szFile);
    if (GameMode == eGameMode_ReplayPlayback || PlayerNeighbours.IsReSimulating() || !s_pReceiveSound) return;
    s_pReceiveSound->Play3D(PlayerAnim.Pos(team, player), PlayerNeighbours.InGameVolume(), 0, false);
}

void CPlayer::PredictPosition(QvVec3& out, int32_t team, int32_t player, int32_t frames) {
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    const QvVec3& vel = PlayerAnim.Vel(team, player);
    const float f = (float)frames;
    out = {pos.x + vel.x * f, pos.y + vel.y * f, vel.z * f};
}

QvVec3 CPlayer::AttackingDirection(int32_t team) {
    return (team == 1) == Pitch.AreEndsSwapped() ? QvVec3{1.0f, 0.0f, 0.0f} : QvVec3{-1.0f, 0.0f, 0.0f};
}

void CPlayer::UpdateStamina() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            float& level = PlayerStats.Player(t, p).StaminaLevel;
            const int32_t state = PlayerAnim.State(t, p);
            const int32_t run = RunOfSprint(state);
            if (run >= 0) {
                if (GameRules.IPU != 0 && PlayerNeighbours.HoldsSpeedBoots(t, p)) continue;
                if (level > 0.0f) level = level + (PlayerAction.IsPlayerWithBall(t, p) ? -0.5f : -0.2f);
                if (level <= 0.0f) {
                    const QvVec3 target = PlayerAnim.TargetPos(t, p);
                    PlayerAnim.MoveToTargetPos(t, p, run, target, false);
                }
                continue;
            }
            // Not held at the maximum: the last gain may pass it.
            const float base = PlayerAbilities.InGameValue(t, p, CPlayerAbilities::eAbility_StaminaRecovery) * 0.2f + 1.0f;
            if (level < PlayerStats.MaxStaminaLevel(t, p)) level = level + base * RecoveryRate(state);
        }
}

void CPlayer::SeparatePlayers() {
    for (int32_t a = 0; a < 10; ++a) {
        const int32_t ta = a / 5, pa = a % 5;
        if (!Players[ta][pa].IsActive) continue;
        for (int32_t b = a + 1; b < 10; ++b) {
            const int32_t tb = b / 5, pb = b % 5;
            if (!Players[tb][pb].IsActive) continue;
            QvVec3 posA = PlayerAnim.Pos(ta, pa);
            QvVec3 posB = PlayerAnim.Pos(tb, pb);
            const QvVec3 d = {posB.x - posA.x, posB.y - posA.y, 0.0f};
            const float dist = QvVec3Length(d);
            if (dist == 0.0f || dist >= c_fSeparationDistance) continue;
            const QvVec3 n = d / dist;
            const float overlap = c_fSeparationDistance - dist;
            // Walking into each other, both step aside to their right.
            if (AreDirectionsAligned(PlayerAnim.Vel(ta, pa), n) && AreDirectionsAligned(PlayerAnim.Vel(tb, pb), -n)) {
                posA.x = posA.x + c_fSidestep * n.y;
                posA.y = posA.y - c_fSidestep * n.x;
                posB.x = posB.x - c_fSidestep * n.y;
                posB.y = posB.y + c_fSidestep * n.x;
            }
            // The better tackler gives way by the larger share.
            const float k = (TackleSkill(ta, pa) - TackleSkill(tb, pb)) * 0.25f;
            const float shareB = overlap * (0.5f - k), shareA = overlap * (0.5f + k);
            posB.x = posB.x + n.x * shareB;
            posB.y = posB.y + n.y * shareB;
            posA.x = posA.x - n.x * shareA;
            posA.y = posA.y - n.y * shareA;
            PlayerAnim.SetPlayerPos2D(ta, pa, posA);
            PlayerAnim.SetPlayerPos2D(tb, pb, posB);
        }
    }
}

void CPlayer::UpdateCollision() {
    ForEachRecord([](CPlayer& p) {
        p.IsOnPitch = p.IsActive;
        if (!p.IsActive || !p.SkelInst || !p.CollVolInst) return;
        // The bodies are rebuilt only when a query comes near them: most
        // frames the ball is far from most players.
        for (int32_t i = 0; i < c_iNumCollMeshes; ++i) {
            QvCollMeshInst* mesh = p.CollMeshInsts[i];
            QvMat4 m;
            QvMat4Multiply(m, p.SkelInst->BoneMatrix(PlayerAnimTable::c_aCollMeshTable[i].m_iBone),
                           p.SkelInst->m_WorldMatrix);
            mesh->SetMatrixDeferred(m);
            if (s_bEagerCollision) mesh->Refresh();
        }
        if (s_bEagerCollision) p.CollVolInst->UpdateBounds();
        else p.CollVolInst->DeferBounds();
    });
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
