#include "AI/Skills/MoveOutOfGKProtectionZone.h"

#include "AI/TeamAI/AINeighbours.h"
#include "AI/TeamAI/TeamPlayer.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"

namespace {
constexpr float c_fArrivedSq = 900.0f;           // 30 units
constexpr float c_fNearTargetSq = 33445.098f;    // two yards
} // namespace

void CSkillHA_MoveOutOfGKProtectionZone::SetTarget(CTeamPlayer*, const QvVec3& pos) {
    m_vTarget = {pos.x, pos.y, 0.0f};
}

void CSkillHA_MoveOutOfGKProtectionZone::Reset() {
    ResetBase(false);
    m_vTarget = {0.0f, 0.0f, 0.0f};
}

void CSkillHA_MoveOutOfGKProtectionZone::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteVec3(m_vTarget.x, m_vTarget.y, m_vTarget.z);
}

void CSkillHA_MoveOutOfGKProtectionZone::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadVec3(m_vTarget);
}

bool CSkillHA_MoveOutOfGKProtectionZone::Compare(CRobustSnapshot& snapshot, const char*) {
    const bool base = CompareBase(snapshot);
    const bool target = CompareSkillVector(snapshot, m_vTarget, c_szSkillTargetLabel);
    return base && target;
}

void CSkillHA_MoveOutOfGKProtectionZone::Start(CTeamPlayer* player) {
    m_bIsFinished = false;
    SetUninterruptable();
    if (!player) return;
    AINeighbours.SteerSetTargetDestination(player->GetTeamID(), player->GetPlayerID(), m_vTarget);
    AINeighbours.ClearHumanInControl(player->GetTeamID(), player->GetPlayerID());
}

void CSkillHA_MoveOutOfGKProtectionZone::Update(CTeamPlayer* player) {
    if (m_bIsFinished || !player) return;
    AINeighbours.SteerUpdateMoveFacingBall(player->GetTeamID(), player->GetPlayerID(), false);
    QvVec3 pos = player->GetPosition();
    pos.z = 0.0f;
    const float distSq = QvVec3DistanceSq(pos, m_vTarget);
    if (distSq < c_fArrivedSq) {
        m_bIsFinished = true;
        SetInterruptable();
    } else if (distSq < c_fNearTargetSq) {
        SetInterruptable();
    }
}

bool CSkillHA_MoveOutOfGKProtectionZone::IsSame(const ISkill& other) const {
    if (other.GetType() != GetType()) return false;
    return IsEqualVector3(m_vTarget, static_cast<const CSkillHA_MoveOutOfGKProtectionZone&>(other).m_vTarget);
}
