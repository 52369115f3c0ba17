/*
 * Drives an AI player through three ways of winning or guarding the ball: tackling its holder,
 * marking an opponent, and running to the ball to play it on arrival. On each Update a skill reads
 * the shared match state (who has the ball, the intercept solver, the blackboard), picks a
 * destination and hands it to the player's steering. The tackle and interception start an action
 * once the player is close enough, while marking is coordinated between team-mates through a claim
 * on the blackboard. Write, Read and Compare carry each skill's state through a snapshot and must
 * keep the same field order. Start has to run before Update, since it sets the choices or claims
 * that Update relies on.
 */
#include "AI/PlaySkills/DefendingSkills.h"

#include "AI/Difficulty/PlayerTraits.h"
#include "AI/Skills/AINeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/InterceptSolver.h"
#include "AI/Solvers/ShootSolver.h"
#include "AI/Steering/Steering.h"
#include "AI/TeamAI/ZentroAI.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/GameControlNeighbours.h"
#include "Control/GameControl/GameController/ControlHandlers.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "Control/HumanControl/HumanControl.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/Dribble.h"
#include "Player/PlayerAction/FootInTackle.h"
#include "Player/PlayerAction/SlideTackle.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace {

// Stands for "no tackle target yet"; Update replaces it as soon as the chase is on.
constexpr QvVec3 c_vUnset{-99999.0f, -99999.0f, -99999.0f};
constexpr uint32_t c_uCyan = 0xFF00FFFFu;
constexpr uint32_t c_uBlue = 0xFF0000FFu;
constexpr uint32_t c_uGreen = 0xFF00FF00u;
constexpr uint32_t c_uRed = 0xFFFF0000u;
constexpr float c_fDebugHeight = 5.0f;

// The downcast is unchecked, so a player running one of these skills must have a CSteering as his
// steering.
CSteering& SteeringOf(CTeamPlayer* player) { return *static_cast<CSteering*>(player->GetSteering()); }

// Left squared to save the root, so it must be compared with squared limits: 95 units away gives
// 9025, which is c_fFootInRangeSq. Height is ignored.
float DistanceSq2D(const QvVec3& a, const QvVec3& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

QvVec3 AtDebugHeight(QvVec3 v) {
    v.z = c_fDebugHeight;
    return v;
}

// Match state uses -1 for nobody, so these two checks come before any index taken from it is used
// to look up a player.
bool IsTeamIndex(int32_t team) { return team == 0 || team == 1; }
bool IsPlayerIndex(int32_t player) { return player >= 0 && player <= 4; }

bool SomebodyHasBall() { return PlayerAction.m_iPlayerWithBall >= 0; }

// The player's kick bar set and selected for the executor that reads it.
void ChargeKickBar(int32_t team, int32_t player, int32_t position) {
    // Position and selection belong together: the kick calls that follow in PlayBallOnArrival take
    // their strength from this bar, so it has to be set before them.
    KickBar.SetBarPosition(team, player, position);
    KickBar.SetSelected(team, player, true);
}

} // namespace

// ------------------------------------------------------------ the tackle

void CSkill_TackleOpponent::Reset() {
    ResetBase(false);
    m_pOpponent = nullptr;
    m_eTackleType = eTackle_None;
    m_vTackleTarget = c_vUnset;
    m_bSlideTackleStarted = false;
    m_bReturnToPosition = false;
}

// The opponent goes in as team and player index because a pointer means nothing in another run.
// The tackle target is left out, since Update works it out again before steering to it.
void CSkill_TackleOpponent::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteBool(m_bSlideTackleStarted);
    snapshot.WriteBool(m_bReturnToPosition);
    snapshot.WriteInt(m_pOpponent ? m_pOpponent->GetTeamID() : -1);
    snapshot.WriteInt(m_pOpponent ? m_pOpponent->GetPlayerID() : -1);
    snapshot.WriteInt(m_eTackleType);
}

void CSkill_TackleOpponent::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadBool(m_bSlideTackleStarted);
    snapshot.ReadBool(m_bReturnToPosition);
    int32_t team = -1, player = -1;
    // The ranges include -1 because Write stores that pair when there is no opponent; either index
    // at -1 turns back into a null pointer below.
    snapshot.ReadInt(team, -1, 1);
    snapshot.ReadInt(player, -1, 4);
    snapshot.ReadInt(m_eTackleType);
    m_pOpponent = (team < 0 || player < 0) ? nullptr : &ZentroAI.GetPlayer(team, player);
}

// Takes every field off the record before judging any of them, so a mismatch early on can't leave
// the later reads at the wrong place.
bool CSkill_TackleOpponent::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBase(snapshot);
    bool slideStarted = false, returnToPosition = false;
    snapshot.ReadBool(slideStarted);
    snapshot.ReadBool(returnToPosition);
    int32_t team = -1, player = -1, tackleType = eTackle_None;
    snapshot.ReadInt(team);
    snapshot.ReadInt(player);
    snapshot.ReadInt(tackleType);
    const int32_t ownTeam = m_pOpponent ? m_pOpponent->GetTeamID() : -1;
    const int32_t ownPlayer = m_pOpponent ? m_pOpponent->GetPlayerID() : -1;
    if (team != ownTeam || player != ownPlayer) {
        PrintSnapShotCompareLine("   <skill data> IDs");
        same = false;
    }
    if (tackleType != m_eTackleType || slideStarted != m_bSlideTackleStarted) {
        PrintSnapShotCompareLine("   <skill data> data");
        same = false;
    }
    if (returnToPosition != m_bReturnToPosition) {
        PrintSnapShotCompareLine("   <skill data> data");
        same = false;
    }
    return same;
}

// Fixes the kind of tackle for the whole run: a draw of 0.20 is below 0.35 and gives the slide, a
// draw of 0.60 the foot-in. The opponent may be null when nobody is the action player, so users of
// the pointer must check it.
void CSkill_TackleOpponent::Start(CTeamPlayer* player) {
    m_bSlideTackleStarted = false;
    m_bIsFinished = false;
    const int32_t opponent = PlayerAction.m_iActionPlayer;
    m_pOpponent = IsPlayerIndex(opponent) ? &ZentroAI.GetPlayer(1 - player->GetTeamID(), opponent) : nullptr;
    m_eTackleType = QvRndFloat(1.0f) < c_fSlideChance ? eTackle_Slide : eTackle_FootIn;
}

void CSkill_TackleOpponent::Update(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    // These checks come first on each Update, so they also end a slide or a walk back that is
    // still under way, for example when a team-mate becomes faster to the ball.
    if (!SomebodyHasBall() || PlayerAction.IsPlayerWithBall(team, p) ||
        !InterceptSolver.IsFastestPlayerToBall(team, p)) {
        m_bIsFinished = true;
        return;
    }
    const QvVec3 interceptPos = InterceptSolver.GetInterceptPosition(team, p);
    m_vTackleTarget = interceptPos;
    const int32_t ballTeam = PlayerAction.m_iTeamWithBall, ballPlayer = PlayerAction.m_iActionPlayer;
    // With an animated ball the straight line to the intercept point may run through its holder,
    // so the target is bent around him. Both indices are checked first because they may be -1.
    if (Ball.IsAnimated() && IsTeamIndex(ballTeam) && IsPlayerIndex(ballPlayer))
        m_vTackleTarget = CSteering::AvoidPlayerInPath(team, p, interceptPos, ballTeam, ballPlayer);

    // Set by a foot-in tackle that drew the return chance. From then on he walks to his strategic
    // position, and the skill finishes on arrival instead of tackling again.
    if (m_bReturnToPosition) {
        CSteering& steering = SteeringOf(player);
        steering.MoveToPositionFacingBall(player->GetStrategicPosition());
        if (steering.IsAtTargetDestination()) m_bIsFinished = true;
        return;
    }
    if (m_eTackleType == eTackle_Slide)
        UpdateSlide(player, interceptPos);
    else if (m_eTackleType == eTackle_FootIn)
        UpdateFootIn(player, interceptPos);
}

// Runs in three stages over several Updates: approach, start the slide, wait for it to end. Range
// and facing are measured to the raw intercept point, while the approach steers to the target bent
// around the holder.
void CSkill_TackleOpponent::UpdateSlide(CTeamPlayer* player, const QvVec3& interceptPos) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    if (m_bSlideTackleStarted) {
        // The end of the slide is read from the animation state, so this test belongs behind the
        // started flag; before the slide it would hold at once and finish the skill.
        if (PlayerAnim.State(team, p) != CPlayerAnim::eState_DoingAction) m_bIsFinished = true;
    } else if (DistanceSq2D(player->GetPosition(), interceptPos) < c_fSlideRangeSq &&
               player->IsFacingPosition(interceptPos)) {
        CSlideTackle::Start(team, p);
        m_bSlideTackleStarted = true;
    } else {
        SteeringOf(player).MoveToPosition(m_vTackleTarget);
    }
}

// Unlike the slide, this steers on every Update, even during the tackle animation, and doesn't
// finish after one attempt. In about four of five tackles the return flag stays false, so he keeps
// chasing and may tackle again.
void CSkill_TackleOpponent::UpdateFootIn(CTeamPlayer* player, const QvVec3& interceptPos) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    CSteering& steering = SteeringOf(player);
    steering.SetTargetDestination(m_vTackleTarget);
    steering.UpdateMoveToTarget(true);
    // Keeps a second tackle from starting, and the return chance from being drawn again, while an
    // action is still playing.
    if (PlayerAnim.State(team, p) == CPlayerAnim::eState_DoingAction) return;
    // Range is taken to the bent target but facing to the intercept point. At 90 units the square
    // is 8100 and the tackle may start; at 100 it is 10000 and he runs on.
    if (DistanceSq2D(player->GetPosition(), m_vTackleTarget) < c_fFootInRangeSq &&
        player->IsFacingPosition(interceptPos)) {
        CFootInTackle::Start(team, p);
        m_bReturnToPosition = QvRndFloat(1.0f) < c_fReturnChance;
    }
}

void CSkill_TackleOpponent::RenderDebugInfo(CTeamPlayer* player) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    AINeighbours.AddDebugCircle(AtDebugHeight(m_vTackleTarget), 30.0f, c_uCyan);
    if (m_pOpponent)
        AINeighbours.AddDebugCircle(AtDebugHeight(m_pOpponent->GetPosition()), PlayerTraits.GetMarkingDistance(team, p),
                                    c_uCyan);
    AINeighbours.AddDebugPlayerText(team, p, c_uCyan, m_eTackleType == eTackle_FootIn ? "FootInTackle" : "SlideTackle");
    if (DistanceSq2D(player->GetPosition(), m_vTackleTarget) < c_fFootInRangeSq)
        AINeighbours.AddDebugPlayerText(team, p, c_uCyan, "Close enough to FootIn tackle");
}

// ------------------------------------------------------------ marking

void CSkill_MarkPlayer::Reset() {
    ResetBase(false);
    m_iOpponentID = -1;
}

void CSkill_MarkPlayer::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteInt(m_iOpponentID);
}

void CSkill_MarkPlayer::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadInt(m_iOpponentID, -1, 4);
}

bool CSkill_MarkPlayer::Compare(CRobustSnapshot& snapshot, const char*) {
    // Both comparisons are stored before they are combined; joined directly with &&, a base
    // mismatch would skip the opponent and leave its value unread.
    const bool base = CompareBase(snapshot);
    const bool opponent = CompareSkillInt(snapshot, m_iOpponentID, "   <skill data> m_iOpponentID ", " != ");
    return base && opponent;
}

// The type test must come first, because it is what makes the cast valid. Marking a different
// opponent counts as a different skill.
bool CSkill_MarkPlayer::IsSame(const ISkill& other) const {
    return other.GetType() == c_iType && static_cast<const CSkill_MarkPlayer&>(other).m_iOpponentID == m_iOpponentID;
}

// SetOpponent must have been called before, as the claim is made for m_iOpponentID. If a team-mate
// already holds the claim it is left alone, and Update then sends this player to his strategic
// position.
void CSkill_MarkPlayer::Start(CTeamPlayer* player) {
    CBlackboard& blackboard = CBlackboard::GetInstance();
    const int32_t other = 1 - player->GetTeamID();
    if (blackboard.GetPlayerMarker(other, m_iOpponentID) == CBlackboard::eUnassigned) {
        m_bIsFinished = false;
        blackboard.SetPlayerIsMarked(other, m_iOpponentID, player->GetPlayerID());
    }
    SteeringOf(player).ForceReevaluation();
}

void CSkill_MarkPlayer::Stop(CTeamPlayer* player) {
    CBlackboard::GetInstance().ClearPlayerMarker(1 - player->GetTeamID(), m_iOpponentID);
}

void CSkill_MarkPlayer::Update(CTeamPlayer* player) {
    CSteering& steering = SteeringOf(player);
    const int32_t marker = CBlackboard::GetInstance().GetPlayerMarker(1 - player->GetTeamID(), m_iOpponentID);
    // Another marker's claim wins and this player falls back. An unassigned opponent is still
    // marked, so losing the claim in mid-run doesn't stop him.
    if (marker != CBlackboard::eUnassigned && marker != player->GetPlayerID())
        steering.MoveToPositionFacingBall(player->GetStrategicPosition());
    else if (m_iOpponentID != PlayerAction.m_iActionPlayer)
        steering.MarkPotentialReceiver(m_iOpponentID);
    else
        steering.MarkBallCarrier();
}

void CSkill_MarkPlayer::RenderDebugInfo(CTeamPlayer* player) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    AINeighbours.AddDebugCircle(AtDebugHeight(SteeringOf(player).GetTargetDestination()), 30.0f, c_uCyan);
    if (IsPlayerIndex(m_iOpponentID))
        AINeighbours.AddDebugLine(AtDebugHeight(player->GetPosition()),
                                  AtDebugHeight(PlayerAnim.Pos(1 - player->GetTeamID(), m_iOpponentID)), c_uCyan);
}

// ------------------------------------------------------------ interception

void CSkill_InterceptBall::Reset() {
    ResetBase(false);
    m_bSteerToPursueBall = false;
}

void CSkill_InterceptBall::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteBool(m_bSteerToPursueBall);
}

void CSkill_InterceptBall::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadBool(m_bSteerToPursueBall);
}

bool CSkill_InterceptBall::Compare(CRobustSnapshot& snapshot, const char*) {
    const bool base = CompareBase(snapshot);
    const bool pursue = CompareSkillBool(snapshot, m_bSteerToPursueBall, "   <skill data> m_bSteerToPursueBall ");
    return base && pursue;
}

// Completion asks who has the ball now and doesn't look at m_bIsFinished, which PlayBallOnArrival
// also sets after a clearance, shot or header.
bool CSkill_InterceptBall::HasCompleted(CTeamPlayer* player) {
    return PlayerAction.IsPlayerWithBall(player->GetTeamID(), player->GetPlayerID());
}

void CSkill_InterceptBall::Start(CTeamPlayer*) {
    m_bIsFinished = false;
    Reset();
}

// Wants a margin of more than five frames: if the opponents' fastest player needs 30 frames, a
// kick reference frame of 24 passes and 25 doesn't.
bool CSkill_InterceptBall::IsPassAheadOfOpponents(int32_t team) {
    return CBlackboard::GetInstance().GetKickReferenceFrame() <
           InterceptSolver.GetNumFramesForFastestPlayerToReachBall(1 - team) - c_iFramesAheadOfOpponents;
}

void CSkill_InterceptBall::Update(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    CBlackboard& blackboard = CBlackboard::GetInstance();
    // A finished interception normally does nothing more. In boot camp he stops and turns towards
    // the local human's player, provided both local indices are valid.
    if (m_bIsFinished) {
        if (!GameControlNeighbours.IsBootCampRunning()) return;
        SteeringOf(player).StopAndHoldPosition();
        const int32_t localTeam = LocalHumanControl.LocalTeam(), localPlayer = LocalHumanControl.LocalPlayer();
        if (IsTeamIndex(localTeam) && IsPlayerIndex(localPlayer))
            PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, p, PlayerAnim.Pos(localTeam, localPlayer));
        return;
    }
    // Both endings clear the kick on the blackboard, so that a pass which is over doesn't go on
    // steering its receiver through ReceivePass.
    if (PlayerAction.IsPlayerWithBall(team, p)) {
        blackboard.ClearKick();
        m_bIsFinished = true;
        return;
    }
    const int32_t ballTeam = PlayerAction.m_iTeamWithBall;
    // Player 0 holding the ball ends the chase, unless he is the one recorded as kicker; then the
    // ball is about to be played and the run goes on.
    if (PlayerAction.m_iPlayerWithBall == 0 && !blackboard.IsKicker(ballTeam, 0)) {
        blackboard.ClearKick();
        m_bIsFinished = true;
        return;
    }
    TrackBall(player);
    // Player 0 just runs to the ball here; clearing, shooting and dribbling are left to players 1
    // to 4.
    if (p != 0) PlayBallOnArrival(player);
}

void CSkill_InterceptBall::TrackBall(CTeamPlayer* player) {
    if (CBlackboard::GetInstance().IsIntendedReceiver(player->GetTeamID(), player->GetPlayerID()))
        ReceivePass(player);
    else
        SteeringOf(player).MoveToInterceptPosition();
}

// He waits at the kick target as long as the kicker is still the action player, the pass beats the
// opponents and the ball is rolling free at more than 2. If one of these fails he goes for the
// ball. The choice is made afresh on each Update, whereas m_bSteerToPursueBall stays set until
// Reset.
void CSkill_InterceptBall::ReceivePass(CTeamPlayer* player) {
    const CBlackboard& blackboard = CBlackboard::GetInstance();
    if (blackboard.IsActionPlayerTheKicker() && IsPassAheadOfOpponents(player->GetTeamID()) && !Ball.IsAnimated() &&
        Ball.m_fSpeed > c_fMovingBallSpeed) {
        SteeringOf(player).MoveToKickTarget(blackboard.GetKickTarget());
        return;
    }
    m_bSteerToPursueBall = true;
    SteeringOf(player).MoveToInterceptPosition();
}

// Clears when he reaches the ball in under 20 frames, within 1828.8 units of his own goal, with an
// opponent within 914.4 of that point. Distances are taken where he will meet the ball, not where
// he stands now. The loop starts at 1, so the opposing player 0 creates no pressure.
bool CSkill_InterceptBall::ShouldClear(CTeamPlayer* player) const {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    if (PlayerAction.m_iTeamWithBall == team) return false;
    if (InterceptSolver.GetFramesUntilIntercept(team, p) >= c_iClearanceFrames) return false;
    const QvVec3 at = InterceptSolver.GetInterceptPosition(team, p);
    if (!(DistanceSq2D(at, Pitch.GetGoalCentre(team)) < c_fOwnGoalRangeSq)) return false;
    for (int32_t o = 1; o <= 4; ++o)
        if (DistanceSq2D(PlayerAnim.Pos(1 - team, o), at) < c_fOpponentNearSq) return true;
    return false;
}

// Called on every Update of the chase, not just at contact: a kick that returns false leaves the
// skill running and is tried again next time. Aim and kick bar are set before the kick or header
// that uses them. In boot camp he goes straight to the dribble.
void CSkill_InterceptBall::PlayBallOnArrival(CTeamPlayer* player) {
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    if (!GameControlNeighbours.IsBootCampRunning()) {
        if (ShouldClear(player)) {
            const QvVec2& centre = Pitch.CentreSpotPos();
            const float x = QvRndFloatRange(-c_fClearanceHalfWidth, c_fClearanceHalfWidth);
            const float y = QvRndFloatRange(-c_fClearanceHalfLength, c_fClearanceHalfLength);
            // The clearance lands at random in a box about the centre spot, up to 914.4 to either
            // side in x and 1828.8 in y.
            AimWidget.SetTargetPos(team, p, {centre.x + x, centre.y + y, 0.0f});
            ChargeKickBar(team, p, QvRndIntRange(5, 12));
            // One kick at most: the header is tried only when no kick started.
            if (KickBall.KickWithKickBar(team, p) || HeaderByKickBar(team, p)) m_bIsFinished = true;
        } else if (CShootSolver::CanShootAfterIntercept(team, p) && QvRndFloat(1.0f) < c_fShotChance) {
            QvVec3 target{0.0f, 0.0f, 0.0f};
            CShootSolver::PickShotTarget(target, team, false);
            AimWidget.SetTargetPos(team, p, target);
            ChargeKickBar(team, p, QvRndIntRange(2, 9));
            if (KickBall.Shoot(team, p) || HeaderByKickBar(team, p)) m_bIsFinished = true;
        }
    }
    // Reached on every path, including after a kick or header has finished the skill.
    CDribble::Start(team, p);
}

// The circle about the player shows the verdict of IsPassAheadOfOpponents: green when the pass
// arrives first, red otherwise.
void CSkill_InterceptBall::RenderDebugInfo(CTeamPlayer* player) {
    if (!AINeighbours.AreTestbedDebugLinesShown()) return;
    const int32_t team = player->GetTeamID(), p = player->GetPlayerID();
    const QvVec3 target = AtDebugHeight(SteeringOf(player).GetTargetDestination());
    AINeighbours.AddDebugLine(target, AtDebugHeight(player->GetPosition()), c_uBlue);
    AINeighbours.AddDebugCircle(target, 20.0f, c_uBlue);
    AINeighbours.AddDebugCircle(target, 40.0f, c_uBlue);
    AINeighbours.AddDebugCircle(AtDebugHeight(PlayerAnim.TargetPos(team, p)), 60.0f, c_uGreen);
    DebugDrawPitchCircle(player->GetPosition(), 100.0f, IsPassAheadOfOpponents(team) ? c_uGreen : c_uRed);
}

// ------------------------------------------------------------ the group's maker

ISkill* NewDefendingSkill(int32_t type) {
    // Each call allocates a new object that the caller must take over. A skill added to this group
    // needs its own case, or its type yields null.
    switch (type) {
    case eSkill_TackleOpponent: return new CSkill_TackleOpponent();
    case eSkill_MarkPlayer: return new CSkill_MarkPlayer();
    case eSkill_InterceptBall: return new CSkill_InterceptBall();
    default: return nullptr;
    }
}
