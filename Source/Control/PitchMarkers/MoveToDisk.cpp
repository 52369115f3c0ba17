/*
 * Keeps one move target per footballer and turns the local team's targets into disks and lines on
 * the pitch. Targets are set and cleared from outside at any time, but they reach the screen
 * through Update, which marks the disks to show and queues their lines in PitchLine; Render then
 * draws what was marked. The snapshot methods handle the targets alone, so model instances survive
 * a reset or a read.
 */
#include "Control/PitchMarkers/MoveToDisk.h"

#include "Control/HumanControl/HumanControl.h"
#include "Control/PitchMarkers/PitchLine.h"
#include "Control/PitchMarkers/PitchMarkers.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMesh/QvModel.h"

CMoveToDisk MoveToDisk;

namespace {

constexpr const char* c_szEnabledLabel = "m_bEnabled: ";
constexpr const char* c_szPosLabel = "   <skill data> m_Targets[iTeam][iPlayer].m_vPos [";

bool IsSlot(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

// Answer for a slot out of range: its defaults read as disabled, far away and without a model, so
// callers of Target need no check of their own.
CMoveToDisk::STarget s_Scratch;

} // namespace

bool CMoveToDisk::Init() {
    if (!PitchMarkerModel::Load(m_pModelType)) return false;
    // Instances already held are kept, so a second call fills just the gaps. After a failure those
    // made so far remain for Release to free.
    for (auto& team : m_Targets)
        for (STarget& t : team)
            if (!t.pModelInst && !m_pModelType->CreateInst(t.pModelInst, "MoveToDisk")) return false;
    return true;
}

void CMoveToDisk::Release() {
    // Instances go before the type they were created from.
    for (auto& team : m_Targets)
        for (STarget& t : team) PitchMarkerModel::ReleaseInst(t.pModelInst);
    PitchMarkerModel::ReleaseType(m_pModelType);
}

const CMoveToDisk::STarget& CMoveToDisk::Target(int32_t team, int32_t player) const {
    return IsSlot(team, player) ? m_Targets[team][player] : s_Scratch;
}

void CMoveToDisk::SetTarget(int32_t team, int32_t player, const QvVec3& pos) {
    if (!IsSlot(team, player)) return;
    m_Targets[team][player].m_bEnabled = true;
    // The height is dropped: a target at (100, 200, 50) is stored as (100, 200, 0).
    m_Targets[team][player].m_vPos = {pos.x, pos.y, 0.0f};
}

void CMoveToDisk::ClearTarget(int32_t team, int32_t player) {
    if (!IsSlot(team, player)) return;
    m_Targets[team][player].m_bEnabled = false;
    m_Targets[team][player].m_vPos = {c_fFarAway, c_fFarAway, 0.0f};
}

void CMoveToDisk::Update() {
    const int32_t localTeam = LocalHumanControl.LocalTeam();
    const bool inPlay = PitchMarkerModel::IsDiskPlay();
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < 5; ++player) {
            STarget& t = m_Targets[team][player];
            // Hidden first on each pass, so a disk vanishes as soon as its target is cleared or
            // play leaves the disk states.
            PitchMarkerModel::Hide(t.pModelInst);
            if (team != localTeam || !inPlay || !t.m_bEnabled) continue;
            PitchMarkerModel::ShowAt(t.pModelInst, t.m_vPos.x, t.m_vPos.y, 0.0f, 1.0f, 0.0f);
            PitchLine.AddLine(t.m_vPos, PlayerAnim.Pos(team, player), c_uLineColour);
        }
}

void CMoveToDisk::Render() {
    for (auto& team : m_Targets)
        for (STarget& t : team) PitchMarkerModel::Render(t.pModelInst);
}

void CMoveToDisk::Reset() {
    for (int32_t team = 0; team < 2; ++team)
        for (int32_t player = 0; player < 5; ++player) ClearTarget(team, player);
}

void CMoveToDisk::Write(CRobustSnapshot& snapshot) {
    for (auto& team : m_Targets)
        for (STarget& t : team) {
            // Ten slots, team by team, each a flag and then x and y. Read and Compare must walk
            // the same order or later fields are taken from the wrong place.
            snapshot.WriteBool(t.m_bEnabled);
            snapshot.WriteVec2(t.m_vPos.x, t.m_vPos.y);
        }
}

void CMoveToDisk::Read(CRobustSnapshot& snapshot) {
    for (auto& team : m_Targets)
        for (STarget& t : team) {
            snapshot.ReadBool(t.m_bEnabled);
            snapshot.ReadVec2(t.m_vPos);
        }
}

bool CMoveToDisk::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (auto& team : m_Targets)
        for (STarget& t : team) {
            // The call stands left of && so that it runs even after a mismatch; swapped, the first
            // difference would skip the remaining fields.
            same = CompareSnapShotBool(snapshot, t.m_bEnabled, prefix, c_szEnabledLabel) && same;
            same = CompareSnapShotVec2(snapshot, t.m_vPos, prefix, c_szPosLabel, "]") && same;
        }
    return same;
}
