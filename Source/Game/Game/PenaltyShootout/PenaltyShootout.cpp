/*
 * Runs a penalty shoot-out as a state machine that Update moves on step by step: players walk to
 * their places, a kicker and a goalkeeper are chosen, the kicker walks up and tunes his position,
 * a countdown runs, and the kick is taken and settled. A settled kick leads back to State_Setup
 * or, once the score decides, to the post-game state. Enter has to come first, as it resets the
 * members and draws a team. One countdown member serves all the timed states. Write, Read and
 * Compare share one field order in the snapshot.
 */
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"

#include <cstdio>

#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/GamePlayLogServices.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchCore/SnapShot/CRobustSnapshot.h"
#include "MatchCore/SnapShot/SnapShotCompare.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

SPenaltyShootoutServices PenaltyShootoutServices = {};
CPenaltyShootout PenaltyShootout;

namespace {

// Indexed by the state's number, so the order must follow the states from State_Setup to
// eState_NotEnoughPlayersRemaining, the range that GetStateName checks.
constexpr char c_aszStateNames[][40] = {
    "State_Setup",
    "eState_SelectNextKickerGoalyPair",
    "eState_WalkStrikerIntoPosition",
    "eState_PositionGoalkeeper",
    "eState_LetStrikerTunePosition",
    "eState_CountDown",
    "eState_TakePenalty",
    "eState_Celebration",
    "eState_SuddenDeath",
    "eState_NotEnoughPlayersRemaining",
};

const SPenaltyShootoutServices& Services() { return PenaltyShootoutServices; }

bool IsReplayPlayback() { return GameMode == eGameMode_ReplayPlayback; }

// The spot's own z is dropped, because the kick position is kept at ground level, z = 0.
QvVec3 BallRestingOn(const QvVec3& spot) { return {spot.x, spot.y, CGamePlay::c_fBallRestHeight}; }

bool TeamHasPresentPlayer(int32_t team) {
    for (int32_t p = 0; p < 5; ++p)
        if (IsPlayerActive(team, p)) return true;
    return false;
}

int32_t CountHumanControlledSlots() {
    int32_t n = 0;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) n += MultiHumanControl.IsControlled(t, p) ? 1 : 0;
    return n;
}

// Turns the player towards the ball and answers whether he now faces it.
bool FaceBall(int32_t team, int32_t player) {
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, player, Ball.GetPos());
    return PlayerAnim.IsFacingDesiredAngle(team, player);
}

bool HasStopped(int32_t team, int32_t player) {
    return PlayerAnim.State(team, player) == CPlayerAnim::eState_TargetPosReached;
}

bool KickWithKickBar(int32_t team, int32_t player, int32_t kickBar) {
    return Services().KickWithKickBar(team, player, kickBar);
}

} // namespace

const char* CPenaltyShootout::GetStateName(int32_t state) {
    if (state < State_Setup || state > eState_NotEnoughPlayersRemaining) return "UNKNOWN";
    return c_aszStateNames[state];
}

// A text is replaced only when its lookup succeeds; otherwise the member keeps what it held.
void CPenaltyShootout::LoadTextIDs(const char16_t* (*findString)(const char* key)) {
    if (!findString) return;
    if (const char16_t* t = findString("PSPPRL")) m_pszPromptText = t;
    if (const char16_t* t = findString("PSCDT")) m_pszCountdownText = t;
}

// Both places lie on the line through the penalty spot of end 1, one and two spacings towards
// smaller x: with the spot at x = 40 and a spacing of 2, the kick position is at 38 and the start
// position at 36.
void CPenaltyShootout::SetPositions() {
    const QvVec2& spot = Pitch.End(1).PenaltySpotPos;
    m_vKickPos = {spot.x - m_fSpacing, spot.y, 0.0f};
    m_vStartPos = {m_vKickPos.x - m_fSpacing, m_vKickPos.y, 0.0f};
}

void CPenaltyShootout::Reset() {
    // With -1 no side is drawn yet; the helpers that need an index then take team 0 as the kicking
    // side.
    m_iCurrentKickingTeam = -1;
    m_eCurrentState = State_Setup;
    m_iCountdownTimer = 0;
    m_iNumAttemptsRemaining = 0;
    m_Player[0] = m_Player[1] = {0, 0};
    // Has to be restored before SetPositions, which reads it.
    m_fSpacing = c_fSpacing;
    SetPositions();
    m_bIsActive = false;
    m_bGoalScored = false;
    m_bIsInSuddenDeath = false;
    m_bLocalKicker = false;
}

void CPenaltyShootout::Enter() {
    Reset();
    if (Services().SetBallHogRule) Services().SetBallHogRule(false);
    m_iNumAttemptsRemaining = c_iAttemptsPerSeries;
    PenaltiesOverlayState.Reset(false);
    // The drawn team does not kick first: eState_SelectNextKickerGoalyPair changes sides before
    // every kick, the first included, so a draw of 0 lets team 1 begin.
    m_iCurrentKickingTeam = QvRndInt(2);
    m_bIsActive = true;
    m_iCountdownTimer = c_iCountdownFrames;
    Pitch.SetUpEnds();
    // Worked out again because the call inside Reset used the pitch ends as they were before
    // SetUpEnds.
    SetPositions();
    if (Services().SelectShoulderCamera) Services().SelectShoulderCamera();
    m_bIsInSuddenDeath = false;
    m_eCurrentState = State_Setup;
    if (Services().SetControlModes) Services().SetControlModes(2);

    // The outfield players line up on the halfway line, centred on the
    // number of people in the match.
    float y = (float)CountHumanControlledSlots() * 0.5f * -c_fHalfwaySpacing;
    // With four people y starts at minus two spacings, and the present outfield players stand at
    // -2, -1, 0, 1 and so on. Presence alone earns a place, so slots that no person controls take
    // one too.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 1; p < 5; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            PlayerAnim.SetPlayerPos2D(t, p, {0.0f, y, 0.0f});
            PlayerAnim.StandStill(t, p);
            PlayerAnim.SetCurrentFacingAngleFromTargetPos(t, p, Ball.GetPos());
            y += c_fHalfwaySpacing;
        }
}

int32_t CPenaltyShootout::CurrentKicker() const { return m_Player[m_iCurrentKickingTeam == 1 ? 1 : 0].m_iCurKicker; }

// The goalkeeper comes from the side that is not kicking, so the two teams' entries in m_Player
// are read crosswise.
int32_t CPenaltyShootout::CurrentGoalkeeper() const {
    return m_Player[m_iCurrentKickingTeam == 1 ? 0 : 1].m_iCurGoalkeeper;
}

// Walks the outfield slots 1 to 4 as a ring, beginning after the current one: 0 gives 1, 2 gives
// 3, 4 goes back to 1. A local match takes the first candidate, other modes the first under human
// control. When the tries run out the state itself is changed, so the caller must look at
// m_eCurrentState before setting the next one.
int32_t CPenaltyShootout::ChooseNextPlayer(int32_t team, int32_t current) {
    int32_t candidate = current;
    for (int32_t i = 0; i < c_iMaxChoiceTries; ++i) {
        candidate = candidate + 1 < 5 && candidate + 1 >= 1 ? candidate + 1 : 1;
        if (GameMode == eGameMode_LocalMatch) return candidate;
        if (MultiHumanControl.IsControlled(team, candidate)) return candidate;
    }
    m_eCurrentState = eState_NotEnoughPlayersRemaining;
    return candidate;
}

// The waiting line of a team's outfield players: from beside the start
// position towards the far corner on the team's side.
QvVec3 CPenaltyShootout::WaitingPlace(int32_t team, int32_t player) const {
    const float side = team == 0 ? 1.0f : -1.0f;
    const QvVec3 start = {m_vStartPos.x, m_vStartPos.y + c_fWaitingLineSideways * side, 0.0f};
    const QvVec3 corner = {Pitch.PlayAreaMaxPos().x, Pitch.PlayAreaMaxPos().y * side, 0.0f};
    const float dx = corner.x - start.x;
    const float dy = corner.y - start.y;
    const float len = QvSqrt(dx * dx + dy * dy);
    // Slot 1 already stands one spacing away from the start point, and each further slot one
    // spacing more, so no two share a place.
    const float along = (float)player * c_fWaitingLineSpacing;
    // A start point lying on the corner has no direction, and the division below would be by 0.
    if (len <= 0.0f) return start;
    return {start.x + dx / len * along, start.y + dy / len * along, 0.0f};
}

// Repeats in each step until every present outfield player has reached his waiting place and faces
// the ball. Keepers are set down directly and not waited for. The loop runs to its end even after
// one player is found not ready, so all get their orders in the same step.
void CPenaltyShootout::UpdateSetup() {
    bool ready = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!IsPlayerActive(t, p)) continue;
            if (p == 0) {
                const QvVec3 goal = Pitch.GetGoalCentre(t);
                PlayerAnim.SetPlayerPos2D(t, 0, {goal.x - c_fKeeperOffGoal, goal.y, 0.0f});
                PlayerAnim.StandStill(t, 0);
                PlayerAnim.SetCurrentFacingAngleFromTargetPos(t, 0, m_vKickPos);
                continue;
            }
            // A new series starts with nobody aiming.
            if (m_iNumAttemptsRemaining == c_iAttemptsPerSeries)
                PlayerAction.SetKickParams(t, p, false, nullptr, 0.0f, 0.0f, 0.0f);
            PlayerAnim.MoveToTargetPos(t, p, CPlayerAnim::eState_WalkToTargetPos, WaitingPlace(t, p), false);
            // The test stops at its first half while the player is walking, so he turns to the
            // ball only after he has arrived.
            if (!HasStopped(t, p) || !FaceBall(t, p)) ready = false;
        }
    Ball.Reset();
    Ball.SetPos(BallRestingOn(m_vKickPos));
    // The previous position is moved along, so the ball does not seem to have travelled here from
    // where the last kick left it.
    Ball.m_vPrevPos = Ball.GetPos();
    PlayerAction.m_iTeamWithBall = 0;
    PlayerAction.SetActionPlayer(0);
    PlayerAction.SetPlayerWithBall(-1);
    PlayerAction.m_bIsAnyPlayerHoldingBall = false;
    Ball.SetAnimated(false);
    // Must be cleared before the next kick, as CheckGoalScored only ever sets it.
    m_bGoalScored = false;
    // Until everybody is in place the ball is out of play, as before the
    // first kick: a goal restart still running from the last kick must not
    // lead to a kick-off in the middle of the shoot-out.
    if (!ready) {
        GamePlayState.SetState(eGamePlay_NotInPlay);
        return;
    }
    m_eCurrentState = eState_SelectNextKickerGoalyPair;
    if (Services().SetControlModes) Services().SetControlModes(1);
    GamePlayState.SetState(eGamePlay_InPlay);
}

// The kick has been made: the kicker's shot is under way, or the ball has
// left its spot.
bool CPenaltyShootout::HasKickerKicked() const {
    const int32_t kicker = CurrentKicker();
    const int32_t team = m_iCurrentKickingTeam == 1 ? 1 : 0;
    if (PlayerAction.IsKicking(team, kicker)) return true;
    const QvVec3 ball = Ball.GetPos();
    const float dx = ball.x - m_vKickPos.x;
    const float dy = ball.y - m_vKickPos.y;
    // Squared distances in the ground plane are compared, so no root is needed and a mere change
    // of the ball's height does not count as a kick.
    return dx * dx + dy * dy > c_fKickReach * c_fKickReach;
}

// Until the kick is made the kicker is sent to the ball again in each step and shoots once he is
// within reach and not in another action. The timer runs regardless, so a kicker who never shoots
// is settled as well, as a miss if no goal was seen.
void CPenaltyShootout::UpdateTakePenalty() {
    const int32_t team = m_iCurrentKickingTeam == 1 ? 1 : 0;
    const int32_t kicker = CurrentKicker();
    if (!Ball.IsAnimated() && !PlayerAction.m_bIsAnyPlayerHoldingBall && !HasKickerKicked()) {
        if (Services().PlayFluff) Services().PlayFluff();
        PlayerAnim.MoveToTargetPos(team, kicker, CPlayerAnim::eState_RunToTargetPos, Ball.GetPos(), false);
        if (PlayerAction.DistanceToBall(team, kicker) < c_fKickReach &&
            PlayerAnim.State(team, kicker) != CPlayerAnim::eState_DoingAction)
            KickWithKickBar(team, kicker, c_iKickBar);
    }
    // Checked before the timer, so a ball that crosses the line in the last step still counts.
    CheckGoalScored();
    --m_iCountdownTimer;
    // The timer has to fall below 0, so a start value of n lasts n + 1 steps.
    if (m_iCountdownTimer < 0) SettleKick();
}

// Update has no work for eState_Celebration, so the shoot-out stands still from here on.
void CPenaltyShootout::Decide() {
    m_eCurrentState = eState_Celebration;
    GameState.SetState_PostGame();
    if (Services().SetPhaseOverlayCountdown) Services().SetPhaseOverlayCountdown(c_iDecidedOverlayFrames);
}

// Books the kick for the team that took it, then picks the next kick, a new series or the end. The
// first series is played to its last attempt whatever the lead; only in sudden death can a pair of
// kicks end it sooner.
void CPenaltyShootout::SettleKick() {
    const int32_t team = m_iCurrentKickingTeam == 1 ? 1 : 0;
    // Read before the attempts go down, at the same count under which eState_CountDown marked the
    // entry as being taken.
    const int32_t entry = CurrentBoardEntry();
    if (m_bGoalScored) {
        ++MatchScore.m_Teams[team].m_iGoals;
        if (Services().CountGoal) Services().CountGoal(team, CurrentKicker());
        GamePlayLogServices.AddEvent(eGamePlayLog_Goal, team, CurrentKicker(), 0);
        PenaltiesOverlayState.SetSlot(team, entry, ePenaltySlot_Scored);
    } else {
        PenaltiesOverlayState.SetSlot(team, entry, ePenaltySlot_Missed);
    }
    --m_iNumAttemptsRemaining;
    if (Services().ResetPlayerSwitch) Services().ResetPlayerSwitch();
    const bool decided = !MatchScore.AreGoalsLevel();

    // In sudden death every pair of kicks can decide.
    if (m_bIsInSuddenDeath && m_iNumAttemptsRemaining % 2 == 0) {
        if (decided) {
            Decide();
            return;
        }
        // A level pair with no attempts left passes on to the refill at the end.
        if (m_iNumAttemptsRemaining > 0) {
            m_eCurrentState = State_Setup;
            PenaltiesOverlayState.MarkFirstSlots();
            return;
        }
    }
    if (m_iNumAttemptsRemaining > 0) {
        m_eCurrentState = State_Setup;
        return;
    }
    if (decided) {
        Decide();
        return;
    }
    // Still level after the last attempt: the attempts are refilled, and the sudden-death flag
    // stays set for the later series too, so these are judged pair by pair.
    m_eCurrentState = State_Setup;
    m_iNumAttemptsRemaining = c_iAttemptsPerSeries;
    m_bIsInSuddenDeath = true;
    PenaltiesOverlayState.MarkFirstSlots();
}

void CPenaltyShootout::Update() {
    GameRules.TIE = GameRules.CE = GameRules.GKE = 0;
    const int32_t kicking = m_iCurrentKickingTeam == 1 ? 1 : 0;
    const int32_t keeping = 1 - kicking;
    // Worked out in each step and left out of Write, as the answer differs from machine to
    // machine.
    m_bLocalKicker = m_iCurrentKickingTeam >= 0 && LocalHumanControl.IsControlled(kicking, CurrentKicker());

    // A team with nobody present ends the match from whatever state the shoot-out is in.
    if (!TeamHasPresentPlayer(0) || !TeamHasPresentPlayer(1)) {
        GameState.SetState_PostGame();
        return;
    }

    // Taken before the switch, so a pair chosen in this step reaches the other states with the
    // next call.
    const int32_t kicker = CurrentKicker();
    const int32_t goalkeeper = CurrentGoalkeeper();
    switch (m_eCurrentState) {
    case State_Setup: UpdateSetup(); break;

    case eState_SelectNextKickerGoalyPair: {
        m_iCurrentKickingTeam = m_iCurrentKickingTeam == 0 ? 1 : 0;
        const int32_t k = m_iCurrentKickingTeam;
        // Each team keeps separate places in the ring for kicking and for keeping goal. The
        // goalkeeper, too, is picked from slots 1 to 4 and not from the keeper's slot 0.
        m_Player[k].m_iCurKicker = ChooseNextPlayer(k, m_Player[k].m_iCurKicker);
        m_Player[1 - k].m_iCurGoalkeeper = ChooseNextPlayer(1 - k, m_Player[1 - k].m_iCurGoalkeeper);
        // The failure state set by ChooseNextPlayer must not be overwritten here.
        if (m_eCurrentState != eState_NotEnoughPlayersRemaining) m_eCurrentState = eState_WalkStrikerIntoPosition;
        break;
    }

    case eState_WalkStrikerIntoPosition: {
        PlayerAnim.MoveToTargetPos(kicking, kicker, CPlayerAnim::eState_WalkToTargetPos, m_vStartPos, false);
        PlayerAction.m_iTeamWithBall = kicking;
        PlayerAction.SetActionPlayer(kicker);
        // The target is measured from where the goalkeeper stands now, so this state lasts a
        // single step; repeating it would push the target further forward each time.
        const QvVec3 forward = PlayerAnim.CurrentFacingDir(keeping, goalkeeper) * c_fGoalkeeperStepForward;
        PlayerAnim.MoveToTargetPos(keeping, goalkeeper, CPlayerAnim::eState_WalkToTargetPos,
                                   PlayerAnim.Pos(keeping, goalkeeper) + forward, false);
        m_eCurrentState = eState_PositionGoalkeeper;
        break;
    }

    case eState_PositionGoalkeeper: {
        const bool kickerReady = HasStopped(kicking, kicker) && FaceBall(kicking, kicker);
        // Asked on its own line so that the goalkeeper turns to the ball even while the kicker is
        // still walking.
        const bool keeperReady = FaceBall(keeping, goalkeeper);
        if (!kickerReady || !keeperReady) break;
        PlayerAnim.StandStill(kicking, kicker);
        // Both slots are written because the roles change with every kick: the side now keeping
        // may have had its slot 0 switched off for its own last kick.
        PlayerSlot(keeping, 0).IsActive = true;
        PlayerSlot(kicking, 0).IsActive = false;
        if (Services().SwitchControlToGoalkeeper) Services().SwitchControlToGoalkeeper(keeping, goalkeeper);
        m_eCurrentState = eState_LetStrikerTunePosition;
        break;
    }

    case eState_LetStrikerTunePosition:
        // For the first kick the timer still holds the value from Enter; for later ones it arrives
        // below 0 from the kick before and is refilled.
        if (m_iCountdownTimer < 0) m_iCountdownTimer = c_iCountdownFrames;
        // The prompt appears only on the kicker's own machine, while the countdown text of the
        // next state is drawn for the others too.
        if (m_bLocalKicker && !IsReplayPlayback() && Services().DrawText)
            Services().DrawText(m_pszPromptText, m_iCountdownTimer / 50);
        if (Services().TuneKicker) Services().TuneKicker(kicking, kicker);
        --m_iCountdownTimer;
        if (m_iCountdownTimer < 0) {
            m_eCurrentState = eState_CountDown;
            if (m_bLocalKicker && Services().PlayHeartbeat) Services().PlayHeartbeat();
        }
        break;

    case eState_CountDown:
        PenaltiesOverlayState.SetSlot(kicking, CurrentBoardEntry(), ePenaltySlot_Taking);
        if (m_iCountdownTimer < 0) m_iCountdownTimer = c_iCountdownFrames;
        if (!IsReplayPlayback() && Services().DrawText) Services().DrawText(m_pszCountdownText, m_iCountdownTimer / 50);
        --m_iCountdownTimer;
        if (m_iCountdownTimer < 0) {
            m_eCurrentState = eState_TakePenalty;
            if (Services().PlayKickOffWhistle) Services().PlayKickOffWhistle();
            PlayerAnim.MoveToTargetPos(kicking, kicker, CPlayerAnim::eState_RunToTargetPos, Ball.GetPos(), false);
            // The same timer now limits the kick; left below 0, it would settle the kick in its
            // first step.
            m_iCountdownTimer = c_iKickFrames;
            if (Services().StopHeartbeat) Services().StopHeartbeat();
        }
        break;

    case eState_TakePenalty: UpdateTakePenalty(); break;

    // No step leads on from these states; the machine rests until Enter, Reset or Read sets
    // another.
    case eState_Celebration:
    case eState_SuddenDeath:
    case eState_NotEnoughPlayersRemaining:
    default: break;
    }
}

// The ball must have entered the goal mouth and be beyond the play area's far x edge. Once set,
// the flag holds, so the cheer is not repeated in later steps and a ball that comes out again
// remains a goal.
void CPenaltyShootout::CheckGoalScored() {
    if (!HasBallEnteredGoalMouth() || !(Ball.GetPos().x > Pitch.PlayAreaMaxPos().x)) return;
    if (!m_bGoalScored && Services().PlayGoalCheer) Services().PlayGoalCheer();
    m_bGoalScored = true;
}

// An inactive shoot-out takes up a single bool. Any field added here needs the same place in Read
// and Compare, or everything after it is read out of step.
void CPenaltyShootout::Write(CRobustSnapshot& s) {
    s.WriteBool(m_bIsActive);
    if (!m_bIsActive) return;
    s.WriteInt(m_eCurrentState);
    s.WriteInt(m_iCurrentKickingTeam);
    s.WriteInt(m_iCountdownTimer);
    s.WriteInt(m_iNumAttemptsRemaining);
    for (const SPlayer& p : m_Player) {
        s.WriteInt(p.m_iCurGoalkeeper);
        s.WriteInt(p.m_iCurKicker);
    }
    s.WriteBool(m_bGoalScored);
    s.WriteBool(m_bIsInSuddenDeath);
}

void CPenaltyShootout::Read(CRobustSnapshot& s) {
    s.ReadBool(m_bIsActive);
    // The other members keep their values when the stored shoot-out is inactive, since no further
    // fields follow.
    if (!m_bIsActive) return;
    s.ReadInt(m_eCurrentState);
    s.ReadInt(m_iCurrentKickingTeam);
    s.ReadInt(m_iCountdownTimer);
    s.ReadInt(m_iNumAttemptsRemaining);
    for (SPlayer& p : m_Player) {
        s.ReadInt(p.m_iCurGoalkeeper);
        s.ReadInt(p.m_iCurKicker);
    }
    s.ReadBool(m_bGoalScored);
    s.ReadBool(m_bIsInSuddenDeath);
}

bool CPenaltyShootout::Compare(CRobustSnapshot& s, const char* prefix) {
    const bool sameActive = CompareSnapShotBool(s, m_bIsActive, prefix, "m_bIsActive: ");
    // Which fields follow depends on the stored flag and not on the live one, so it is recovered
    // from the comparison: live true and different means stored false, and reading stops there.
    const bool storedActive = sameActive ? m_bIsActive : !m_bIsActive;
    if (!storedActive) return sameActive;
    bool same = sameActive;
    // The call stands before the && so that it runs even after an earlier difference; the other
    // way round, skipped fields would leave the snapshot at the wrong position for the rest.
    same = CompareSnapShotInt(s, m_eCurrentState, prefix, "m_eCurrentState: ") && same;
    same = CompareSnapShotInt(s, m_iCurrentKickingTeam, prefix, "m_iCurrentKickingTeam: ") && same;
    same = CompareSnapShotInt(s, m_iCountdownTimer, prefix, "m_iCountdownTimer: ") && same;
    same = CompareSnapShotInt(s, m_iNumAttemptsRemaining, prefix, "m_iNumAttemptsRemaining: ") && same;
    for (int32_t t = 0; t < 2; ++t) {
        same =
            CompareSnapShotInt(s, m_Player[t].m_iCurGoalkeeper, prefix, "m_Player[iTeam].m_iCurGoalkeeper: ") && same;
        char label[40];
        std::snprintf(label, sizeof(label), "m_Player[%d].m_iCurKicker: ", t);
        same = CompareSnapShotInt(s, m_Player[t].m_iCurKicker, prefix, label) && same;
    }
    same = CompareSnapShotBool(s, m_bGoalScored, prefix, "m_bGoalScored: ") && same;
    same = CompareSnapShotBool(s, m_bIsInSuddenDeath, prefix, "m_bIsInSuddenDeath: ") && same;
    return same;
}
