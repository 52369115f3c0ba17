/*
 * Moves a disk on the pitch for the one footballer this machine controls. ShowAt and Hide only set
 * the target and the shown flag; Update then eases the disk towards that target or drops it under
 * the ball, and decides afresh whether the model is visible. Render draws what the last Update
 * left.
 */
#include "Control/PitchMarkers/InterceptDisk.h"

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PitchMarkers/PitchMarkers.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "Player/PlayerAction.h"
#include "QvSystem/QvMesh/QvModel.h"

CInterceptDisk InterceptDisk;

namespace {

// False as well when no footballer is controlled here, since the range test runs before the
// lookup.
bool DoesLocalFootballerLackTheBall() {
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    return team >= 0 && team < 2 && player >= 0 && player < 5 && !PlayerAction.IsPlayerWithBall(team, player);
}

} // namespace

bool CInterceptDisk::Init() {
    return PitchMarkerModel::Load(m_pModelType) && (m_pModelInst || m_pModelType->CreateInst(m_pModelInst, "InterceptDisk"));
}

void CInterceptDisk::Release() {
    PitchMarkerModel::ReleaseInst(m_pModelInst);
    PitchMarkerModel::ReleaseType(m_pModelType);
}

void CInterceptDisk::Reset() {
    m_bShown = false;
    m_bEnabled = true;
    m_vCurrentPos = m_vTargetPos = {c_fFarAway, c_fFarAway, c_fFarAway};
}

void CInterceptDisk::ShowAt(int32_t team, int32_t player, const QvVec3& pos) {
    if (!LocalHumanControl.IsControlled(team, player)) return;
    m_bShown = true;
    // Height is dropped, so an aerial meeting point still marks the ground.
    m_vTargetPos = {pos.x, pos.y, 0.0f};
}

void CInterceptDisk::Hide(int32_t team, int32_t player) {
    if (LocalHumanControl.IsControlled(team, player)) m_bShown = false;
}

void CInterceptDisk::Update() {
    PitchMarkerModel::Hide(m_pModelInst);
    if (m_bShown && PitchMarkerModel::IsDiskPlay() && !Ball.IsAnimated() &&
        IsTrainingFeatureOn(eTrainingFeature_Intercepting)) {
        // Each step covers a fifth of what is left: from 0 towards 10 it goes 2, 3.6, 4.88.
        m_vCurrentPos.x += c_fGlide * (m_vTargetPos.x - m_vCurrentPos.x);
        m_vCurrentPos.y += c_fGlide * (m_vTargetPos.y - m_vCurrentPos.y);
        m_vCurrentPos.z += c_fGlide * (m_vTargetPos.z - m_vCurrentPos.z);
    } else {
        const QvVec3& ball = Ball.GetPos();
        // Snapping here makes the next glide start from the ball.
        m_vCurrentPos = {ball.x, ball.y, 0.0f};
    }
    if (DoesLocalFootballerLackTheBall() && GamePlayState.State() == eGamePlay_InPlay && m_bEnabled)
        PitchMarkerModel::ShowAt(m_pModelInst, m_vCurrentPos.x, m_vCurrentPos.y, 1.0f, 0.0f, 0.0f);
}

void CInterceptDisk::Render() { PitchMarkerModel::Render(m_pModelInst); }
