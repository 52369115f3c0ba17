#include "Player/PlayerAnim.h"

#include <cmath>
#include <cstdio>

#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerSlotIndex.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"

CPlayerAnim PlayerAnim;

namespace {

constexpr const char* c_szFile = "Source\\Player\\PlayerAnim";
constexpr float c_fPi = 3.14159265358979323846f;
constexpr float c_fTwoPi = 6.28318530717958647692f;
constexpr float c_fHalfPi = 1.5707964f;
constexpr float c_fForwardDiagonal = 0.6544985f;  // 37.5 degrees
constexpr float c_fBackwardDiagonal = 2.4870944f; // 142.5 degrees

struct SGait {
    float fSpeed;       // ground speed, units per frame at game speed 1
    float fFacingOffset; // added to the bearing of the target
};

// Walking is about 1.5 m/s, sprinting about 7 m/s (100 units to the metre).
constexpr SGait c_Gaits[CPlayerAnim::eState_NumberOf] = {
    {0.0f, 0.0f},                   // TargetPosReached
    {3.0f, 0.0f},                   // Walk
    {6.0f, 0.0f},                   // Jog
    {9.0f, 0.0f},                   // Run
    {12.0f, 0.0f},                  // Sprint
    {2.0f, c_fPi},                  // WalkBackwards
    {4.5f, c_fPi},                  // JogBackwards
    {4.5f, c_fHalfPi},              // SideJogLeft
    {4.5f, -c_fHalfPi},             // SideJogRight
    {3.5f, c_fHalfPi},              // StrafeLeft
    {3.5f, -c_fHalfPi},             // StrafeRight
    {2.0f, c_fHalfPi},              // SideStepLeft
    {2.0f, -c_fHalfPi},             // SideStepRight
    {3.0f, c_fForwardDiagonal},     // WalkForwardLeft
    {3.0f, -c_fForwardDiagonal},    // WalkForwardRight
    {2.0f, c_fBackwardDiagonal},    // WalkBackwardLeft
    {2.0f, -c_fBackwardDiagonal},   // WalkBackwardRight
    {9.0f, c_fForwardDiagonal},     // RunForwardLeft
    {9.0f, -c_fForwardDiagonal},    // RunForwardRight
    {4.5f, c_fBackwardDiagonal},    // JogBackwardLeft
    {4.5f, -c_fBackwardDiagonal},   // JogBackwardRight
    {12.0f, c_fForwardDiagonal},    // SprintForwardLeft
    {12.0f, -c_fForwardDiagonal},   // SprintForwardRight
    {0.0f, 0.0f},                   // TeleportToTargetPos
    {0.0f, 0.0f},                   // DoingAction
};

constexpr char c_aszStateNames[CPlayerAnim::eState_NumberOf][32] = {
    "TargetPosReached",          "WalkToTargetPos",            "JogToTargetPos",
    "RunToTargetPos",            "SprintToTargetPos",          "WalkBackwardsToTargetPos",
    "JogBackwardsToTargetPos",   "SideJogLeftToTargetPos",     "SideJogRightToTargetPos",
    "StrafeLeftToTargetPos",     "StrafeRightToTargetPos",     "SideStepLeftToTargetPos",
    "SideStepRightToTargetPos",  "WalkForwardLeftToTargetPos", "WalkForwardRightToTargetPos",
    "WalkBackwardLeftToTargetPos", "WalkBackwardRightToTargetPos", "RunForwardLeftToTargetPos",
    "RunForwardRightToTargetPos", "JogBackwardLeftToTargetPos", "JogBackwardRightToTargetPos",
    "SprintForwardLeftToTargetPos", "SprintForwardRightToTargetPos", "TeleportToTargetPos",
    "DoingAction",
};

struct SAction {
    int32_t iAnimType;
    int32_t iLength;       // frames
    int32_t iContactFrame; // frame at which the ball is met
};

constexpr SAction c_Actions[] = {
    {CPlayerAnim::eAT_StandToThrowIn, 30, 18},          {CPlayerAnim::eAT_KickOffPass, 20, 8},
    {CPlayerAnim::eAT_CornerKick, 26, 12},               {CPlayerAnim::eAT_FreeKick, 26, 12},
    {CPlayerAnim::eAT_StandToFloorPassForward, 20, 8},   {CPlayerAnim::eAT_RunToFloorPassForward, 18, 7},
    {CPlayerAnim::eAT_StandToLongPassForward, 24, 10},   {CPlayerAnim::eAT_RunWithBallToShoot, 22, 9},
};

const SAction* FindAction(int32_t animType) {
    for (const SAction& a : c_Actions)
        if (a.iAnimType == animType) return &a;
    return nullptr;
}

bool IsLocomotion(int32_t state) {
    return state > CPlayerAnim::eState_TargetPosReached && state < CPlayerAnim::eState_TeleportToTargetPos;
}

float WrapAngle(float a) {
    if (a < -c_fPi) return a + c_fTwoPi;
    if (a >= c_fPi) return a - c_fTwoPi;
    return a;
}

float Length2D(float x, float y) { return QvSqrt(x * x + y * y); }

} // namespace

float FacingAngleTowards(const QvVec3& from, const QvVec3& to) {
    return QvAtan2(to.x - from.x, -(to.y - from.y));
}

bool CheckPlayerIndex(int32_t team, int32_t player, const char* operation, const char* file) {
    return IsPlayerSlotInRange(team, player, operation, file);
}

float CPlayerAnim::AverageSpeed(int32_t state) {
    if (state < 0 || state >= eState_NumberOf) return 0.0f;
    return c_Gaits[state].fSpeed;
}

int32_t CPlayerAnim::ActionLength(int32_t animType) {
    const SAction* a = FindAction(animType);
    return a ? a->iLength : 0;
}

int32_t CPlayerAnim::ActionContactFrame(int32_t animType) {
    const SAction* a = FindAction(animType);
    return a ? a->iContactFrame : 0;
}

const char* CPlayerAnim::GetStateName(int32_t state) {
    if (state < 0 || state >= eState_NumberOf) return "Unknown";
    return c_aszStateNames[state];
}

const CPlayerAnim::SInst& CPlayerAnim::Inst(int32_t team, int32_t player) const {
    if (team < 0 || team > 1 || player < 0 || player > 4) return m_Dummy;
    return m_Insts[team][player];
}

CPlayerAnim::SInst& CPlayerAnim::Inst(int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return m_Dummy;
    return m_Insts[team][player];
}

void CPlayerAnim::Reset() {
    for (auto& team : m_Insts)
        for (SInst& inst : team) {
            inst.Vel = {0.0f, 0.0f, 0.0f};
            inst.TargetPos = inst.Pos;
            inst.CurrentFacingAngle = 0.0f;
            inst.DesiredFacingAngle = 0.0f;
            inst.SpeedFactor = 1.0f;
            inst.State = eState_TargetPosReached;
            inst.DeferredState = eState_TargetPosReached;
            inst.AnimType = eAT_None;
            inst.AnimFrame = 0;
        }
    m_Dummy = {};
}

void CPlayerAnim::ResetToStartUp() {
    for (auto& team : m_Insts)
        for (SInst& inst : team) inst = {};
    m_Dummy = {};
}

void CPlayerAnim::MoveToTargetPos(int32_t team, int32_t player, int32_t state, const QvVec3& target, bool force) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::MoveToTargetPos", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    if (!force) {
        const float dx = target.x - inst.Pos.x;
        const float dy = target.y - inst.Pos.y;
        if (dx * dx + dy * dy < c_fArrivalRadius * c_fArrivalRadius) return;
    }
    if (inst.State == eState_TeleportToTargetPos) return;
    inst.SpeedFactor = 1.0f;
    inst.TargetPos = target;
    if (inst.State == eState_DoingAction) {
        inst.DeferredState = state;
    } else {
        inst.DeferredState = eState_TargetPosReached;
        inst.State = state;
    }
}

void CPlayerAnim::TeleportToTargetPos(int32_t team, int32_t player, const QvVec3& target) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::TeleportToTargetPos", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    const float dx = target.x - inst.Pos.x;
    const float dy = target.y - inst.Pos.y;
    if (dx * dx + dy * dy < c_fArrivalRadius * c_fArrivalRadius) return;
    inst.SpeedFactor = 1.0f;
    inst.AnimType = eAT_None;
    inst.AnimFrame = 0;
    inst.TargetPos = target;
    inst.State = eState_TeleportToTargetPos;
    inst.DeferredState = eState_TargetPosReached;
}

void CPlayerAnim::StandStill(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::StandStill", c_szFile)) return;
    MoveToTargetPos(team, player, eState_TargetPosReached, m_Insts[team][player].Pos, true);
}

void CPlayerAnim::SetPlayerPos2D(int32_t team, int32_t player, const QvVec3& pos) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetPlayerPos2D", c_szFile)) return;
    m_Insts[team][player].Pos.x = pos.x;
    m_Insts[team][player].Pos.y = pos.y;
}

void CPlayerAnim::SetDesiredFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetDesiredFacingAngleFromTargetPos", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.DesiredFacingAngle = FacingAngleTowards(inst.Pos, pos);
}

void CPlayerAnim::SetCurrentFacingAngleFromTargetPos(int32_t team, int32_t player, const QvVec3& pos) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetCurrentFacingAngleFromTargetPos", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.DesiredFacingAngle = inst.CurrentFacingAngle = FacingAngleTowards(inst.Pos, pos);
}

bool CPlayerAnim::IsFacingDesiredAngle(int32_t team, int32_t player) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::IsFacingDesiredAngle", c_szFile)) return false;
    const SInst& inst = m_Insts[team][player];
    return std::fabs(inst.CurrentFacingAngle - inst.DesiredFacingAngle) < c_fFacingTolerance;
}

QvVec3 CPlayerAnim::CurrentFacingDir(int32_t team, int32_t player) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::CurrentFacingDir", c_szFile)) return {0.0f, -1.0f, 0.0f};
    float s, c;
    QvSinCos(m_Insts[team][player].CurrentFacingAngle, s, c);
    return {s, -c, 0.0f};
}

void CPlayerAnim::SetCurrentAnimType(int32_t team, int32_t player, int32_t animType) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetCurrentAnimType", c_szFile)) return;
    m_Insts[team][player].AnimType = animType;
    m_Insts[team][player].AnimFrame = 0;
}

int32_t CPlayerAnim::CurrentAnimType(int32_t team, int32_t player) const {
    if (team < 0 || team > 1 || player < 0 || player > 4) return eAT_None;
    return m_Insts[team][player].AnimType;
}

void CPlayerAnim::SetState_DoingAction(int32_t team, int32_t player) {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::SetState_DoingAction", c_szFile)) return;
    SInst& inst = m_Insts[team][player];
    inst.DeferredState = eState_TargetPosReached;
    inst.State = eState_DoingAction;
    inst.AnimFrame = 0;
    PlayerAction.SetActionStartVelocity(team, player, inst.Vel);
}

bool CPlayerAnim::IsAtBallContactFrame(int32_t team, int32_t player) const {
    if (!CheckPlayerIndex(team, player, "CPlayerAnim::IsAtBallContactFrame", c_szFile)) return false;
    const SInst& inst = m_Insts[team][player];
    if (inst.State != eState_DoingAction) return false;
    const SAction* a = FindAction(inst.AnimType);
    return a && inst.AnimFrame == a->iContactFrame;
}

void CPlayerAnim::UpdateInst(SInst& inst) {
    if (inst.State != eState_DoingAction) {
        // Turn at most 20 degrees a frame, the shorter way.
        const float diff = WrapAngle(inst.DesiredFacingAngle - inst.CurrentFacingAngle);
        float step = diff;
        if (step > c_fMaxTurnPerFrame) step = c_fMaxTurnPerFrame;
        if (step < -c_fMaxTurnPerFrame) step = -c_fMaxTurnPerFrame;
        inst.CurrentFacingAngle = WrapAngle(inst.CurrentFacingAngle + step);
    }

    inst.Vel = {0.0f, 0.0f, 0.0f};
    if (inst.State == eState_TeleportToTargetPos) {
        inst.Pos.x = inst.TargetPos.x;
        inst.Pos.y = inst.TargetPos.y;
        inst.State = eState_TargetPosReached;
        return;
    }
    if (inst.State == eState_DoingAction) {
        ++inst.AnimFrame;
        const SAction* a = FindAction(inst.AnimType);
        if (!a || inst.AnimFrame >= a->iLength) {
            inst.AnimType = eAT_None;
            inst.AnimFrame = 0;
            inst.State = inst.DeferredState;
            inst.DeferredState = eState_TargetPosReached;
        }
        return;
    }
    if (!IsLocomotion(inst.State)) return;

    const float dx = inst.TargetPos.x - inst.Pos.x;
    const float dy = inst.TargetPos.y - inst.Pos.y;
    const float dist = Length2D(dx, dy);
    if (dist < c_fArrivalRadius) {
        inst.State = eState_TargetPosReached;
        return;
    }
    inst.DesiredFacingAngle = WrapAngle(FacingAngleTowards(inst.Pos, inst.TargetPos) + c_Gaits[inst.State].fFacingOffset);
    float step = c_Gaits[inst.State].fSpeed * GameRules.GS * inst.SpeedFactor;
    if (step > dist) step = dist;
    inst.Vel = {dx / dist * step, dy / dist * step, 0.0f};
    inst.Pos.x = inst.Pos.x + inst.Vel.x;
    inst.Pos.y = inst.Pos.y + inst.Vel.y;
}

void CPlayerAnim::Update() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (Players[t][p].IsActive) UpdateInst(m_Insts[t][p]);
}

void CPlayerAnim::UpdateAnimatedBall() {}

void CPlayerAnim::WalkOffPitch() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            QvVec3 target;
            target.x = QvRndFloatRange(-250.0f, 250.0f);
            target.y = Pitch.PlayAreaMaxPos().y + QvRndFloatRange(100.0f, 350.0f);
            target.z = 0.0f;
            const int32_t gait = QvRndInt(2) == 0 ? eState_WalkToTargetPos : eState_JogToTargetPos;
            MoveToTargetPos(t, p, gait, target, false);
        }
}

void CPlayerAnim::ScatterPlayers() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!Players[t][p].IsActive) continue;
            SInst& inst = m_Insts[t][p];
            inst.Pos.x = QvRndFloatRange(-250.0f, 250.0f);
            inst.Pos.y = Pitch.PlayAreaMaxPos().y + QvRndFloatRange(100.0f, 350.0f);
            inst.Pos.z = 0.0f;
            QvVec3 target;
            target.x = QvRndFloatRange(Pitch.PlayAreaMinPos().x, Pitch.PlayAreaMaxPos().x);
            target.y = QvRndFloatRange(Pitch.PlayAreaMinPos().y, Pitch.PlayAreaMaxPos().y);
            target.z = 0.0f;
            const int32_t pick = QvRndInt(3);
            const int32_t gait = pick == 0 ? eState_WalkToTargetPos : pick == 1 ? eState_JogToTargetPos : eState_RunToTargetPos;
            MoveToTargetPos(t, p, gait, target, false);
        }
}

void CPlayerAnim::Write(CRobustSnapshot& snapshot) const {
    for (const auto& team : m_Insts)
        for (const SInst& inst : team) {
            snapshot.WriteInt(inst.State);
            snapshot.WriteInt(inst.DeferredState);
            snapshot.WriteFloat(inst.CurrentFacingAngle);
            snapshot.WriteFloat(inst.DesiredFacingAngle);
            snapshot.WriteFloat(inst.SpeedFactor);
            snapshot.WriteVec3(inst.TargetPos.x, inst.TargetPos.y, inst.TargetPos.z);
            snapshot.WriteVec3(inst.Pos.x, inst.Pos.y, inst.Pos.z);
            snapshot.WriteVec3(inst.Vel.x, inst.Vel.y, inst.Vel.z);
            snapshot.WriteInt(inst.AnimType);
            snapshot.WriteInt(inst.AnimFrame);
        }
}

void CPlayerAnim::Read(CRobustSnapshot& snapshot) {
    for (auto& team : m_Insts)
        for (SInst& inst : team) {
            snapshot.ReadInt(inst.State);
            snapshot.ReadInt(inst.DeferredState);
            snapshot.ReadFloat(inst.CurrentFacingAngle);
            snapshot.ReadFloat(inst.DesiredFacingAngle);
            snapshot.ReadFloat(inst.SpeedFactor);
            snapshot.ReadVec3(inst.TargetPos);
            snapshot.ReadVec3(inst.Pos);
            snapshot.ReadVec3(inst.Vel);
            snapshot.ReadInt(inst.AnimType);
            snapshot.ReadInt(inst.AnimFrame);
        }
}

bool CPlayerAnim::Compare(CRobustSnapshot& snapshot, const char* prefix) const {
    bool same = true;
    char label[64];
    const auto vec = [&](const QvVec3& v, const char* name, int t, int p) {
        const float c[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; ++i) {
            std::snprintf(label, sizeof(label), "PlayerAnim %s.%c (%d, %d): ", name, "xyz"[i], t, p);
            if (!CompareSnapShotFloat(snapshot, c[i], prefix, label)) same = false;
        }
    };
    for (int t = 0; t < 2; ++t)
        for (int p = 0; p < 5; ++p) {
            const SInst& inst = m_Insts[t][p];
            std::snprintf(label, sizeof(label), "PlayerAnim State (%d, %d): ", t, p);
            if (!CompareSnapShotInt(snapshot, inst.State, prefix, label)) same = false;
            std::snprintf(label, sizeof(label), "PlayerAnim DeferredState (%d, %d): ", t, p);
            if (!CompareSnapShotInt(snapshot, inst.DeferredState, prefix, label)) same = false;
            std::snprintf(label, sizeof(label), "PlayerAnim CurrentFacingAngle (%d, %d): ", t, p);
            if (!CompareSnapShotFloat(snapshot, inst.CurrentFacingAngle, prefix, label)) same = false;
            std::snprintf(label, sizeof(label), "PlayerAnim DesiredFacingAngle (%d, %d): ", t, p);
            if (!CompareSnapShotFloat(snapshot, inst.DesiredFacingAngle, prefix, label)) same = false;
            std::snprintf(label, sizeof(label), "PlayerAnim SpeedFactor (%d, %d): ", t, p);
            if (!CompareSnapShotFloat(snapshot, inst.SpeedFactor, prefix, label)) same = false;
            vec(inst.TargetPos, "TargetPos", t, p);
            vec(inst.Pos, "Pos", t, p);
            vec(inst.Vel, "Vel", t, p);
            std::snprintf(label, sizeof(label), "PlayerAnim AnimType (%d, %d): ", t, p);
            if (!CompareSnapShotInt(snapshot, inst.AnimType, prefix, label)) same = false;
            std::snprintf(label, sizeof(label), "PlayerAnim AnimFrame (%d, %d): ", t, p);
            if (!CompareSnapShotInt(snapshot, inst.AnimFrame, prefix, label)) same = false;
        }
    return same;
}
