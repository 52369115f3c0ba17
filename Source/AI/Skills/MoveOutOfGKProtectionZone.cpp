/*
 * Steers a player to a target that must be set before Start, which passes it to the steering. The
 * skill locks itself against interruption at Start; Update unlocks it near the target and finishes
 * it on arrival.
 */
#include "AI/Skills/MoveOutOfGKProtectionZone.h"

#include "AI/Steering/Steering.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"

namespace {
constexpr float c_fArrivedSq = 900.0f;           // 30 units
constexpr float c_fNearTargetSq = 33445.098f;    // two yards
} // namespace

void CSkillHA_MoveOutOfGKProtectionZone::Reset() {
    ResetBase(false);
    m_vTarget = {0.0f, 0.0f, 0.0f};
}

void CSkillHA_MoveOutOfGKProtectionZone::Start(CTeamPlayer* player) {
    m_bIsFinished = false;
    SetUninterruptable();
    if (!player) return;
    player->GetSteering()->SetTargetDestination(m_vTarget);
    AINeighbours.ClearHumanInControl(player->GetTeamID(), player->GetPlayerID());
}

void CSkillHA_MoveOutOfGKProtectionZone::Update(CTeamPlayer* player) {
    if (m_bIsFinished || !player) return;
    player->GetSteering()->UpdateMoveFacingBall(false);
    QvVec3 pos = player->GetPosition();
    // Leaves the player's own height out of the distance.
    pos.z = 0.0f;
    const float distSq = QvVec3DistanceSq(pos, m_vTarget);
    // Both limits are squared. At 100 units, 10000 is above 900 but below 33445, so the skill may
    // be interrupted but is not finished.
    if (distSq < c_fArrivedSq) {
        m_bIsFinished = true;
        SetInterruptable();
    } else if (distSq < c_fNearTargetSq) {
        SetInterruptable();
    }
}
