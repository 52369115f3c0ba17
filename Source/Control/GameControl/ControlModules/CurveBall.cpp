/*
 * Turns mouse wheel notches into a curve angle for each player and hands it to the ball shortly
 * after his kick. Update keeps the dial in degrees between frames, and the snapshot carries it, so
 * a restored match continues from the same setting.
 */
#include "Control/GameControl/ControlModules/CurveBall.h"

#include "Ball/Ball/Ball.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameController/TrainingFlags.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "QvSystem/QvMaths/QvMaths.h"

CCurveBall CurveBall;

namespace {

constexpr const char* c_szFile = "Source\\Control\\ControlModules\\CurveBall";

// k = skill x 0.08 + 0.04 degrees; each wheel notch turns the dial by
// 0.6 k, and the dial stops at 6 k either way.
constexpr float c_fSkillFactor = 0.08f;
constexpr float c_fBaseFactor = 0.04f;
constexpr float c_fPerNotch = 0.6f;
constexpr float c_fLimit = 6.0f;

// Both indices are tested before returning, so a call with two bad ones reports both.
bool CheckSlot(int32_t team, int32_t player) {
    const bool teamOk = team >= 0 && team < 2;
    const bool playerOk = player >= 0 && player < 5;
    GAME_ASSERT(teamOk, c_szFile, "[CCurveBall::Update] iTeam = %d out of range!", team);
    GAME_ASSERT(playerOk, c_szFile, "[CCurveBall::Update] iPlayer = %d out of range!", player);
    return teamOk && playerOk;
}

} // namespace

void CCurveBall::Reset() {
    for (auto& team : m_afCurveAmount)
        for (float& curve : team) curve = 0.0f;
}

template <class Op>
void CCurveBall::Walk(Op& op) {
    for (auto& team : m_afCurveAmount)
        for (float& curve : team) op.Float(curve, "m_fCurveAmount: ");
}

void CCurveBall::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

void CCurveBall::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }

bool CCurveBall::Compare(CRobustSnapshot& snapshot, const char* prefix) { return WalkCompare(*this, snapshot, prefix); }

void CCurveBall::Update(int32_t team, int32_t player) {
    if (!CheckSlot(team, player)) return;
    // A skill of 5 gives k = 0.44, hence 0.264 degrees a notch and a limit of 2.64. Ten notches
    // reach the limit at any skill, since both scale with k.
    const float k =
        PlayerAbilities.InGameValue(team, player, CPlayerAbilities::eAbility_CurveBallSkill) * c_fSkillFactor +
        c_fBaseFactor;
    float& curve = m_afCurveAmount[team][player];
    // Returns without writing to the ball, which keeps the last curve it was given when the window
    // closes.
    if (!IsTrainingFeatureOn(eTrainingFeature_Curve) || !KickBall.WasKickedByWithin(team, player, c_iWindowFrames)) {
        curve = 0.0f;
        return;
    }
    // Cleared before the wheel is added, so notches turned in the same frame still count.
    if (InputDevice.IsAction1JustReleased(team, player)) curve = 0.0f;
    curve += (float)MultiHumanControl.MouseWheelNotches(team, player) * k * c_fPerNotch;
    const float limit = c_fLimit * k;
    if (curve > limit) curve = limit;
    if (curve < -limit) curve = -limit;
    // A header's flight is its own.
    if (!CBlackboard::GetInstance().IsCurveKick()) Ball.m_fCurve = curve * QvPi / 180.0f;
}
