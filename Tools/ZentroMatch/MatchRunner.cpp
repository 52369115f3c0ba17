/*
 * Plays whole matches under a command-line runner: it parses the options, loads what a match
 * needs, plays a series of seeds and reports a result for each, with a digest of its final state.
 * RunMatches creates the game once and calls PlayOneMatch per seed, which registers its hooks,
 * enters Game.Run and takes the hooks out afterwards. During the run PumpInput is the driver: it
 * compares the game's globals with what SRunner last saw, prints the changes, then returns the key
 * for the coming frame. The kick observer and the training course's callbacks write into the same
 * SRunner, so it has to outlive Game.Run.
 */
#include "MatchRunner.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Control/GameControl/Blackboard/Blackboard.h"
#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Camera/FsCamera.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/GameControl/KickBall/KickBall.h"
#include "Game/Fouls/Foul.h"
#include "Game/Game/Game.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/StateRecord/StateRecord.h"
#include "Game/Game/Stadium/Environment.h"
#include "Game/Game/Stadium/Stadium.h"
#include "Game/Game/Weather/Weather.h"
#include "MatchCore/MatchState/GameMode.h"
#include "Control/BootCamp/BootCamp.h"
#include "Control/BootCamp/BootCampStandIns.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "MatchSummary.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/NetworkIntegrity/CentralMessageWatch.h"
#include "Game/Game/MatchPresentationServices.h"
#include "Game/Game/Message/Replay.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Clock/Clock.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/PlayerAction.h"
#include "Player/Player.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAnimTable.h"
#include "Player/PlayerAvatar.h"
#include "Player/PlayerKit.h"
#include "QvSystem/QvAnim/QvAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "QvSystem/QvSkel/QvSkel.h"
#include "QvSystem/QvSound/QvSound.h"
#include "Shared/Seams/Seam.h"

namespace {

constexpr uint32_t c_uEnterKey = 13;
// Forced late messages cycle through a lateness of 1 to 12 frames; DeliverLateMessage works the
// number out.
constexpr int32_t c_iMaxLateness = 12;
constexpr int64_t c_iMaxMatches = 1000;

// What one match's run remembers between input pumps. PlayOneMatch makes a new one for each match,
// so the counts and last-seen values start from these defaults and nothing carries over from the
// match before.
struct SRunner {
    const SMatchOptions* pOptions = nullptr;
    std::FILE* pOut = nullptr;
    int32_t iLastPhase = -1;
    int32_t iLastRestartState = -1;
    int32_t iPhaseStartFrame = 0;
    bool bEnterPressed = false;
    int32_t aiLastGoals[2] = {0, 0};
    int32_t iLoggedGoals = 0; // of the goal log, when the last goal was traced
    // The last frame whose phase change came from a key and no message: a
    // re-simulation must not reach back past it.
    int32_t iLastKeyChangeFrame = -1;
    // Counts input pumps rather than frames of the match, so the frame limit ends a run even when
    // FrameNumber stands still or is taken back.
    int64_t iFrames = 0;
    // --play-replay: the replay did not start (its start state was refused).
    bool bReplayNotStarted = false;
    // What the slot trace saw last: per slot gait state, action clip, facing
    // and aim; the ball's holder; the last kick's id.
    int32_t aiLastState[2][5] = {};
    int32_t aiLastAction[2][5] = {};
    float afLastFacing[2][5] = {};
    float afLastAim[2][5] = {};
    int32_t iLastHolderTeam = -1, iLastHolder = -1;
    bool bSlotTraceStarted = false;
    // The match's figures per team, counted on frames played for the first
    // time only: shots, passes whose receiver got the ball, frames in play
    // with the ball.
    int32_t aiShots[2] = {0, 0};
    int32_t aiPassesReceived[2] = {0, 0};
    int32_t aiPossessionFrames[2] = {0, 0};
    int32_t iInPlayFrames = 0;
    int32_t iLastCountedFrame = -1;
    // The pass waiting for the next holder: -1 when none.
    int32_t iPassTeam = -1, iPassKicker = -1, iPassReceiver = -1;
    // The shot waiting for its outcome, -1 when none; armed once the shooter
    // has been seen acting on the ball (a header acts at its contact).
    int32_t iShotTeam = -1, iShotPlayer = -1;
    // Cleared by each new kick. While it is false, an action by somebody other than the shooter
    // does not end the shot.
    bool bShotArmed = false;
    // The fouls each player had made when last looked at.
    int32_t aiLastFouls[2][5] = {};
    // Playback: the first frame whose check byte differed, -1 when none.
    int32_t iFirstFailedCheck = -1;
};

bool IsPlayback() { return GameMode == eGameMode_ReplayPlayback; }

// The check the replay controls make on the frame just drawn: the frame
// counter has moved past it since.
void CheckPlayedFrame(SRunner& r) {
    // Once a difference has been found no further frame is checked, so the result names the first
    // one. The start frame itself is left out of the check.
    if (!IsPlayback() || FrameNumber <= Replay.StartFrameNumber || r.iFirstFailedCheck >= 0) return;
    const int32_t next = FrameNumber;
    // The check takes no frame argument, so the counter is set back to the frame that was played
    // and restored after the call. With the counter at 501, frame 500 is checked and reported; in
    // a paused game the counter has not moved on and is used as it stands.
    if (!Game.IsPaused()) --FrameNumber;
    const bool ok = Replay.IsFrameCheckOK();
    const int32_t played = FrameNumber;
    FrameNumber = next;
    if (ok) return;
    r.iFirstFailedCheck = played;
    // A playback ends at its first difference; the loop is asked to leave, and PlayOneMatch reads
    // the frame from the runner.
    Game.SetExitRequested();
}

// Facing changes smaller than this are the gaits' own and not traced.
constexpr float c_fTracedTurn = 0.005f;

// The phases in which PumpInput presses Enter on the match's behalf. A phase missing here has to
// end by itself or by a key from one of the callbacks.
bool WaitsForEnter(int32_t phase) {
    return phase == eGameState_PreGame || phase == eGameState_HalfTime || phase == eGameState_FullTime ||
           phase == eGameState_ExtraTimeFullTime || phase == eGameState_PostGame;
}

// The restart a set-up state belongs to, null for the other states.
const char* RestartName(int32_t state) {
    // The waiting state and the taking state share a name, so TraceRestart can name the restart
    // from whichever of them play resumed from.
    switch (state) {
    case eGamePlay_KickOff:
    case eGamePlay_TakingKickOff: return "kick-off";
    case eGamePlay_ThrowIn:
    case eGamePlay_TakingThrowIn: return "throw-in";
    case eGamePlay_Corner:
    case eGamePlay_TakingCorner: return "corner";
    case eGamePlay_GoalKick:
    case eGamePlay_TakingGoalKick: return "goal kick";
    case eGamePlay_FreeKick:
    case eGamePlay_TakingFreeKick: return "free kick";
    default: return nullptr;
    }
}

// Each restart when it is given (team, taker and spot) and when it is taken.
void TraceRestart(SRunner& r, int32_t frame) {
    const int32_t state = GamePlayState.State();
    const int32_t last = r.iLastRestartState;
    if (state == last) return;
    // Remembered before the trace test, so the last state is right whether or not anything is
    // printed.
    r.iLastRestartState = state;
    if (!r.pOptions->bTrace || !r.pOut) return;
    // Only the waiting states count as an award. A throw-in that goes from ThrowIn to
    // TakingThrowIn to InPlay therefore prints two lines: given on the first change, nothing on
    // the second, taken on the third.
    const bool isAward = state == eGamePlay_KickOff || state == eGamePlay_ThrowIn || state == eGamePlay_Corner ||
                         state == eGamePlay_GoalKick || state == eGamePlay_FreeKick;
    if (isAward) {
        const QvVec3& spot = GamePlayState.RestartPos();
        std::fprintf(r.pOut, "frame %d: %s to team %d, taker %d, at (%.1f, %.1f)\n", frame, RestartName(state),
                     PlayerAction.m_iTeamWithBall, PlayerAction.m_iActionPlayer, spot.x, spot.y);
    } else if (state == eGamePlay_InPlay && RestartName(last)) {
        // The name comes from the state just left. Play that resumes from a state without a
        // restart name prints nothing.
        std::fprintf(r.pOut, "frame %d: %s taken by team %d player %d\n", frame, RestartName(last),
                     PlayerAction.m_iTeamWithBall, PlayerAction.m_iActionPlayer);
    }
}

// The traced slots' gaits, facing, aim and action clips, the ball's holder
// and each kick, on the frame they change.
void TraceSlots(SRunner& r, int32_t frame) {
    auto traced = r.pOptions->pfnIsTracedSlot;
    if (!traced || !r.pOptions->bTrace || !r.pOut) return;
    // The last-seen arrays start at zero, which says nothing about the slots yet, so the first
    // pass only records and the changes are printed from the second pass on.
    const bool first = !r.bSlotTraceStarted;
    r.bSlotTraceStarted = true;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!traced(t, p)) continue;
            const CPlayerAnim::SInst& inst = PlayerAnim.Inst(t, p);
            // Outside an action the clip counts as -1. A clip that is played, left for a gait and
            // played again is thus a change both times and is printed twice.
            const int32_t action =
                inst.State == CPlayerAnim::eState_DoingAction ? PlayerAnim.CurrentAnimType(t, p) : -1;
            // Entering the action state prints no gait line, because the action line below names
            // the clip instead.
            if (!first && inst.State != r.aiLastState[t][p] && inst.State != CPlayerAnim::eState_DoingAction)
                std::fprintf(r.pOut, "frame %d: %d.%d %s\n", frame, t, p, CPlayerAnim::GetStateName(inst.State));
            if (!first && action != r.aiLastAction[t][p] && action >= 0)
                std::fprintf(r.pOut, "frame %d: %d.%d action %s\n", frame, t, p, PlayerAnimTable::AnimName(action));
            // The turn is measured from the previous pass, not from the last printed angle. A slow
            // turn of 0.004 a frame stays under the threshold on every frame and is not printed,
            // however far it goes in the end.
            const float turn = inst.CurrentFacingAngle - r.afLastFacing[t][p];
            if (!first && (turn > c_fTracedTurn || turn < -c_fTracedTurn))
                std::fprintf(r.pOut, "frame %d: %d.%d faces %.2f\n", frame, t, p, inst.CurrentFacingAngle);
            r.aiLastState[t][p] = inst.State;
            r.aiLastAction[t][p] = action;
            r.afLastFacing[t][p] = inst.CurrentFacingAngle;
            const float aim = AimWidget.FacingAngle(t, p);
            const float aimTurn = aim - r.afLastAim[t][p];
            if (!first && (aimTurn > c_fTracedTurn || aimTurn < -c_fTracedTurn))
                std::fprintf(r.pOut, "frame %d: %d.%d aims %.2f\n", frame, t, p, aim);
            r.afLastAim[t][p] = aim;
        }
    // Without a holder the team is set to -1 too, so a change of m_iTeamWithBall while the ball is
    // loose is not taken for a change of holder.
    const int32_t holder = PlayerAction.m_iPlayerWithBall;
    const int32_t holderTeam = holder >= 0 ? PlayerAction.m_iTeamWithBall : -1;
    if (!first && (holder != r.iLastHolder || holderTeam != r.iLastHolderTeam)) {
        if (holder >= 0)
            std::fprintf(r.pOut, "frame %d: ball with %d.%d\n", frame, holderTeam, holder);
        else
            std::fprintf(r.pOut, "frame %d: ball loose\n", frame);
    }
    r.iLastHolder = holder;
    r.iLastHolderTeam = holderTeam;
}

// A kind without a case prints as "unnamed"; the trace line carries the type's number beside the
// name, so it can still be told apart.
const char* KickName(int32_t type) {
    switch (type) {
    case CKickBall::eKick_Ground: return "ground";
    case CKickBall::eKick_ChipToFeet: return "chip to feet";
    case CKickBall::eKick_ChipToHead: return "chip to head";
    case CKickBall::eKick_Shot: return "shot";
    case CKickBall::eKick_LowHeader: return "low header";
    case CKickBall::eKick_LoftedHeader: return "lofted header";
    case CKickBall::eKick_HeaderAtGoal: return "header at goal";
    case CKickBall::eKick_HighLongPass: return "high long pass";
    case CKickBall::eKick_GoalKick: return "goal kick";
    case CKickBall::eKick_SetPiece: return "set piece";
    case CKickBall::eKick_DropKick: return "drop kick";
    case CKickBall::eKick_BicycleKick: return "bicycle kick";
    default: return "unnamed";
    }
}

// Each kick as the blackboard records it; a re-simulated kick was seen when
// its frame was first played.
void ObserveKick(const CBlackboard& board, void* context) {
    if (Replay.IsResimulating()) return;
    SRunner& r = *static_cast<SRunner*>(context);
    // The kicking team is used as an index into the figures below, so it has to be 0 or 1 for
    // every kick reported here.
    const int32_t team = board.GetKickingTeam(), player = board.GetKickingPlayer();
    const int32_t type = board.GetKickType(), receiver = board.GetReceiver();
    const bool shot = CBlackboard::IsShotKick(type);
    // Counted ahead of the trace test, so the figures do not depend on whether the kick is
    // printed.
    if (shot) ++r.aiShots[team];
    // A new kick replaces whatever pass or shot was still waiting. A kick for nobody leaves no
    // pass to wait for, and a shot is not followed as a pass even when the blackboard names a
    // receiver.
    r.iPassTeam = !shot && receiver >= 0 ? team : -1;
    r.iPassKicker = player;
    r.iPassReceiver = receiver;
    r.iShotTeam = shot ? team : -1;
    r.iShotPlayer = player;
    r.bShotArmed = false;
    if (!r.pOptions->bTrace || !r.pOut) return;
    if (shot)
        std::fprintf(r.pOut, "frame %d: %d.%d kicks (type %d) shot, %s\n", FrameNumber, team, player, type,
                     KickName(type));
    else if (receiver >= 0)
        std::fprintf(r.pOut, "frame %d: %d.%d kicks (type %d) for %d, %s\n", FrameNumber, team, player, type, receiver,
                     KickName(type));
    else
        std::fprintf(r.pOut, "frame %d: %d.%d kicks (type %d) for nobody, %s\n", FrameNumber, team, player, type,
                     KickName(type));
}

// Decides which frames count towards possession. Other phases are left out even when the play
// state says the ball is in play.
bool IsHalfBeingPlayed(int32_t phase) {
    return phase == eGameState_FirstHalf || phase == eGameState_SecondHalf || phase == eGameState_ExtraTimeFirstHalf ||
           phase == eGameState_ExtraTimeSecondHalf;
}

// A shot ends with the first other player to act on the ball, or with a
// stoppage; it was saved when that player is the other team's keeper.
void TraceShotOutcome(SRunner& r, int32_t frame) {
    if (r.iShotTeam < 0) return;
    const int32_t team = PlayerAction.m_iTeamWithBall, actor = PlayerAction.m_iActionPlayer;
    const bool shooterActs = team == r.iShotTeam && actor == r.iShotPlayer;
    // A stoppage is looked at first and drops the shot without a line, whether or not it was
    // armed.
    if (GamePlayState.State() != eGamePlay_InPlay) {
        r.iShotTeam = -1;
        return;
    }
    // Right after the kick is reported, the acting player may still be the one from before it.
    // Waiting until the shooter has been seen keeps that older value from ending the shot at once;
    // the frame that arms it decides nothing else.
    if (!r.bShotArmed) {
        r.bShotArmed = shooterActs;
        return;
    }
    if (shooterActs) return;
    // Player 0 is the keeper, and 1 minus the shooter's team is the other side: for a shot by team
    // 0 only 1.0 makes a save. Any other player who acts ends the shot with no line.
    if (team == 1 - r.iShotTeam && actor == 0 && r.pOptions->bTrace && r.pOut)
        std::fprintf(r.pOut, "frame %d: %d.0 saves the shot of %d.%d\n", frame, team, r.iShotTeam, r.iShotPlayer);
    r.iShotTeam = -1;
}

void TraceFouls(SRunner& r, int32_t frame) {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // The count starts again with every half.
            const int32_t made = Foul.NumFoulsMade(t, p);
            // Only a rise is printed. Counts of 2, 0 and 1 on successive looks, with a new half at
            // the 0, give one line, for the 1. A count that rises by two between looks gives one
            // line as well.
            if (made > r.aiLastFouls[t][p] && r.pOptions->bTrace && r.pOut)
                std::fprintf(r.pOut, "frame %d: foul by %d.%d\n", frame, t, p);
            // Stored when it falls too; otherwise the first fouls of a new half would stay hidden
            // until they passed the old half's count.
            r.aiLastFouls[t][p] = made;
        }
}

// The frame just played: who had the ball, and whether a pass reached its
// receiver (the first holder after the kicker decides it); a shot's outcome
// and the fouls.
void CountFrame(SRunner& r) {
    // The pump can come round again with the counter unmoved, and PlayOneMatch calls Trace once
    // more after the loop. This keeps one frame from adding to the figures twice.
    if (FrameNumber == r.iLastCountedFrame) return;
    r.iLastCountedFrame = FrameNumber;
    // The counter has already moved past the frame that was played, so the lines name the number
    // before it: with FrameNumber at 501 they say 500. At the very start it stays at 0.
    const int32_t frame = FrameNumber > 0 ? FrameNumber - 1 : 0;
    TraceShotOutcome(r, frame);
    TraceFouls(r, frame);
    const int32_t holder = PlayerAction.m_iPlayerWithBall;
    const int32_t holderTeam = holder >= 0 ? PlayerAction.m_iTeamWithBall : -1;
    // A frame with the ball loose still counts as a frame in play, but for neither team's
    // possession.
    if (IsHalfBeingPlayed(GameState.State) && GamePlayState.State() == eGamePlay_InPlay) {
        ++r.iInPlayFrames;
        if (holderTeam == 0 || holderTeam == 1) ++r.aiPossessionFrames[holderTeam];
    }
    // The pass goes on waiting while nobody holds the ball or the kicker still has it.
    if (r.iPassTeam < 0 || holder < 0 || (holderTeam == r.iPassTeam && holder == r.iPassKicker)) return;
    // For a pass from 0.3 to 0.2, the next holder 0.2 adds one for team 0. If 0.1 or 1.4 gets the
    // ball first, the pass is dropped uncounted, even if 0.2 has it a moment later.
    if (holderTeam == r.iPassTeam && holder == r.iPassReceiver) ++r.aiPassesReceived[r.iPassTeam];
    r.iPassTeam = -1;
}

void PrintTeamFigures(const SRunner& r) {
    for (int32_t t = 0; t < 2; ++t) {
        // The share is of all frames in play, including those with a loose ball, so the two teams
        // need not add up to 100. With 1000 frames in play and 450 and 400 with the ball, they
        // print 45.0% and 40.0%. With no frame in play both print 0.0%.
        const double share = r.iInPlayFrames > 0 ? 100.0 * r.aiPossessionFrames[t] / r.iInPlayFrames : 0.0;
        std::fprintf(r.pOut, "team %d figures: goals %d, shots %d, passes received %d, possession %.1f%%\n", t,
                     MatchScore.m_Teams[t].m_iGoals, r.aiShots[t], r.aiPassesReceived[t], share);
    }
}

// The previous frame's outcome, as seen before the next one runs.
void Trace(SRunner& r) {
    const int32_t frame = FrameNumber > 0 ? FrameNumber - 1 : 0;
    // The figures come first, on every call; the goal, phase, restart and slot lines of the same
    // frame follow in this order.
    CountFrame(r);
    for (int32_t t = 0; t < 2; ++t) {
        // Any change of the score counts, not only a rise, so a score that is set back is followed
        // as well.
        if (MatchScore.m_Teams[t].m_iGoals == r.aiLastGoals[t]) continue;
        r.aiLastGoals[t] = MatchScore.m_Teams[t].m_iGoals;
        if (!r.pOptions->bTrace || !r.pOut) continue;
        // The line is put together in pieces: no line end here, since the scorer may follow, and
        // the closing newline is written last.
        std::fprintf(r.pOut, "frame %d: goal for team %d, %d-%d%s", frame, t, MatchScore.m_Teams[0].m_iGoals,
                     MatchScore.m_Teams[1].m_iGoals, GamePlayState.IsOwnGoal() ? " (own goal)" : "");
        // The shoot-out's goals are not logged.
        if (GoalLog.NumGoals() > r.iLoggedGoals) {
            // The newest entry of the log is this goal's. When the log has not grown since the
            // last traced goal, the line ends without a scorer.
            const CGoalLog::SGoal& g = GoalLog.Goal(GoalLog.NumGoals() - 1);
            std::fprintf(r.pOut, ", scorer %d.%d", g.m_iTeam, g.m_iPlayer);
        }
        r.iLoggedGoals = GoalLog.NumGoals();
        std::fputc('\n', r.pOut);
    }
    // This also serves the automatic Enter: a new phase restarts its delay and allows one more
    // press. PumpInput relies on Trace having run before it looks at either value.
    if (GameState.State != r.iLastPhase) {
        r.iLastPhase = GameState.State;
        r.iPhaseStartFrame = FrameNumber;
        r.bEnterPressed = false;
        if (r.pOptions->bTrace && r.pOut)
            std::fprintf(r.pOut, "frame %d: %s %d-%d\n", frame, GetGameStateName(GameState.State),
                         MatchScore.m_Teams[0].m_iGoals, MatchScore.m_Teams[1].m_iGoals);
    }
    TraceRestart(r, frame);
    TraceSlots(r, frame);
}

// A message that does nothing when applied, stored as if the network had
// delivered it some frames after its due frame: the match rewinds and
// re-simulates, which must leave it exactly as it was.
void DeliverLateMessage(SRunner& r) {
    // Zero or less turns this off. Otherwise it acts on frames that are multiples of the interval.
    const int32_t every = r.pOptions->iRollbackEvery;
    if (every <= 0 || FrameNumber <= 0 || FrameNumber % every != 0) return;
    // With an interval of 100, frame 300 gives 1 + 3 % 12 = 4, so the message is due at frame 296.
    // Frame 1200 gives 1 + 12 % 12 = 1 and the cycle starts again.
    const int32_t lateness = 1 + (FrameNumber / every) % c_iMaxLateness;
    const int32_t due = FrameNumber - lateness;
    // The due frame must be at least 1 and more than four frames past the last key-driven change.
    // After Enter at frame 9000, a message due at 9004 is skipped and one due at 9005 is sent.
    // Before any such change the field is -1, which asks for a due frame of 4 or later.
    if (due < 1 || due - 4 <= r.iLastKeyChangeFrame) return;
    Message.Receive(MakeObjectID(0, 0), due, CMessage::eType_SetAsHumanControlled, 0, nullptr);
}

void HandLocalSlotToAI(void* context);

// The points on a 1024 x 768 screen where the frame's camera shows the ball,
// the sun and each present player's feet and torso.
void PrintScreenPoints(SRunner& r) {
    // The lines carry FrameNumber itself, while the trace lines carry the number before it. A pump
    // that repeats with the counter on this frame prints the points again.
    if (!r.pOut || FrameNumber != r.pOptions->iScreenPointsFrame) return;
    constexpr float c_fTorsoHeight = 120.0f;
    const QvVec3 ball = WorldPointToScreen(Ball.GetPos());
    std::fprintf(r.pOut, "frame %d: screen ball %.1f %.1f %.1f\n", (int)FrameNumber, ball.x, ball.y, ball.z);
    const QvVec3 sun = WorldPointToScreen(Environment.m_vSunPosition);
    std::fprintf(r.pOut, "frame %d: screen sun %.1f %.1f %.1f\n", (int)FrameNumber, sun.x, sun.y, sun.z);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (!PlayerSlot(t, p).IsActive) continue;
            // The height is replaced by fixed ones, so both points stand above the player's ground
            // position whatever his animation is doing: 0 for the feet, 120 for the torso.
            QvVec3 pos = PlayerAnim.Pos(t, p);
            pos.z = 0.0f;
            const QvVec3 feet = WorldPointToScreen(pos);
            pos.z = c_fTorsoHeight;
            const QvVec3 torso = WorldPointToScreen(pos);
            std::fprintf(r.pOut, "frame %d: screen %d.%d feet %.1f %.1f torso %.1f %.1f\n", (int)FrameNumber, (int)t,
                         (int)p, feet.x, feet.y, torso.x, torso.y);
        }
    // Each goal at the middle of its mouth (the net shows through it).
    for (int32_t t = 0; t < 2; ++t) {
        const QvVec3 b = Pitch.GetGoalMouthBottomCorner(t), top = Pitch.GetGoalMouthTopCorner(t);
        // The middle of the mouth is the mean of its bottom and top corners, taken in the world
        // and only then projected.
        const QvVec3 goal = WorldPointToScreen((b + top) * 0.5f);
        std::fprintf(r.pOut, "frame %d: screen goal %d %.1f %.1f\n", (int)FrameNumber, (int)t, goal.x, goal.y);
    }
    // The crowd sections stand in the drawn stadium only.
    for (int32_t s = 0; s < CStadium::c_iNumCrowdSections; ++s) {
        QvVec3 centre;
        if (!Stadium.CrowdSectionCentre(s, centre)) continue;
        const QvVec3 crowd = WorldPointToScreen(centre);
        std::fprintf(r.pOut, "frame %d: screen crowd %d %.1f %.1f\n", (int)FrameNumber, (int)s, crowd.x, crowd.y);
    }
    // The caller's own points come last, after the runner's.
    if (r.pOptions->pfnMoreScreenPoints) r.pOptions->pfnMoreScreenPoints(r.pOut, (int32_t)FrameNumber);
}

// Called by the frame loop through the game's services; the return value is the key pressed for
// the coming frame, 0 for none. A key from the callbacks goes ahead of the automatic Enter, and
// every path that ends the run goes through SetExitRequested, since the loop is not left from
// here.
uint32_t PumpInput(void* context) {
    SRunner& r = *static_cast<SRunner*>(context);
    // Ahead of every return below, so the frame just played is traced even when this pump ends the
    // run.
    Trace(r);
    PrintScreenPoints(r);
    ++r.iFrames;
    // Without a frame limit the safety limit still holds, so a match that fails to end cannot run
    // for ever. With --frames 100, pumps 1 to 100 go through, and the 101st traces the last frame
    // and asks to leave.
    const int64_t limit = r.pOptions->iMaxFrames > 0 ? r.pOptions->iMaxFrames : MatchRunner_c_iSafetyFrames;
    if (r.iFrames > limit) {
        Game.SetExitRequested();
        return 0;
    }
    // The course goes its own way: no hand-over of the local slot, no late messages and no
    // automatic Enter. Its keys come from the key callback alone.
    if (GameMode == eGameMode_BootCamp) {
        if (r.pOptions->pfnBeforeFrame) r.pOptions->pfnBeforeFrame(r.pOptions->pBeforeFrameContext);
        return r.pOptions->pfnTakeKey ? r.pOptions->pfnTakeKey() : 0;
    }
    // Repeated at every pump, beside the reset hook and the slot service. The call changes nothing
    // once the slot has been handed over.
    HandLocalSlotToAI(const_cast<SMatchOptions*>(r.pOptions));
    if (IsPlayback()) {
        // The runner only plays: a replay at rest before its end never started.
        // A viewer's panel may pause it on purpose.
        if (Replay.m_iControlState == CReplay::eControl_Paused && FrameNumber < Replay.EndFrameNumber - 1 &&
            !MatchPresentationServices.UpdateReplayPanel.IsFilled()) {
            r.bReplayNotStarted = true;
            Game.SetExitRequested();
            return 0;
        }
        CheckPlayedFrame(r);
        // The recording's last frame is played in this loop pass.
        if (FrameNumber >= Replay.EndFrameNumber - 1) Game.SetExitRequested();
        // Playback asks the viewer's callback for a key; the match's own callbacks, before-frame
        // and key, are not called in this mode.
        if (const uint32_t key = r.pOptions->pfnTakeViewerKey ? r.pOptions->pfnTakeViewerKey() : 0) return key;
    } else {
        // The late message is stored before the caller's own work for the frame is done.
        DeliverLateMessage(r);
        if (r.pOptions->pfnBeforeFrame) r.pOptions->pfnBeforeFrame(r.pOptions->pBeforeFrameContext);
        // Returning a caller's key leaves bEnterPressed alone, so the automatic Enter is put off
        // to a later pump and not lost.
        if (const uint32_t key = r.pOptions->pfnTakeKey ? r.pOptions->pfnTakeKey() : 0) return key;
    }
    if (!WaitsForEnter(GameState.State) || r.bEnterPressed) return 0;
    // The delay runs from the frame at which Trace noticed the phase, so the phase stays for at
    // least that many frames unless something else ends it.
    if (FrameNumber - r.iPhaseStartFrame < MatchRunner_c_iEnterDelayFrames) return 0;
    // One press per phase; the flag is cleared when the next phase change is seen.
    r.bEnterPressed = true;
    // These two phases are left by the key with no message to repeat the change, so
    // DeliverLateMessage has to know the frame.
    if (GameState.State == eGameState_FullTime || GameState.State == eGameState_ExtraTimeFullTime)
        r.iLastKeyChangeFrame = FrameNumber;
    return c_uEnterKey;
}

// Wherever the match sets the local human up (the whole-match reset, the
// start's set-up after it, which the first frame's input pump follows, and
// every phase's reset, where the slots' people are claimed): the local slot
// is a computer player's unless a person plays it; no longer a human slot,
// the game controller's assists leave him to the AI and he takes restarts in
// a computer taker's time. Both flags are in the state record, so a rollback
// finds the slot as it was.
void HandLocalSlotToAI(void* context) {
    // The context is the options, not the runner: the reset hook is registered with them. The
    // casts to non-const at the callers only fit the void pointer, and nothing is written through
    // it.
    const SMatchOptions& options = *static_cast<const SMatchOptions*>(context);
    // The course is the local user's own.
    if (options.bBootCamp) return;
    // A slot is touched only if the local user controls it, no person is said to play it and at
    // least one of the two flags is not yet as wanted. That last condition makes repeated calls
    // leave the state alone.
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (LocalHumanControl.IsControlled(t, p) && !(options.pfnIsPersonSlot && options.pfnIsPersonSlot(t, p)) &&
                (MultiHumanControl.IsControlled(t, p) || !ZentroAI.IsPlayerAIControlled(t, p))) {
                MultiHumanControl.SetIsControlled(t, p, false);
                ZentroAI.SetPlayerToBeAIControlled(t, p);
            }
}

// The people's claim of their slots that was installed before the match,
// followed by the local slot's hand-over.
struct SPeopleSlots {
    // Kept so that the earlier service can be called first and put back after the match. The
    // options pointer is that of the match being played and is valid only while PlayOneMatch runs.
    void (*pfnPrevious)(void*) = nullptr;
    void* pPreviousContext = nullptr;
    const SMatchOptions* pOptions = nullptr;
};
SPeopleSlots s_PeopleSlots;

void SetUpSlotsThenHandLocalSlotToAI(void*) {
    // The earlier claim goes first, because it may mark the local slot as human again. In the
    // opposite order the hand-over would be undone.
    if (s_PeopleSlots.pfnPrevious) s_PeopleSlots.pfnPrevious(s_PeopleSlots.pPreviousContext);
    HandLocalSlotToAI(const_cast<SMatchOptions*>(s_PeopleSlots.pOptions));
}

// Accepts a text only when all of it is a finite number within the limits, ends included. "5m"
// fails on the text left over and "1e999" on errno. "nan" needs the finite test, since it would
// pass both comparisons. The value is left untouched on failure.
bool ParseFloat(const char* text, double lo, double hi, double& value) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    value = v;
    return true;
}

} // namespace

// The limits and defaults in this text are written out by hand. A change to a limit in
// ParseMatchOptions, or to a default of the options, has to be made here too.
const char* MatchUsage() {
    return "usage: zentro-match [--seed N] [--game-length MINUTES] [--frames N] [--trace]\n"
           "                    [--rollback-every N] [--extra-time] [--matches N]\n"
           "                    [--summary] [--game-tree DIR] [--screen-points F] [--draw-null]\n"
           "                    [--save-replay FILE | --play-replay FILE] [--boot-camp [--certificate]]\n"
           "                    [--out-of-sync-frames N] [--stadium N] [--weather N] [--time-of-day N]\n"
           "  --seed N             the match's random seed (0 to 4294967295; default 1)\n"
           "  --game-length M      match duration in minutes (0.5 to 30; default 5)\n"
           "  --frames N           stop after N frames (default: play the match to its end)\n"
           "  --trace              print each phase change and goal with its frame and the score\n"
           "                       (and the scorer), each restart: given (team, taker, spot) and\n"
           "                       taken, each kick (kicker, receiver or shot, kind), each shot a\n"
           "                       keeper saves, each foul, and at the end per team goals, shots,\n"
           "                       passes received and possession\n"
           "  --rollback-every N   deliver a message late every N frames (forces a rollback)\n"
           "  --extra-time         play extra time after a drawn full time\n"
           "  --matches N          play N matches one after another in this process (1 to 1000;\n"
           "                       default 1): for --seed S the seeds S, S+1, ... (wrapping past\n"
           "                       4294967295), each match printing exactly what a fresh process\n"
           "                       prints for its seed\n"
           "  --summary            at the end, per player the match statistics, the goals with their\n"
           "                       scorers, the tracking record and the earnings rows\n"
           "  --game-tree DIR      the folder whose Assets/ the match loads its sounds from\n"
           "                       (default: the game tree of the build this program came from)\n"
           "  --screen-points F    at frame F, print where the camera shows the ball, the sun and each\n"
           "                       player's feet and torso on a 1024 x 768 screen, each goal's\n"
           "                       mouth and, when drawn, each crowd section's and advert board face's\n"
           "                       middle\n"
           "  --draw-null          draw every frame on the null graphics device (no display): the\n"
           "                       match loads its drawing assets too and prints what a headless\n"
           "                       match prints\n"
           "  --save-replay FILE   at the end, write the match's replay to FILE\n"
           "  --play-replay FILE   play the replay in FILE back to its end instead of a match (its\n"
           "                       rules, start and messages; the options that set up a match do\n"
           "                       not apply), checking every frame against the recording; a frame\n"
           "                       that differs is named and ends it\n"
           "  --boot-camp          play the training course (game mode 3) instead of a match, the\n"
           "                       local user's keys and mouse from --input 0.4=FILE; --trace\n"
           "                       prints each lesson's start and end, each training goal and\n"
           "                       \"got certificate\" (local play: no --rollback-every, --matches\n"
           "                       or replays)\n"
           "  --certificate        with --boot-camp: the user already holds the training\n"
           "                       certificate (the longer lesson list)\n"
           "  --out-of-sync-frames N  for tests: an online peer leaves after N frames (1 to 1800;\n"
           "                       default 1800) of integrity checksums differing from the host's\n"
           "  --stadium N          the stadium played in (0 to 3; default 0; the course plays in 0)\n"
           "  --weather N          0 sun, 1 overcast, 2 fog, 3 rain, 4 snow (default 0; the course\n"
           "                       plays in the sun)\n"
           "  --time-of-day N      0 midday, 1 afternoon, 2 evening, 3 night (default 0)\n";
}

// Reads a decimal number and takes only a text that is used up to its end: "12x" and "0x10" are
// refused, as is a null or empty text. The limits are inclusive, a number too large for the type
// is caught by errno, and the value is left untouched on failure.
bool ParseOptionInt(const char* text, int64_t lo, int64_t hi, int64_t& value) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || !end || *end != '\0' || v < lo || v > hi) return false;
    value = v;
    return true;
}

// Reads the options from left to right, starting after the program's name, and stops at the first
// bad one with a message. The options are filled in as they are read, so after a false return some
// may already be set. An option given twice keeps its last value.
bool ParseMatchOptions(int argc, const char* const* argv, SMatchOptions& options, bool& help, std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Null after the last argument. The number parsers refuse null and the file options test
        // for it, so a missing value gets the same message as a bad one.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        int64_t n = 0;
        double f = 0.0;
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this, so a bad option later in the line still makes the call
            // fail.
            help = true;
        } else if (arg == "--trace") {
            options.bTrace = true;
        } else if (arg == "--extra-time") {
            options.bExtraTime = true;
        } else if (arg == "--summary") {
            options.bSummary = true;
        } else if (arg == "--screen-points") {
            if (!ParseOptionInt(value, 0, MatchRunner_c_iSafetyFrames, n)) {
                error = "--screen-points takes a frame number";
                return false;
            }
            options.iScreenPointsFrame = n;
            // Steps over the value just used; without it the loop would read the number as the
            // next option. Every option with a value does the same.
            ++i;
        } else if (arg == "--draw-null") {
            options.bDrawNull = true;
        } else if (arg == "--boot-camp") {
            options.bBootCamp = true;
        } else if (arg == "--certificate") {
            options.bCertificate = true;
        } else if (arg == "--seed") {
            if (!ParseOptionInt(value, 0, 4294967295LL, n)) {
                error = "--seed needs a number from 0 to 4294967295";
                return false;
            }
            options.uSeed = (uint32_t)n;
            ++i;
        } else if (arg == "--game-length") {
            if (!ParseFloat(value, 0.5, 30.0, f)) {
                error = "--game-length needs minutes from 0.5 to 30";
                return false;
            }
            options.fGameLengthMinutes = (float)f;
            ++i;
        } else if (arg == "--frames") {
            // The upper limit is the runner's own safety limit, while the message spells it out as
            // a number; the two have to be changed together.
            if (!ParseOptionInt(value, 1, MatchRunner_c_iSafetyFrames, n)) {
                error = "--frames needs a number from 1 to 20000000";
                return false;
            }
            options.iMaxFrames = n;
            ++i;
        } else if (arg == "--matches") {
            if (!ParseOptionInt(value, 1, c_iMaxMatches, n)) {
                error = "--matches needs a number from 1 to 1000";
                return false;
            }
            options.iMatches = (int32_t)n;
            ++i;
        } else if (arg == "--rollback-every") {
            if (!ParseOptionInt(value, 1, 1000000, n)) {
                error = "--rollback-every needs a number from 1 to 1000000";
                return false;
            }
            options.iRollbackEvery = (int32_t)n;
            ++i;
        } else if (arg == "--out-of-sync-frames") {
            // The limit is the watch's default, so the option can shorten the tolerated run of
            // differing checksums but not lengthen it.
            if (!ParseOptionInt(value, 1, CCentralMessageWatch::c_iDefaultOutOfSyncFrameLimit, n)) {
                error = "--out-of-sync-frames needs a number from 1 to 1800";
                return false;
            }
            options.iOutOfSyncFrames = (int32_t)n;
            ++i;
        } else if (arg == "--stadium") {
            if (!ParseOptionInt(value, 0, CEnvironment::c_iNumStadiums - 1, n)) {
                error = "--stadium needs a number from 0 to 3";
                return false;
            }
            options.iStadium = (int32_t)n;
            ++i;
        } else if (arg == "--weather") {
            if (!ParseOptionInt(value, 0, CWeather::eNumberOf - 1, n)) {
                error = "--weather needs a number from 0 to 4";
                return false;
            }
            options.iWeather = (int32_t)n;
            ++i;
        } else if (arg == "--time-of-day") {
            if (!ParseOptionInt(value, 0, CTimeOfDay::eNumberOf - 1, n)) {
                error = "--time-of-day needs a number from 0 to 3";
                return false;
            }
            options.iTimeOfDay = (int32_t)n;
            ++i;
        } else if (arg == "--save-replay" || arg == "--play-replay") {
            if (!value || !*value) {
                error = arg + " needs a file";
                return false;
            }
            (arg == "--save-replay" ? options.strSaveReplay : options.strPlayReplay) = value;
            ++i;
        } else if (arg == "--game-tree") {
            if (!value || !*value) {
                error = "--game-tree needs a folder";
                return false;
            }
            options.strGameTree = value;
            ++i;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Combinations are tested after the whole line has been read, so the order in which the
    // options were given does not matter.
    if (!options.strSaveReplay.empty() && !options.strPlayReplay.empty()) {
        error = "--save-replay and --play-replay do not go together";
        return false;
    }
    if (options.bCertificate && !options.bBootCamp) {
        error = "--certificate goes with --boot-camp only";
        return false;
    }
    // The course is local play without state records: nothing to roll back.
    if (options.bBootCamp && options.iRollbackEvery > 0) {
        error = "--boot-camp is local play without state records: no --rollback-every";
        return false;
    }
    if (options.bBootCamp && (options.iMatches != 1 || !options.strSaveReplay.empty() || !options.strPlayReplay.empty())) {
        error = "--boot-camp plays one course: no --matches, --save-replay or --play-replay";
        return false;
    }
    // Every match of a series would use the same file name, hence a single match.
    if ((!options.strSaveReplay.empty() || !options.strPlayReplay.empty()) && options.iMatches != 1) {
        error = "a replay is saved or played for one match only (no --matches)";
        return false;
    }
    return true;
}

namespace {

// The course's trace: each lesson's start (its event) and end, each training
// goal and the certificate, at the frame being simulated.
namespace BootCampTrace {

// The course's callbacks carry no context, so the runner is reached through this pointer. It is
// set from Install to Uninstall, and Print does nothing while it is null.
SRunner* s_pRunner = nullptr;
// The closing message was left with Enter: the flag the player-training
// screen keeps in the client.
bool s_bCourseLeft = false;
// The event service found by Install. ReportEvent passes events on to it, and Uninstall puts it
// back.
decltype(ParticipantServices.ReportEvent)::Function s_pfnPreviousReportEvent = nullptr;

void Print(const std::string& text) {
    if (!s_pRunner || !s_pRunner->pOptions->bTrace || !s_pRunner->pOut) return;
    std::fprintf(s_pRunner->pOut, "frame %d: %s\n", FrameNumber, text.c_str());
}

// Lessons are counted from 0 inside and printed from 1: index 0 with "end" gives "lesson 1 end: "
// and the name. A null name leaves that part empty.
std::string LessonLine(int32_t index, const char* what, const char* name) {
    return "lesson " + std::to_string(index + 1) + " " + what + ": " + (name ? name : "");
}

void ReportEvent(const char* category, const char* text, int32_t value) {
    // Within the course's category, every text other than the certificate's is taken for the name
    // of a lesson that starts.
    if (category && text && std::strcmp(category, "BootCamp") == 0) {
        if (std::strcmp(text, "got certificate") == 0) Print(text);
        else Print(LessonLine(BootCamp.CurrentLessonIndex(), "start", text));
    }
    // Passed on whatever the category, so an earlier listener still gets every event.
    if (s_pfnPreviousReportEvent) s_pfnPreviousReportEvent(category, text, value);
}

void Install(SRunner& runner, bool certificate) {
    s_pRunner = &runner;
    BootCampLogInStandIn.m_bHasCertificate = certificate;
    s_bCourseLeft = false;
    BootCampNeighbours.SetTrainingCourseFinished = [] { s_bCourseLeft = true; };
    // Read before the service is replaced. The other way round ReportEvent would find itself here
    // and call itself without end.
    s_pfnPreviousReportEvent = ParticipantServices.ReportEvent.Get();
    ParticipantServices.ReportEvent = ReportEvent;
    BootCampNeighbours.LessonEnded = [](int32_t index, const char* name) { Print(LessonLine(index, "end", name)); };
    BootCampNeighbours.TrainingGoalScored = [] { Print("training goal"); };
}

// Takes back what Install put in place and drops the pointer to the runner, which is a local of
// PlayOneMatch. The flag for a course that was left stays, because the result asks for it after
// this call.
void Uninstall() {
    ParticipantServices.ReportEvent = s_pfnPreviousReportEvent;
    BootCampNeighbours.LessonEnded = nullptr;
    BootCampNeighbours.TrainingGoalScored = nullptr;
    BootCampNeighbours.SetTrainingCourseFinished = nullptr;
    s_pRunner = nullptr;
}

// The closing message was left with Enter.
bool IsCourseLeft() { return s_bCourseLeft; }

} // namespace BootCampTrace

// One match of the series: the rules as the game-creation screen sets them,
// a fresh clock, the frame loop until the match ends.
SMatchResult PlayOneMatch(const SMatchOptions& options, std::FILE* out) {
    // A clock of this match's own, so each match of a series starts from the same time. It is a
    // local and has to be taken out of the platform again before the function returns.
    Platform::ManualClock clock;
    // Peers keep time together on the system clock.
    if (!options.bOnline) Platform::SetClock(&clock);
    // A replay brings its own rules.
    const bool playback = !options.strPlayReplay.empty();
    // The first mode that applies wins: playback goes before the course, and the course before an
    // online match.
    GameMode = playback           ? eGameMode_ReplayPlayback
               : options.bBootCamp ? eGameMode_BootCamp
               : options.bOnline   ? eGameMode_OnlineMatch
                                   : eGameMode_LocalMatch;
    CentralMessageWatch.SetOutOfSyncFrameLimit(options.iOutOfSyncFrames);
    if (!playback) {
        // Set back to their defaults first, so no rule of the previous match in the series stays
        // in force.
        GameRules = CGameRules();
        GameRules.GDM = options.fGameLengthMinutes;
        // The index of the listed duration that equals the length exactly, or -1 when the length
        // is not in the list. The length in minutes is set either way.
        GameRules.GDT = -1;
        for (int32_t t = 0; t < CGameRules::c_iNumDurationTypes; ++t)
            if (CGameRules::c_afDurations[t] == options.fGameLengthMinutes) GameRules.GDT = t;
        GameRules.AET = options.bExtraTime ? 1 : 0;
    }

    SRunner runner;
    runner.pOptions = &options;
    runner.pOut = out;
    SGameServices services;
    services.Context = &runner;
    services.PumpInput = PumpInput;
    services.Drawing = options.bDrawing;
    services.AfterPresent = options.pfnAfterPresent;
    services.LoadStadiumEnvironment = [] { return CGame::LoadEnvironment(); };
    services.LeaveHalfTime = options.pfnLeaveHalfTime;
    services.OnLateJoinStep = options.pfnLateJoinStep;
    Environment.m_iStadiumIndex = options.iStadium;
    Weather.m_iWeather = options.iWeather;
    TimeOfDay.m_iTimeOfDay = options.iTimeOfDay;
    // The replacement is set only when the caller gives a step. It finds that step through the
    // services' context, which is the runner.
    if (options.pfnAIStep)
        services.ReplaceAIStep = [](void* context) { static_cast<SRunner*>(context)->pOptions->pfnAIStep(); };
    Game.SetServices(services);
    Game.SetMatchSeed(options.uSeed);
    CBlackboard::SetKickObserver(ObserveKick, &runner);
    Game.AddResetHook(HandLocalSlotToAI, const_cast<SMatchOptions*>(&options));
    // The earlier service and its context are saved before the next two lines overwrite them; they
    // are called during the match and restored after it.
    s_PeopleSlots = {ParticipantServices.SetUpHumanSlots.Get(), ParticipantServices.pHumanSlotsContext, &options};
    ParticipantServices.SetUpHumanSlots = SetUpSlotsThenHandLocalSlotToAI;
    // The new function ignores its context and works from s_PeopleSlots.
    ParticipantServices.pHumanSlotsContext = nullptr;
    if (options.bBootCamp) BootCampTrace::Install(runner, options.bCertificate);

    // Returns when the match has ended or an exit was requested. Every hook has to be in place
    // before this line, and the figures are complete only after the last Trace below.
    Game.Run();
    if (options.bBootCamp) BootCampTrace::Uninstall();
    SMatchResult result;
    if (playback) {
        // No pump follows the last frame played, so its check is made here. It does nothing if a
        // difference was already found.
        CheckPlayedFrame(runner);
        result.iFirstFailedCheck = runner.iFirstFailedCheck;
        result.bReplayUnreadable = runner.bReplayNotStarted;
    } else if (!options.strSaveReplay.empty()) {
        // The recording ends at the frame the match stopped on, so the end has to be set before
        // the file is written.
        Replay.EndFrameNumber = FrameNumber;
        result.bReplayNotSaved = !Replay.WriteReplayFileAt(options.strSaveReplay, true);
    }
    ParticipantServices.SetUpHumanSlots = s_PeopleSlots.pfnPrevious;
    ParticipantServices.pHumanSlotsContext = s_PeopleSlots.pPreviousContext;
    // Prints what the last frame changed, since no pump follows it. The team figures below need
    // this call first to include that frame.
    Trace(runner);
    Game.RemoveResetHook(HandLocalSlotToAI, const_cast<SMatchOptions*>(&options));
    // The observer was given the address of the local runner, so it must be gone before this
    // function returns.
    CBlackboard::SetKickObserver(nullptr, nullptr);
    if (options.bTrace && out) PrintTeamFigures(runner);
    if (options.bSummary && out) PrintMatchSummary(out);
    // The match has been left; its final state is taken as if still in it.
    SSnapShot record;
    // The flag is raised for the snapshot alone and lowered straight after it. Both the digest and
    // the checksum are then taken from that one record.
    Game.SetGameEntered(true);
    TakeSnapShot(record);
    Game.SetGameEntered(false);
    result.uStateCrc = GetSnapShotDigest(record);
    result.uStateCheckSum = GetSnapShotCheckSum(record);
    result.iFrames = FrameNumber;
    result.iHomeGoals = MatchScore.m_Teams[0].m_iGoals;
    result.iAwayGoals = MatchScore.m_Teams[1].m_iGoals;
    result.iFinalPhase = GameState.State;
    result.iRollbacks = Game.NumRollbacks();
    result.iFailedRollbacks = Game.NumFailedRollbacks();
    result.iResimulatedFrames = Game.NumFramesResimulated();
    // A node's online match ends at full time.
    result.bReachedEnd = options.bBootCamp ? BootCampTrace::IsCourseLeft()
                         : options.bOnline ? GameState.State == eGameState_FullTime || GameState.State == eGameState_PostGame
                                           : GameState.State == eGameState_PostGame;
    // The manual clock goes out of scope at the return, so the platform must not keep its address.
    Platform::SetClock(nullptr);
    GameMode = eGameMode_LocalMatch;
    return result;
}

} // namespace

namespace {

// What OpenMatchSounds found before it changed anything, so that CloseMatchSounds can put it back.
struct SMatchSounds {
    bool bOpen = false;
    // True only if the sound system was started here. A device that was already running belongs to
    // the caller and is left running.
    bool bOwnDevice = false;
    Platform::AudioBackend eBackend = Platform::AudioBackend::Sdl;
    char szReadPath[sizeof QvConfig.ApplicationReadPath] = {};
};
SMatchSounds s_Sounds;

// Names the files of a kind's Types that did not load (the kinds keep such
// Types, unloaded, until they are released).
template <class TSystem>
void ReportUnloaded(const TSystem& kind, const char* what, const char* dir, const char* ext) {
    // Walks the kind's linked list of Types and names each unloaded one with its full path: the
    // read path, the asset folder, the kind's folder, the name and the extension, joined without
    // separators.
    for (const auto* t = kind.m_pTypeHead; t; t = t->m_pNext)
        if (!t->m_bLoaded)
            std::fprintf(stderr, "zentro-match: %s \"%s\" did not load from %s%s%s%s%s\n", what, t->m_szName,
                         QvConfig.ApplicationReadPath, QvConfig.AssetDir, dir, t->m_szName, ext);
}

// What the match loads from files in every match: the simulation's skeletons
// and clips, and the sounds.
void ReportMissingAssets() {
    ReportUnloaded(QvSkel, "skeleton", QvConfig.SkelTypeDir, QvConfig.SkelTypeExt);
    ReportUnloaded(QvAnim, "clip", QvConfig.AnimTypeDir, QvConfig.AnimTypeExt);
    ReportUnloaded(QvSound, "sound", QvConfig.SoundTypeDir, QvConfig.SoundTypeExt);
}

} // namespace

// The folder comes from a macro set when the program is built, so it names a place on the machine
// that built it.
const char* MatchRunner_DefaultGameTree() { return ZENTRO_GAME_TREE; }

namespace {

// The team services go in before anything is loaded. A drawn match loads every item, texture and
// emblem and stops at the first failure; one without drawing only lists the avatars. The bots'
// avatars are chosen in both cases, after the lists are there.
bool LoadPlayerLooks(bool drawing) {
    InstallPlayerKitTeamServices();
    InstallSpriteTeamServices();
    const bool loaded = drawing ? PlayerAvatar.LoadAllItems() && PlayerKit.LoadAllItems() && PlayerKit.LoadTextures() &&
                                      PlayerKit.LoadEmblem()
                                : PlayerAvatar.ListAllItems();
    MyPlayerAvatar.RandomiseBotAvatars();
    return loaded;
}

void ReleasePlayerLooks() {
    PlayerKit.ReleaseAll();
    PlayerAvatar.ReleaseAllItems();
}

} // namespace

bool OpenMatchSounds(const std::string& gameTree, std::string& error) {
    // A second opening first undoes the earlier one. Otherwise the path saved below would be the
    // one this function had set itself, and the caller's would be lost.
    CloseMatchSounds();
    std::string root = gameTree.empty() ? MatchRunner_DefaultGameTree() : gameTree;
    // Folder names are appended to the path directly, so it has to end in a slash.
    if (root.back() != '/') root += '/';
    // A path as long as the buffer is refused too, because one byte is needed for the terminating
    // zero.
    if (root.size() >= sizeof QvConfig.ApplicationReadPath) {
        error = "the game tree's path is too long: " + root;
        return false;
    }
    // Copied before any change to the setting; CloseMatchSounds writes it back.
    std::memcpy(s_Sounds.szReadPath, QvConfig.ApplicationReadPath, sizeof s_Sounds.szReadPath);
    if (!QvSound.m_pDevice) {
        // With no device yet, the system is started on the null backend, so nothing is heard. The
        // backend in use before is remembered and set again on failure or on closing.
        s_Sounds.eBackend = Platform::CurrentAudioBackend();
        Platform::SetAudioBackend(Platform::AudioBackend::Null);
        if (!QvSound.InitSystem()) {
            Platform::SetAudioBackend(s_Sounds.eBackend);
            error = "the sound system could not be started";
            return false;
        }
        s_Sounds.bOwnDevice = true;
    }
    // The path is set only once nothing can fail any more, so a false return leaves the caller's
    // path as it was. The extra byte is the terminating zero.
    std::memcpy(QvConfig.ApplicationReadPath, root.c_str(), root.size() + 1);
    s_Sounds.bOpen = true;
    return true;
}

void CloseMatchSounds() {
    // Without an open session there is nothing to put back, so a repeated call does nothing.
    if (!s_Sounds.bOpen) return;
    std::memcpy(QvConfig.ApplicationReadPath, s_Sounds.szReadPath, sizeof s_Sounds.szReadPath);
    if (s_Sounds.bOwnDevice) {
        // The system is released while its own backend is still selected; the caller's backend
        // comes back after that.
        QvSound.ReleaseSystem();
        Platform::SetAudioBackend(s_Sounds.eBackend);
    }
    s_Sounds = SMatchSounds();
}

// Loads once, plays the series and hands each result to the callback. The return value says only
// whether the game could be created: a replay that fails to read or a frame that differs is told
// by the result, not by a false return.
bool RunMatches(const SMatchOptions& options, std::FILE* out, MatchEnded ended, void* context) {
    QvConfig.DebugOutput = false;
    // The engine's messages (a file that did not load or read) go to standard
    // error: there is no display, so the message box logs them.
    QvConfig.DebugMessage = true;
    QvConfig.DebugAssert = false;
    QvConfig.DebugString = false;
    // The engine's outputs are off, but a trace names the seams nobody fills.
    SetSeamLogSink(options.bTrace ? +[](const char* line) { std::fprintf(stderr, "zentro-match: %s\n", line); }
                                  : nullptr);
    GameMode = eGameMode_LocalMatch;

    std::string error;
    const bool soundsOpen = OpenMatchSounds(options.strGameTree, error);
    // The run does not stop here; the steps below are skipped through their conditions and the
    // releases at the end still happen.
    if (!soundsOpen) std::fprintf(stderr, "zentro-match: %s\n", error.c_str());
    // What the match loads depends on whether it draws.
    SGameServices services;
    services.Drawing = options.bDrawing;
    services.AfterPresent = options.pfnAfterPresent;
    services.LoadStadiumEnvironment = [] { return CGame::LoadEnvironment(); };
    Environment.m_iStadiumIndex = options.iStadium;
    Weather.m_iWeather = options.iWeather;
    TimeOfDay.m_iTimeOfDay = options.iTimeOfDay;
    Game.SetServices(services);
    // The avatars' lists choose the bots and scale their bodies; only a drawn
    // match loads their assets and the kits'.
    const bool avatars = soundsOpen && LoadPlayerLooks(options.bDrawing);
    // Each step runs only if the one before it succeeded, so a failure in the avatars means the
    // game is not created at all.
    const bool created = avatars && Game.Create() && Game.PrepareWorld();
    if (soundsOpen && !created) {
        // Must come before the release, since the Types that failed to load are found in the lists
        // only until then. When the sounds could not be opened this is skipped, as no loading was
        // tried.
        ReportMissingAssets();
        Game.Release();
    }
    if (created) {
        for (int32_t m = 0; m < options.iMatches; ++m) {
            SMatchOptions match = options;
            // Unsigned arithmetic wraps round: with a seed of 4294967295, match 0 uses that number
            // and match 1 uses 0. The change is made on a copy, so the caller's options keep their
            // first seed.
            match.uSeed = options.uSeed + (uint32_t)m;
            if (options.pfnStadiumOfMatch) match.iStadium = options.pfnStadiumOfMatch(m);
            // The file has to be read before PlayOneMatch starts. If it cannot be, the callback
            // gets a default result marked unreadable and the series ends, while the function
            // still returns true.
            if (!options.strPlayReplay.empty() && !Replay.ReadReplayFileAt(options.strPlayReplay)) {
                SMatchResult unread;
                unread.bReplayUnreadable = true;
                if (ended) ended(unread, context);
                break;
            }
            const SMatchResult r = PlayOneMatch(match, out);
            if (ended) ended(r, context);
        }
        Game.Release();
    }
    // Reached on every path, whether or not the game was created. The sounds are closed after the
    // looks, as closing also gives the read path back to the caller.
    ReleasePlayerLooks();
    CloseMatchSounds();
    // Replaces the last match's services, whose context was the address of a runner that no longer
    // exists.
    Game.SetServices(SGameServices());
    return created;
}

// Plays a single match whatever the options' count says. The callback copies the result out
// through its context; if the game could not be created it is not called, and the default result
// is returned.
SMatchResult RunMatch(const SMatchOptions& options, std::FILE* out) {
    SMatchOptions one = options;
    one.iMatches = 1;
    SMatchResult result;
    RunMatches(
        one, out, [](const SMatchResult& r, void* context) { *static_cast<SMatchResult*>(context) = r; }, &result);
    return result;
}
