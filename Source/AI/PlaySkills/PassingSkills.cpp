/*
 * Runs the on-ball skills frame by frame: a kicking skill is given or picks a target, turns its
 * player until he faces it, starts the kick once and then waits for the running action to end
 * before it reports itself finished. For the pass and the cross the target has to be set before
 * the skill runs, because their Start clears only progress; the shot picks its target in Start.
 * The restart taker kicks nothing: it draws a countdown and a team-mate, then keeps the aim on him
 * until play is live. State goes through the snapshot field by field with no names, so Write and
 * Read of a class must keep the same order. Random draws come from the shared generator, which
 * makes their number and order part of the behaviour.
 */
#include "AI/PlaySkills/PassingSkills.h"

#include <cstring>

#include "AI/KickLookupTable/KickLookupTable.h"
#include "AI/PlaySkills/PlaySkillNeighbours.h"
#include "AI/Skills/TeamPlayer.h"
#include "AI/Solvers/ShootSolver.h"
#include "AI/common/QvUtilityFuncs.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/Blackboard/Blackboard.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Control/GameControl/KickBar/KickBar.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAction/ChipPass.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"
#include "RestartPlays/RestartPlays.h"

namespace {

// Marks a target nobody has chosen yet. Nothing here tests for it, so a pass or cross updated
// without a target would simply turn towards this far-off point.
constexpr QvVec3 c_vUnset{-99999.0f, -99999.0f, -99999.0f};
// Bounds the player indices 0 to 4: it sizes the candidate arrays and gives the highest index a
// record may hold.
constexpr int32_t c_iNumPlayers = 5;

int32_t TeamOf(const CTeamPlayer* player) { return player->GetTeamID(); }
int32_t IndexOf(const CTeamPlayer* player) { return player->GetPlayerID(); }

bool HasBall(const CTeamPlayer* player) { return PlayerAction.IsPlayerWithBall(TeamOf(player), IndexOf(player)); }

// The kicking animation (or any other action) is running.
bool IsDoingAction(const CTeamPlayer* player) {
    return PlayerAnim.State(TeamOf(player), IndexOf(player)) == CPlayerAnim::eState_DoingAction;
}

void TurnTowards(const CTeamPlayer* player, const QvVec3& pos) {
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(TeamOf(player), IndexOf(player), pos);
}

// Bitwise rather than numeric equality: 0.0 and -0.0 count as different, while a NaN matches an
// identical NaN. IsSame uses IsEqualVector3 instead, as it compares two skills and not a skill
// with its record.
bool SameBits(const QvVec3& a, const QvVec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The label-only compare lines: the label alone when the stored value differs.
bool CompareBoolLabel(CRobustSnapshot& snapshot, bool current, const char* label) {
    // The stored value is read whether or not it matches, so the snapshot moves on by one value
    // either way.
    bool stored = false;
    snapshot.ReadBool(stored);
    if (stored == current) return true;
    PrintSnapShotCompareLine(label);
    return false;
}

bool CompareVectorLabel(CRobustSnapshot& snapshot, const QvVec3& current, const char* label) {
    QvVec3 stored{};
    ReadSkillVector(snapshot, stored);
    if (SameBits(stored, current)) return true;
    PrintSnapShotCompareLine(label);
    return false;
}

} // namespace

// ------------------------------------------------------------ pass

void CSkill_PassBall::Reset() {
    ResetBase(false);
    m_eKickType = -1;
    m_vTarget = c_vUnset;
    m_bBallHasBeenKicked = false;
    m_iReceiver = -1;
    m_iReactionTimeInFrames = 0;
}

void CSkill_PassBall::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteBool(m_bBallHasBeenKicked);
    WriteSkillVector(snapshot, m_vTarget);
    snapshot.WriteInt(m_eKickType);
    snapshot.WriteInt(m_iReceiver);
    snapshot.WriteInt(m_iReactionTimeInFrames);
}

void CSkill_PassBall::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadBool(m_bBallHasBeenKicked);
    ReadSkillVector(snapshot, m_vTarget);
    snapshot.ReadInt(m_eKickType);
    // The range lets through -1 for no receiver and the indices 0 to 4.
    snapshot.ReadInt(m_iReceiver, -1, c_iNumPlayers - 1);
    snapshot.ReadInt(m_iReactionTimeInFrames);
}

bool CSkill_PassBall::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBase(snapshot);
    if (!CompareVectorLabel(snapshot, m_vTarget, "   <skill data> m_vTarget")) same = false;
    if (!CompareBoolLabel(snapshot, m_bBallHasBeenKicked, "   <skill data> m_bBallHasBeenKicked")) same = false;
    if (!CompareSkillIntLabelOnly(snapshot, m_eKickType, "   <skill data> m_eKickType")) same = false;
    if (!CompareSkillIntLabelOnly(snapshot, m_iReceiver, "   <skill data> m_iReceiver")) same = false;
    if (!CompareSkillIntLabelOnly(snapshot, m_iReactionTimeInFrames, "   <skill data> m_iReactionTimeInFrames"))
        same = false;
    return same;
}

bool CSkill_PassBall::IsSame(const ISkill& other) const {
    // The type test has to come first, since the static_cast below is valid only for a pass.
    if (other.GetType() != c_iType) return false;
    const auto& pass = static_cast<const CSkill_PassBall&>(other);
    // The progress flags count too: a pass that has already been kicked is not the same as a fresh
    // one to the same point and receiver.
    return m_bIsFinished == pass.m_bIsFinished && m_bBallHasBeenKicked == pass.m_bBallHasBeenKicked &&
           m_iReceiver == pass.m_iReceiver && IsEqualVector3(m_vTarget, pass.m_vTarget);
}

void CSkill_PassBall::SetTargetAndReceiver(const QvVec3& target, int32_t receiver) {
    // Height is dropped, so the pass is always aimed at a point on the pitch plane.
    m_vTarget = {target.x, target.y, 0.0f};
    m_iReceiver = receiver;
}

// Kick type, target and receiver are left alone here, so they must be set beforehand. Stop clears
// the type and the receiver, which means a reused skill needs both again.
void CSkill_PassBall::Start(CTeamPlayer*) {
    m_bIsFinished = false;
    m_bBallHasBeenKicked = false;
    m_iReactionTimeInFrames = 0;
}

void CSkill_PassBall::Update(CTeamPlayer* player) {
    // Counts down before anything else happens. From 3 the frames give 2 and 1, which wait, then
    // 0, which goes on; from the 0 that Start sets, the first frame gives -1 and acts at once.
    if (--m_iReactionTimeInFrames >= 1) return;
    const int32_t team = TeamOf(player), p = IndexOf(player);
    // While he is not yet facing the target the frame is spent turning. With a kick type of
    // neither 0 nor 1 the flag stays false, so the pass keeps trying and does not finish.
    if (!m_bBallHasBeenKicked) {
        if (player->IsFacingPosition(m_vTarget)) {
            CBlackboard::GetInstance().SetPassTarget(m_vTarget);
            if (m_eKickType == c_iGroundPass) {
                KickBall.PassToPos(team, p, m_vTarget, m_iReceiver);
                m_bBallHasBeenKicked = true;
            } else if (m_eKickType == c_iChipPass) {
                KickBall.ChipPassToPos(team, p, m_vTarget, m_iReceiver);
                m_bBallHasBeenKicked = true;
            }
        } else {
            TurnTowards(player, m_vTarget);
        }
    }
    // Being finished also makes the pass interruptable, so it cannot be replaced by an equal skill
    // while the kick is still playing.
    if (m_bBallHasBeenKicked && !IsDoingAction(player)) m_bIsFinished = true;
    // The ball never left his feet: the pass is tried again.
    if (m_bIsFinished && PlayerAction.m_iPlayerWithBall >= 0 && HasBall(player)) {
        m_bIsFinished = false;
        m_bBallHasBeenKicked = false;
    }
}

void CSkill_PassBall::Stop(CTeamPlayer*) {
    // The target and the kicked flag survive, so GetTarget and HasKicked still describe the last
    // pass after the skill has stopped.
    m_eKickType = -1;
    m_iReceiver = -1;
}

// ------------------------------------------------------------ shot

void CSkill_ShootBallAtGoal::Reset() {
    ResetBase(false);
    m_vShotTarget = c_vUnset;
    m_bBallHasBeenKicked = false;
    m_bShootAtOwnGoal = false;
}

void CSkill_ShootBallAtGoal::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteBool(m_bBallHasBeenKicked);
    snapshot.WriteBool(m_bShootAtOwnGoal);
    WriteSkillVector(snapshot, m_vShotTarget);
}

void CSkill_ShootBallAtGoal::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadBool(m_bBallHasBeenKicked);
    snapshot.ReadBool(m_bShootAtOwnGoal);
    ReadSkillVector(snapshot, m_vShotTarget);
}

bool CSkill_ShootBallAtGoal::Compare(CRobustSnapshot& snapshot, const char*) {
    bool same = CompareBase(snapshot);
    if (!CompareBoolLabel(snapshot, m_bBallHasBeenKicked, "   <skill data> m_bBallHasBeenKicked")) same = false;
    if (!CompareVectorLabel(snapshot, m_vShotTarget, "   <skill data> m_vShotTarget")) same = false;
    if (!CompareBoolLabel(snapshot, m_bShootAtOwnGoal, "   <skill data> m_bShootAtOwnGoal")) same = false;
    return same;
}

bool CSkill_ShootBallAtGoal::IsSame(const ISkill& other) const {
    if (other.GetType() != c_iType) return false;
    const auto& shot = static_cast<const CSkill_ShootBallAtGoal&>(other);
    return m_bBallHasBeenKicked == shot.m_bBallHasBeenKicked && IsEqualVector3(m_vShotTarget, shot.m_vShotTarget);
}

void CSkill_ShootBallAtGoal::Start(CTeamPlayer* player) {
    m_bIsFinished = false;
    m_bBallHasBeenKicked = false;
    // The own-goal flag is read here and nowhere later, so setting it after Start no longer
    // changes the target. Stop clears it so that it does not carry over to the next shot.
    CShootSolver::PickShotTarget(m_vShotTarget, TeamOf(player), m_bShootAtOwnGoal);
}

void CSkill_ShootBallAtGoal::Update(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), p = IndexOf(player);
    if (!m_bBallHasBeenKicked && HasBall(player)) {
        if (player->IsFacingPosition(m_vShotTarget)) {
            // ShootAtAimTarget is given only the team and player, so the aim and the bar must be
            // in place before it is called. The bar position is drawn from 7 to 11.
            AimWidget.SetTargetPos(team, p, m_vShotTarget);
            KickBar.SetBarPosition(team, p, QvRndIntRange(c_iMinBarPosition, c_iMaxBarPosition));
            KickBar.SetSelected(team, p, true);
            KickBall.ShootAtAimTarget(team, p);
            m_bBallHasBeenKicked = true;
        } else {
            TurnTowards(player, m_vShotTarget);
        }
    }
    // Without the ball he is never busy, so losing it before the kick ends the skill with no shot
    // taken. With the ball he stays busy while turning and, after the kick, until the action ends.
    const bool busy = HasBall(player) && (!m_bBallHasBeenKicked || IsDoingAction(player));
    if (!busy) m_bIsFinished = true;
}

// ------------------------------------------------------------ cross

void CSkill_CrossBall::Reset() {
    ResetBase(false);
    m_vCrossTarget = c_vUnset;
    m_bHasCrossed = false;
}

void CSkill_CrossBall::Write(CRobustSnapshot& snapshot) {
    WriteBase(snapshot);
    snapshot.WriteBool(m_bHasCrossed);
    WriteSkillVector(snapshot, m_vCrossTarget);
}

void CSkill_CrossBall::Read(CRobustSnapshot& snapshot) {
    ReadBase(snapshot);
    snapshot.ReadBool(m_bHasCrossed);
    ReadSkillVector(snapshot, m_vCrossTarget);
}

bool CSkill_CrossBall::Compare(CRobustSnapshot& snapshot, const char*) {
    const bool base = CompareBase(snapshot);
    bool crossed = false;
    QvVec3 target{};
    // Both fields are read before either is tested, so a difference in the first does not leave
    // the second unread. One shared line reports a difference in either.
    snapshot.ReadBool(crossed);
    ReadSkillVector(snapshot, target);
    if (crossed == m_bHasCrossed && SameBits(target, m_vCrossTarget)) return base;
    PrintSnapShotCompareLine("   <skill data> data");
    return false;
}

void CSkill_CrossBall::ChooseTarget(CTeamPlayer* player) {
    // Teams are 0 and 1, so 1 - team is the opponents' end: team 0 crosses to the spot of end 1.
    const QvVec2 spot = Pitch.End(1 - TeamOf(player)).PenaltySpotPos;
    // Separate statements fix the order of the two draws; inside one call's arguments the order
    // would be up to the compiler. With a spread of 274.32 the target lies in a square about 549
    // units wide, centred on the spot.
    const float x = spot.x + QvRndFloatRange(-c_fTargetSpread, c_fTargetSpread);
    const float y = spot.y + QvRndFloatRange(-c_fTargetSpread, c_fTargetSpread);
    m_vCrossTarget = {x, y, 0.0f};
}

void CSkill_CrossBall::Start(CTeamPlayer*) {
    m_bIsFinished = false;
    m_bHasCrossed = false;
}

void CSkill_CrossBall::Update(CTeamPlayer* player) {
    if (!m_bHasCrossed) {
        if (player->IsFacingPosition(m_vCrossTarget)) {
            const QvVec3 from = player->GetPosition();
            const float dx = m_vCrossTarget.x - from.x, dy = m_vCrossTarget.y - from.y;
            float speed = 0.0f, lift = 0.0f;
            int32_t frames = 0;
            // The table turns the distance along the ground into the speed and lift of a high
            // kick. The frame count it also returns is not used here.
            CKickLookupTable::GetInstance().GetHighKickParamsRqdForDist(QvSqrt(dx * dx + dy * dy), speed, lift, frames);
            CChipPass::KickTowardsPos(TeamOf(player), IndexOf(player), m_vCrossTarget, speed, lift);
            m_bHasCrossed = true;
        } else {
            TurnTowards(player, m_vCrossTarget);
        }
        // Needed because a player who is still turning may have no action running, and the test
        // below would then finish the skill before the cross.
        if (!m_bHasCrossed) return;
    }
    if (!IsDoingAction(player)) m_bIsFinished = true;
}

// ------------------------------------------------------------ restart taker

void CSkill_TakeGameEvent::Reset() {
    // Starts out finished, unlike the kicking skills, which pass false.
    ResetBase(true);
    m_iSelectedPlayer = -1;
}

void CSkill_TakeGameEvent::Write(CRobustSnapshot& snapshot) {
    // Here the skill's own field goes before the base data; Read and Compare follow the same
    // order.
    snapshot.WriteInt(m_iSelectedPlayer);
    WriteBase(snapshot);
}

void CSkill_TakeGameEvent::Read(CRobustSnapshot& snapshot) {
    snapshot.ReadInt(m_iSelectedPlayer, -1, c_iNumPlayers - 1);
    ReadBase(snapshot);
}

bool CSkill_TakeGameEvent::Compare(CRobustSnapshot& snapshot, const char*) {
    // Both comparisons are stored before they are combined. Writing them directly around && would
    // skip CompareBase, and its reads, whenever the selected player differs.
    const bool selected = CompareSkillInt(snapshot, m_iSelectedPlayer, "   <skill data> m_iSelectedPlayer ", "!=");
    const bool base = CompareBase(snapshot);
    return selected && base;
}

int32_t CSkill_TakeGameEvent::ChooseReceiver(int32_t team, int32_t taker) {
    int32_t candidates[c_iNumPlayers], requesters[c_iNumPlayers];
    int32_t numCandidates = 0, numRequesters = 0;
    for (int32_t p = 0; p < c_iNumPlayers; ++p) {
        // Requesters are a subset of the candidates, because a player who is the taker or outside
        // the restart play is skipped before he is asked.
        if (p == taker || !RestartPlays.IsPlayerInvolvedInCurrentPlay(team, p)) continue;
        candidates[numCandidates++] = p;
        if (PlaySkillNeighbours.IsPlayerRequestingAPass(team, p)) requesters[numRequesters++] = p;
    }
    // The upper bound is excluded, so with 3 requesters the draw gives index 0, 1 or 2. An empty
    // list is not drawn from, which leaves the random sequence untouched when nobody takes part.
    if (numRequesters > 0) return requesters[QvRndIntRange(0, numRequesters)];
    if (numCandidates > 0) return candidates[QvRndIntRange(0, numCandidates)];
    return -1;
}

void CSkill_TakeGameEvent::Start(CTeamPlayer* player) {
    // Holds off other skills for the whole restart; Update lifts this when play resumes.
    SetUninterruptable();
    m_iSelectedPlayer = -1;
    m_bIsFinished = false;
    // Drawn before the receiver, giving 50 to 249 frames.
    GamePlayState.m_iRestartCountdown = QvRndIntRange(c_iMinCountdown, c_iMaxCountdown);
    const int32_t chosen = ChooseReceiver(TeamOf(player), IndexOf(player));
    // Nobody to play it to: the keeper.
    m_iSelectedPlayer = chosen >= 0 ? chosen : 0;
}

void CSkill_TakeGameEvent::Update(CTeamPlayer* player) {
    const int32_t team = TeamOf(player), p = IndexOf(player);
    // Only a record can leave nobody selected on a running taker.
    if (m_iSelectedPlayer >= 0) {
        // Read again every frame, so the aim follows the team-mate as he moves.
        const QvVec3 mate = PlayerAnim.Pos(team, m_iSelectedPlayer);
        AimWidget.SetTargetPos(team, p, {mate.x, mate.y, 0.0f});
        AimWidget.SelectNearestReceiver(team, p);
        // The aim is read back after the receiver selection, so the taker turns to where the
        // widget now points, which need not be the position passed in.
        QvVec3 aim{};
        AimWidget.TargetPos(team, p, aim);
        // He turns only once he has reached his position, so the turn does not disturb his run to
        // the ball.
        if (PlayerAnim.State(team, p) == CPlayerAnim::eState_TargetPosReached) TurnTowards(player, aim);
        const QvVec3 taker = player->GetPosition();
        DebugDrawPitchLine(taker, aim, c_uDebugColour);
        DebugDrawPitchLine(mate, taker, c_uDebugColour);
    }
    // Outside the selection test, so the skill still ends when nobody is selected.
    if (GamePlayState.State() == eGamePlay_InPlay) {
        m_bIsFinished = true;
        SetInterruptable();
    }
}

// Returns a newly allocated object and keeps no pointer to it, so the caller must take ownership.
// A new skill class of this group needs its own case here, or its type yields null.
ISkill* NewPassingSkill(int32_t type) {
    switch (type) {
    case eSkill_PassBall: return new CSkill_PassBall();
    case eSkill_ShootBallAtGoal: return new CSkill_ShootBallAtGoal();
    case eSkill_CrossBall: return new CSkill_CrossBall();
    case eSkill_ClearBall: return new CSkill_ClearBall();
    case eSkill_TakeGameEvent: return new CSkill_TakeGameEvent();
    default: return nullptr;
    }
}
