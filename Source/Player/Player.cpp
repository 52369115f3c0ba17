#include "Player/Player.h"

#include <cstdio>
#include <emmintrin.h>

#include "AI/common/QvUtilityFuncs.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerNeighbours.h"
#include "PlayerRecords/PlayerAbilities.h"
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

template <class F>
void ForEachRecord(F f) {
    for (auto& team : Players)
        for (CPlayer& p : team) f(p);
}

template <class T>
void ReleaseAndClear(T*& p) {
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

// ------------------------------------------------------------ the bodies

// The bones the collision table reads lie below this; their parents too.
constexpr int32_t c_iPoseBones = CPlayerAnim::c_iNumBones;

// The pose a body's meshes were last given, the bones' positions and
// rotations and the world matrix as they stood then: the meshes' matrices
// are built from it only when a query comes near, with the bits the bone
// matrices would have given when it was taken.
struct SBodyPose final : QvCollMatrixSource {
    const QvSkelType* pType = nullptr;
    int32_t iBones = 0; // the bones the table reads and their parents
    QvVec3 avPos[c_iPoseBones];
    QvQuat aqRot[c_iPoseBones];
    QvMat4 World;
    QvMat4 aBones[c_iPoseBones];
    bool bBuilt = false;

    void OwedMatrix(int32_t mesh, QvMat4& out) override {
        if (!bBuilt) {
            QvSkelInst::BuildPoseMatrices(*pType, iBones, avPos, aqRot, aBones);
            bBuilt = true;
        }
        QvMat4Multiply(out, aBones[PlayerAnimTable::c_aCollMeshTable[mesh].m_iBone], World);
    }
};
SBodyPose s_aBodyPoses[2][5];

// The farthest a collision mesh Type's vertex lies from its origin, kept
// per table row for the Type and revision it was taken from.
// The SSE root, which IEEE-754 defines exactly and the C library does not enter.
double Root(double x) {
    const __m128d d = _mm_set_sd(x);
    return _mm_cvtsd_f64(_mm_sqrt_sd(d, d));
}

struct SVertexReach {
    const QvCollMeshType* pType = nullptr;
    uint32_t uRevision = 0;
    int32_t iVerts = 0;
    double fReach = 0.0;
};
SVertexReach s_aVertexReach[CPlayer::c_iNumCollMeshes];

double VertexReach(int32_t row, const QvCollMeshType& t) {
    SVertexReach& r = s_aVertexReach[row];
    if (r.pType != &t || r.uRevision != t.m_uRevision || r.iVerts != t.m_iNumVerts) {
        double most = 0.0;
        for (int32_t i = 0; i < t.m_iNumVerts; ++i) {
            const QvVec3& v = t.m_pVerts[i];
            const double d2 = (double)v.x * v.x + (double)v.y * v.y + (double)v.z * v.z;
            if (d2 > most) most = d2;
        }
        r = {&t, t.m_uRevision, t.m_iNumVerts, Root(most)};
    }
    return r.fReach;
}

// The largest stretch of a vector by the rotation elements of q: with
// n = |q|^2 they are n times a rotation plus (1 - n) times the identity.
double Stretch(const QvQuat& q) {
    const double n = (double)q.x * q.x + (double)q.y * q.y + (double)q.z * q.z + (double)q.w * q.w;
    return n + __builtin_fabs(1.0 - n);
}

// A box about the pose's world position that holds every vertex the meshes'
// owed matrices give. A bone matrix stretches by at most its rotation's
// stretch times its parent's, and moves the origin by at most its position's
// length so stretched plus the parent's reach. False for a pose that is not
// finite.
bool LooseBodyBox(const SBodyPose& pose, const CPlayer& p, QvVec3& min, QvVec3& max) {
    double stretch[c_iPoseBones], reach[c_iPoseBones];
    for (int32_t b = 0; b < pose.iBones; ++b) {
        const QvVec3& t = pose.avPos[b];
        const double s = Stretch(pose.aqRot[b]);
        const double len = Root((double)t.x * t.x + (double)t.y * t.y + (double)t.z * t.z);
        const int32_t parent = pose.pType->m_pBones[b].m_iParent;
        if (parent >= 0 && parent < b) {
            stretch[b] = s * stretch[parent];
            reach[b] = len * stretch[parent] + reach[parent];
        } else {
            stretch[b] = s;
            reach[b] = len;
        }
    }
    double model = 0.0;
    for (int32_t i = 0; i < CPlayer::c_iNumCollMeshes; ++i) {
        const QvCollMeshType* type = p.CollMeshInsts[i]->m_pType;
        if (!type) continue;
        const int32_t b = PlayerAnimTable::c_aCollMeshTable[i].m_iBone;
        const double r = VertexReach(i, *type) * stretch[b] + reach[b];
        if (r > model) model = r;
    }
    const auto& w = pose.World.m;
    double f2 = 0.0;
    for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) f2 += (double)w[i][j] * w[i][j];
    const double h = model * Root(f2);
    const double at = __builtin_fabs(w[3][0]) + __builtin_fabs(w[3][1]) + __builtin_fabs(w[3][2]);
    // Far more than the rounding of the meshes' f32 transforms and of this.
    const double e = h * 1.001 + (h + at) * 1e-4 + 1e-2;
    if (!(e < 1e30)) return false;
    min = {(float)(w[3][0] - e), (float)(w[3][1] - e), (float)(w[3][2] - e)};
    max = {(float)(w[3][0] + e), (float)(w[3][1] + e), (float)(w[3][2] + e)};
    return true;
}

// The pose is taken when the bone matrices are owed, so that they were
// going to be built from it; otherwise (or with a pose the box cannot
// bound) the meshes are given their matrices now.
bool OweBodyMatrices(CPlayer& p, SBodyPose& pose) {
    const QvSkelInst& skel = *p.SkelInst;
    const QvSkelType* type = skel.m_pType;
    static int32_t s_iBones = [] {
        int32_t most = 0;
        for (const PlayerAnimTable::SCollMeshRow& row : PlayerAnimTable::c_aCollMeshTable)
            if (row.m_iBone + 1 > most) most = row.m_iBone + 1;
        return most;
    }();
    if (!type || !skel.m_pBones || s_iBones > c_iPoseBones || type->m_iNumBones < s_iBones ||
        skel.m_iOwedBoneMatrices < s_iBones)
        return false;
    pose.pType = type;
    pose.iBones = s_iBones;
    for (int32_t b = 0; b < s_iBones; ++b) {
        pose.avPos[b] = skel.m_pBones[b].m_vPos;
        pose.aqRot[b] = skel.m_pBones[b].m_qRot;
    }
    pose.World = skel.m_WorldMatrix;
    pose.bBuilt = false;
    QvVec3 min, max;
    if (!LooseBodyBox(pose, p, min, max)) return false;
    for (int32_t i = 0; i < CPlayer::c_iNumCollMeshes; ++i) p.CollMeshInsts[i]->SetMatrixOwed(&pose, i);
    p.CollVolInst->DeferBounds(min, max);
    return true;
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
            const float base =
                PlayerAbilities.InGameValue(t, p, CPlayerAbilities::eAbility_StaminaRecovery) * 0.2f + 1.0f;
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

namespace {

void UpdateBodyCollision(CPlayer& p, SBodyPose& pose) {
    p.IsOnPitch = p.IsActive;
    if (!p.IsActive || !p.SkelInst || !p.CollVolInst) return;
    // The bodies are rebuilt only when a query comes near them: most frames
    // the ball is far from most players.
    if (!CPlayer::s_bEagerCollision && OweBodyMatrices(p, pose)) return;
    for (int32_t i = 0; i < CPlayer::c_iNumCollMeshes; ++i) {
        QvCollMeshInst* mesh = p.CollMeshInsts[i];
        QvMat4 m;
        QvMat4Multiply(m, p.SkelInst->BoneMatrix(PlayerAnimTable::c_aCollMeshTable[i].m_iBone),
                       p.SkelInst->m_WorldMatrix);
        mesh->SetMatrixDeferred(m);
        if (CPlayer::s_bEagerCollision) mesh->Refresh();
    }
    if (CPlayer::s_bEagerCollision)
        p.CollVolInst->UpdateBounds();
    else
        p.CollVolInst->DeferBounds();
}

} // namespace

void CPlayer::UpdateCollision() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t i = 0; i < 5; ++i) UpdateBodyCollision(Players[t][i], s_aBodyPoses[t][i]);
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
