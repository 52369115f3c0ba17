/*
 * Keeps one aim record per player slot and works out from it where a pass or shot goes. Update
 * runs per slot: it refreshes the distance limits, pass radius and nearest receiver, then either
 * turns and stretches the aim from input or follows a locked target. SetTargetPos and FreeAim are
 * the two ways to fill the record, one from a point, the other from angle and distance.
 * GetPassTarget and AimPoint read it back with scatter added, and the snapshot methods store and
 * compare the records.
 */
#include "Control/GameControl/AimWidget/AimWidget.h"

#include <cstdio>

#include "AI/KickLookupTable/KickLookupTable.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/common/QvUtilityFuncs.h"
#include "AI/common/RandGaussian.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/GameControl/ShoulderCamera/ShoulderCamera.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/HumanControl/InputDevice.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/SnapShotWalk.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

CAimWidget AimWidget;

namespace {

constexpr float c_fMinDistWidget = 400.0f;
constexpr float c_fResetDistWidget = 4000.0f;
constexpr float c_fKickPowerReach = 2000.0f;
constexpr float c_fKeeperReachOfPitchLength = 0.4f;
constexpr float c_fMouseYToDistance = 0.067f;
constexpr float c_fMouseYToHeight = 0.02f;
constexpr float c_fShootModeMargin = 100.0f;
constexpr float c_fAboveCrossbar = 45.72f;
constexpr float c_fAccuracyRerollChance = 0.1f;
constexpr float c_fPassScatterDeviation = 0.4f;
constexpr float c_fLeadingPassMargin = 274.32f; // three yards
constexpr float c_fDebugCircleRadius = 500.0f;
constexpr uint32_t c_uDebugBlue = 0xFF0000FFu;

// The -1 that stands for no selection fails this test too.
bool InRange(int32_t team, int32_t player) { return team >= 0 && team < 2 && player >= 0 && player < 5; }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Distance2D(const QvVec3& a, const QvVec3& b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return QvSqrt(dx * dx + dy * dy);
}

QvVec3 OnGround(const QvVec3& p) { return {p.x, p.y, 0.0f}; }

float Ability(int32_t team, int32_t player, int32_t ability) {
    return PlayerAbilities.InGameValue(team, player, ability);
}

// Strict comparisons: a point exactly on the goal line still counts as inside.
bool IsBeyondGoalLine(float x) { return x < Pitch.PlayAreaMinPos().x || x > Pitch.PlayAreaMaxPos().x; }

} // namespace

// The record's fields in their store order.
template <class Op>
void CAimWidget::SInst::Walk(Op& op) {
    // Write, Read and Compare all walk this one list, so its order is the snapshot's layout: a
    // field added, dropped or moved here changes all three together. The minimum radius is not
    // walked; RefreshRadii sets it from a constant.
    op.Bool(m_bIsActive, "m_bIsActive: ");
    op.Index(m_iSelectedPlayer, -1, 4, "m_iSelectedPlayer: ");
    op.Index(m_iSelectedTeam, -1, 1, "m_iSelectedTeam: ");
    op.Bool(m_bHasLockedOntoBall, "m_bHasLockedOntoBall: ");
    op.Int(m_eStatus, "m_eStatus: ");
    op.Bool(m_bIsInShootMode, "m_bIsInShootMode: ");
    op.Float(m_fFacingAngle, "m_fFacingAngle: ");
    op.Float(m_fDistToTarget, "m_fDistToTarget: ");
    op.Float(m_fTargetHeight, "m_fTargetHeight: ");
    op.Vec3(m_vCurrentAccuracyOffset, "m_vCurrentAccuracyOffset: ");
    op.Vec3(m_vTargetPos, "m_vTargetPos: ");
    op.Bool(m_bIsTargetLocked, "m_bIsTargetLocked: ");
    op.Float(m_fCurrentPassAccuracyRadius, "m_fCurrentPassAccuracyRadius: ");
    op.Float(m_fMaxDistWidget, "m_fMaxDistWidget: ");
}

void CAimWidget::SInst::Reset() { *this = SInst(); }

void CAimWidget::SInst::Write(CRobustSnapshot& snapshot) { WalkWrite(*this, snapshot); }

void CAimWidget::SInst::Read(CRobustSnapshot& snapshot) { WalkRead(*this, snapshot); }

bool CAimWidget::SInst::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    return WalkCompare(*this, snapshot, prefix);
}

CAimWidget::CAimWidget() { Reset(); }

void CAimWidget::Reset() {
    for (auto& team : m_Inst)
        for (SInst& inst : team) inst.Reset();
}

void CAimWidget::Write(CRobustSnapshot& snapshot) {
    for (auto& team : m_Inst)
        for (SInst& inst : team) inst.Write(snapshot);
}

void CAimWidget::Read(CRobustSnapshot& snapshot) {
    for (auto& team : m_Inst)
        for (SInst& inst : team) inst.Read(snapshot);
}

bool CAimWidget::Compare(CRobustSnapshot& snapshot, const char* prefix) {
    bool same = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            char tag[64];
            std::snprintf(tag, sizeof tag, "%sAimWidget[%d][%d]", prefix ? prefix : "", (int)t, (int)p);
            // The call stands before && so that a mismatch in one record does not stop the later
            // ones from being compared.
            same = m_Inst[t][p].Compare(snapshot, tag) && same;
        }
    return same;
}

// Returning a reference lets the setters and getters below skip their own range checks. The dummy
// is one object for all bad indices, and Reset does not touch it, so a value written through one
// can be read through another.
CAimWidget::SInst& CAimWidget::At(int32_t team, int32_t player) {
    static SInst s_Dummy; // what an index out of range reads and writes
    return InRange(team, player) ? m_Inst[team][player] : s_Dummy;
}

const CAimWidget::SInst& CAimWidget::Inst(int32_t team, int32_t player) const {
    // The cast only borrows At's range check; the record goes back out as const.
    return const_cast<CAimWidget*>(this)->At(team, player);
}

void CAimWidget::RefreshRadii(int32_t team, int32_t player) {
    SInst& s = At(team, player);
    s.m_fMinDistWidget = c_fMinDistWidget;
    // Slot 0 gets its reach from the pitch length, the others from kick power: an ability of 0.5
    // gives 0.5 * 2000 + 4000 = 5000.
    s.m_fMaxDistWidget = player == 0 ? Pitch.Length() * c_fKeeperReachOfPitchLength
                                     : Ability(team, player, CPlayerAbilities::eAbility_KickPower) * c_fKickPowerReach +
                                           c_fResetDistWidget;
}

namespace {

float ClampBetweenRadii(float d, const CAimWidget::SInst& s) {
    // Clamp needs its low bound first, and nothing here ensures that the maximum radius is the
    // larger one, so the two are put in order.
    const float lo = s.m_fMinDistWidget < s.m_fMaxDistWidget ? s.m_fMinDistWidget : s.m_fMaxDistWidget;
    const float hi = s.m_fMinDistWidget < s.m_fMaxDistWidget ? s.m_fMaxDistWidget : s.m_fMinDistWidget;
    return Clamp(d, lo, hi);
}

} // namespace

void CAimWidget::SetTargetPos(int32_t team, int32_t player, const QvVec3& target) {
    SInst& s = At(team, player);
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    // Update passes the record's own m_vTargetPos as target, in which case this copies the field
    // onto itself and the lines below work from the unchanged point.
    s.m_vTargetPos = target;
    // Only the distance is limited, not the point: with a maximum of 5000, a target 9000 away
    // keeps its position but is stored with distance 5000.
    s.m_fDistToTarget = ClampBetweenRadii(Distance2D(pos, target), s);
    // Angle 0 looks along -y and positive angles turn towards +x, so a target straight along +x
    // gives a quarter turn. FacingDirection is the inverse and must keep the same convention.
    s.m_fFacingAngle = QvAtan2(target.x - pos.x, -(target.y - pos.y));
    s.m_bIsInShootMode = IsBeyondGoalLine(target.x);
    s.m_fTargetHeight = s.m_bIsInShootMode ? target.z : 0.0f;
}

void CAimWidget::Update(int32_t team, int32_t player) {
    if (!InRange(team, player)) return;
    SInst& s = At(team, player);
    GameControlNeighbours.AddDebugCircle(s.m_vTargetPos, c_fDebugCircleRadius, c_uDebugBlue);
    RefreshRadii(team, player);
    const bool setUp = GamePlayState.IsRestartBeingSetUp();
    // The radii above are refreshed in every phase; the aim itself moves only in play or around a
    // restart.
    if (GamePlayState.State() != eGamePlay_InPlay && !GamePlayState.IsRestartBeingTaken() && !setUp) return;
    if (GameControlNeighbours.IsAimHeldByController(team, player)) return;

    const float passAccuracy = Ability(team, player, CPlayerAbilities::eAbility_PassAccuracy);
    // The error grows in proportion to distance. An accuracy of 0.5 lies halfway between the best
    // and worst values, and at distance 3000 that value is multiplied by 3. The distance is the
    // one left from before this frame's input.
    s.m_fCurrentPassAccuracyRadius =
        (m_fPassAccuracyAtBest + (1.0f - passAccuracy) * (m_fPassAccuracyAtWorst - m_fPassAccuracyAtBest)) *
        s.m_fDistToTarget * 0.001f;
    // Runs before the aim moves, so it measures from the target, and obeys the shoot mode, that
    // the record already held.
    SelectNearestReceiver(team, player);

    // While a restart is set up the aim collapses onto the player and drops the selection just
    // made. The zero distance is below the usual minimum, so the first free-aim frame afterwards
    // clamps it back up.
    if (setUp) {
        s.m_fDistToTarget = 0.0f;
        s.m_iSelectedPlayer = -1;
        s.m_iSelectedTeam = -1;
        s.m_bIsInShootMode = false;
        s.m_fFacingAngle = PlayerAnim.Inst(team, player).CurrentFacingAngle;
        s.m_vTargetPos = OnGround(PlayerAnim.Pos(team, player));
        return;
    }
    const bool isLocal = LocalHumanControl.IsControlled(team, player);
    // At the kick-off's taking the marker keeps what the frame's start gave it.
    if (isLocal && GamePlayState.State() != eGamePlay_KickOff && GamePlayState.State() != eGamePlay_TakingKickOff)
        GameControlNeighbours.ShowAimMarker();

    if (!s.m_bIsTargetLocked) {
        // Facing and distance must both be settled before FreeAim, which builds the target from
        // them. Positive mouse movement pulls the target in: 100 units shorten the distance by
        // 6.7.
        FacingFromInput(team, player);
        s.m_fDistToTarget = ClampBetweenRadii(
            s.m_fDistToTarget - (float)MultiHumanControl.MouseYMovement(team, player) * c_fMouseYToDistance, s);
        FreeAim(team, player);
    } else {
        // The point stays put while the player moves, so angle, distance and shoot mode are worked
        // out again from his new position.
        SetTargetPos(team, player, s.m_vTargetPos);
    }
    if (isLocal) PlaceShootAimer(team, player);
}

void CAimWidget::FacingFromInput(int32_t team, int32_t player) {
    SInst& s = At(team, player);
    const bool hasBall = PlayerAction.IsPlayerWithBall(team, player) && Ball.IsAnimated();
    // The angle freezes while this action press is reported or the player charges a kick with the
    // ball, so mouse turns do not swing the aim then.
    if (InputDevice.IsAction1PressedNotInUse(team, player) || (hasBall && KickBar.IsCharging(team, player))) return;
    // In the free status the aim follows the body; otherwise mouse turns add up on the angle
    // already stored.
    if (s.m_eStatus == eStatus_Free)
        s.m_fFacingAngle = PlayerAnim.Inst(team, player).CurrentFacingAngle;
    else
        s.m_fFacingAngle = WrapFacingAngle(s.m_fFacingAngle + InputDevice.MouseTurnAngle(team, player));
}

void CAimWidget::FreeAim(int32_t team, int32_t player) {
    SInst& s = At(team, player);
    const QvVec3 from = OnGround(PlayerAnim.Pos(team, player));
    QvVec3 dir;
    FacingDirection(team, player, dir);
    const QvVec3 t = {from.x + dir.x * s.m_fDistToTarget, from.y + dir.y * s.m_fDistToTarget, 0.0f};

    s.m_bIsInShootMode = false;
    if (GameControlNeighbours.IsShootModeFromFreeAimOn()) {
        // The rectangle is grown because clipping to the play area itself would leave the end on
        // the goal line, which does not count as beyond it. An aim that leaves over a touchline is
        // cut there with x still between the goal lines, so it does not switch shoot mode on.
        const QvVec2 grow = {c_fShootModeMargin, c_fShootModeMargin};
        QvVec3 clipped = t;
        ClipSegmentEndToRect(from, clipped, Pitch.PlayAreaMinPos() - grow, Pitch.PlayAreaMaxPos() + grow);
        s.m_bIsInShootMode = IsBeyondGoalLine(clipped.x);
    }
    if (s.m_bIsInShootMode) {
        // The same mouse movement that changes the distance also moves the height, 2 units for
        // 100, between the ground and a little above the crossbar.
        const float height =
            s.m_fTargetHeight - (float)MultiHumanControl.MouseYMovement(team, player) * c_fMouseYToHeight;
        s.m_fTargetHeight = Clamp(height, 0.0f, CPitch::c_fGoalMouthHeight + c_fAboveCrossbar);
    } else {
        // Leaving shoot mode forgets the height, so the next shot aim starts from the ground.
        s.m_fTargetHeight = 0.0f;
    }
    QvVec3 target = t;
    // Only the target is cut to the field; m_fDistToTarget keeps the full length and may exceed
    // the real distance to it.
    ClipSegmentEndToRect(from, target, Pitch.FieldMinPos(), Pitch.FieldMaxPos());
    s.m_vTargetPos = target;

    if (!s.m_bIsInShootMode) return;
    // Drawn on every shoot-mode frame of every human slot, on every peer.
    if (QvRndFloat(1.0f) >= c_fAccuracyRerollChance) return;
    // On average one frame in ten gets this far; in between the old offset stays. Each draw
    // advances the random sequence, so the number and order of these calls must match on all
    // peers.
    const float scatter = ShotScatterRadius(team, player);
    const float x = QvRndFloatRange(-scatter, scatter);
    const float y = QvRndFloatRange(-scatter, scatter);
    const float z = QvRndFloatRange(-scatter, scatter);
    s.m_vCurrentAccuracyOffset = {x, y, z};
}

void CAimWidget::PlaceShootAimer(int32_t team, int32_t player) {
    const SInst& s = Inst(team, player);
    const QvVec3& pos = PlayerAnim.Pos(team, player);
    // The player must stand in the play area because the segment clipped below starts from him.
    if (!s.m_bIsInShootMode || !Pitch.IsInPlayArea(pos)) return;
    QvVec3 point = {s.m_vTargetPos.x, s.m_vTargetPos.y, s.m_fTargetHeight};
    ClipSegmentEndToRect(OnGround(pos), point, Pitch.PlayAreaMinPos(), Pitch.PlayAreaMaxPos());
    GameControlNeighbours.ShowShootAimer(point, ShotScatterRadius(team, player));
}

void CAimWidget::LockOntoBall(int32_t team, int32_t player) {
    SInst& s = At(team, player);
    // A repeated call must not get past here, or it would throw away the mouse turns gathered
    // since the lock and snap back to the camera's angle.
    if (s.m_eStatus == eStatus_LockedOntoBall) return;
    s.m_eStatus = eStatus_LockedOntoBall;
    s.m_bHasLockedOntoBall = true;
    s.m_fFacingAngle = ShoulderCamera.FacingAngle(team, player);
}

// Leaves m_bHasLockedOntoBall set: it records that a lock has happened, while m_eStatus tells
// whether one holds now.
void CAimWidget::Unlock(int32_t team, int32_t player) { At(team, player).m_eStatus = eStatus_Free; }
// Separate from the ball lock: this one fixes the target point, the other decides where the facing
// angle comes from.
void CAimWidget::LockTarget(int32_t team, int32_t player) { At(team, player).m_bIsTargetLocked = true; }
void CAimWidget::UnlockTarget(int32_t team, int32_t player) { At(team, player).m_bIsTargetLocked = false; }
void CAimWidget::Deactivate(int32_t team, int32_t player) { At(team, player).m_bIsActive = false; }
void CAimWidget::SetDistToTarget(int32_t team, int32_t player, float distance) {
    // Stored as given; the next free-aim Update brings it between the radii.
    At(team, player).m_fDistToTarget = distance;
}
// Lasts only while the status is not free or the angle is frozen; otherwise FacingFromInput
// replaces it with the body's angle.
void CAimWidget::SetFacingAngle(int32_t team, int32_t player, float angle) { At(team, player).m_fFacingAngle = angle; }

float CAimWidget::FacingAngle(int32_t team, int32_t player) const { return Inst(team, player).m_fFacingAngle; }
float CAimWidget::DistToTarget(int32_t team, int32_t player) const { return Inst(team, player).m_fDistToTarget; }
float CAimWidget::TargetHeight(int32_t team, int32_t player) const { return Inst(team, player).m_fTargetHeight; }
float CAimWidget::MaxDistWidget(int32_t team, int32_t player) const { return Inst(team, player).m_fMaxDistWidget; }
float CAimWidget::PassAccuracyRadius(int32_t team, int32_t player) const {
    return Inst(team, player).m_fCurrentPassAccuracyRadius;
}
void CAimWidget::TargetPos(int32_t team, int32_t player, QvVec3& out) const { out = Inst(team, player).m_vTargetPos; }
int32_t CAimWidget::SelectedPlayer(int32_t team, int32_t player) const { return Inst(team, player).m_iSelectedPlayer; }
int32_t CAimWidget::SelectedTeam(int32_t team, int32_t player) const { return Inst(team, player).m_iSelectedTeam; }
bool CAimWidget::HasSelection(int32_t team, int32_t player) const { return SelectedPlayer(team, player) != -1; }
bool CAimWidget::IsInShootMode(int32_t team, int32_t player) const { return Inst(team, player).m_bIsInShootMode; }

void CAimWidget::FacingDirection(int32_t team, int32_t player, QvVec3& out) const {
    float sine, cosine;
    QvSinCos(FacingAngle(team, player), sine, cosine);
    // Angle 0 gives (0, -1) and a quarter turn gives (1, 0), matching the angle SetTargetPos
    // stores.
    out = {sine, -cosine, 0.0f};
}

float CAimWidget::PassAccuracyMarkerScale(int32_t team, int32_t player) const {
    // A radius of 456 gives scale 1; at 91.2 and below the scale stays at 0.2, so the marker does
    // not shrink to nothing.
    const float scale = PassAccuracyRadius(team, player) / 456.0f;
    return scale > 0.2f ? scale : 0.2f;
}

// Each call draws afresh, so two calls for one kick give different targets: call once and keep the
// result. The unnamed parameter is left as the caller set it.
void CAimWidget::GetPassTarget(int32_t team, int32_t player, int32_t&, QvVec3& target) const {
    const SInst& s = Inst(team, player);
    const float r = s.m_fCurrentPassAccuracyRadius;
    const float gx = RandGaussian.GenerateTruncated(c_fPassScatterDeviation, r);
    const float gy = RandGaussian.GenerateTruncated(c_fPassScatterDeviation, r);
    target = {s.m_vTargetPos.x + gx, s.m_vTargetPos.y + gy, s.m_vTargetPos.z};
}

QvVec3 CAimWidget::AimPoint(int32_t team, int32_t player, QvVec3& out) const {
    const SInst& s = Inst(team, player);
    QvVec3 p = {s.m_vTargetPos.x, s.m_vTargetPos.y, s.m_fTargetHeight};
    ClipSegmentEndToRect(OnGround(PlayerAnim.Pos(team, player)), p, Pitch.PlayAreaMinPos(), Pitch.PlayAreaMaxPos());
    // The offset is the one FreeAim last drew, so repeated calls agree with each other until it is
    // drawn again. It is added after the clipping and can carry the point off the goal line.
    if (m_bIsAccuracyOffsetEnabled && !ZentroAI.IsPlayerAIControlled(team, player)) p += s.m_vCurrentAccuracyOffset;
    // The offset can push a low shot under the ground: height 10 with an offset of -30 would give
    // -20, and becomes 0.
    if (p.z < 0.0f) p.z = 0.0f;
    out = p;
    return p;
}

float CAimWidget::DistToAimPoint(int32_t team, int32_t player) const {
    QvVec3 p;
    AimPoint(team, player, p);
    // Includes the accuracy offset but ignores height.
    return Distance2D(PlayerAnim.Pos(team, player), p);
}

// 1 for the AI; for a human 1 up to right angles between aim and body, down
// to 0.4 straight behind.
float CAimWidget::KickFacingFactor(int32_t team, int32_t player) const {
    if (ZentroAI.IsPlayerAIControlled(team, player)) return 1.0f;
    QvVec3 aim;
    FacingDirection(team, player, aim);
    const float d = QvVec3Dot(aim, PlayerAnim.CurrentFacingDir(team, player));
    // Just past a right angle the factor steps from 1 to about 0.7, then falls evenly: a dot
    // product of -0.5 gives 0.4 + 0.3 * 0.5 = 0.55.
    return d >= 0.0f ? 1.0f : 0.4f + 0.3f * (1.0f + d);
}

// The goal the player attacks when he faces its end, else his own. Which end
// a side attacks follows the pitch's end assignment in every phase.
float CAimWidget::ShotScatterRadius(int32_t team, int32_t player) const {
    const float angle = FacingAngle(team, player);
    const bool attacksPlusX = (team == 0) != Pitch.AreEndsSwapped();
    // The sign of the angle is the sign of the facing's x, so it tells which end he faces. An
    // angle of exactly 0 counts as not facing the attacked end.
    const bool facesAttackedEnd = attacksPlusX ? angle > 0.0f : angle < 0.0f;
    const QvVec3 goal = Pitch.GetGoalCentre(facesAttackedEnd ? 1 - team : team);
    const float d = Distance2D(PlayerAnim.Pos(team, player), goal);
    const float shootAccuracy = Ability(team, player, CPlayerAbilities::eAbility_ShootAccuracy);
    // Scatter grows with the square of the distance: at 1000 it is 10 for accuracy 1 and 30 for
    // accuracy 0, and at 2000 four times as much.
    return d * d * ((1.0f - shootAccuracy) * 2e-5f + 1e-5f);
}

void CAimWidget::SelectNearestReceiver(int32_t team, int32_t player) {
    SInst& s = At(team, player);
    s.m_iSelectedPlayer = -1;
    s.m_iSelectedTeam = -1;
    if (s.m_bIsInShootMode || !InRange(team, player)) return;
    // Opponents can be picked only by a player who neither has the ball nor is due to receive it.
    const bool opponentsToo =
        !PlayerAction.IsPlayerWithBall(team, player) && !CBlackboard::GetInstance().IsIntendedReceiver(team, player);
    float best = 0.0f;
    for (int32_t t = 0; t < 2; ++t) {
        if (t != team && !opponentsToo) continue;
        for (int32_t p = 0; p < 5; ++p) {
            if ((t == team && p == player) || !IsPlayerActive(t, p)) continue;
            const QvVec3& at = PlayerAnim.Pos(t, p);
            const float dx = at.x - s.m_vTargetPos.x, dy = at.y - s.m_vTargetPos.y;
            const float d = dx * dx + dy * dy;
            // Squared distances are enough for ranking. The -1 test takes the first candidate
            // whatever best holds, and the strict comparison leaves a tie with the slot visited
            // first. With no candidate the selection stays -1.
            if (s.m_iSelectedPlayer == -1 || d < best) {
                best = d;
                s.m_iSelectedPlayer = p;
                s.m_iSelectedTeam = t;
            }
        }
    }
}

QvVec3 CAimWidget::CalcLeadingPassPos(QvVec3& out, int32_t team, int32_t passer, int32_t receiver) const {
    const QvVec3& from = PlayerAnim.Pos(team, passer);
    const QvVec3& to = PlayerAnim.Pos(team, receiver);
    float magnitude = 0.0f, lift = 0.0f;
    int32_t frames = 0;
    CKickLookupTable::GetInstance().GetKickParamsRqdForDist(Distance2D(from, to), magnitude, lift, frames);
    // Whole frames the receiver is run ahead: 40 flight frames give 70 * 0.85 = 59.5, cut to 59,
    // so a speed of 10 per frame leads him by 590. The flight time is looked up for where he is
    // now, not for the led point.
    const float n = (float)(int32_t)((float)(frames + 30) * 0.85f);
    const QvVec3& v = PlayerAnim.Vel(team, receiver);
    QvVec2 lead = {to.x + v.x * n, to.y + v.y * n};
    Pitch.ClampToPlayArea(lead, c_fLeadingPassMargin);
    out = {lead.x, lead.y, v.z * n};
    return out;
}

void CAimWidget::PublishLocalSelection() {
    const int32_t team = LocalHumanControl.LocalTeam(), player = LocalHumanControl.LocalPlayer();
    if (GamePlayState.State() == eGamePlay_InPlay && InRange(team, player) && HasSelection(team, player))
        GameControlNeighbours.SetNameOverlaySelection(SelectedTeam(team, player), SelectedPlayer(team, player));
    else
        GameControlNeighbours.SetNameOverlaySelection(-1, -1);
}
