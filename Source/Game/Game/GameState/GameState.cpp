/*
 * Runs the match through its phases, from pre-game over the halves, extra time and penalties to
 * post-game, and keeps the rules and the score that decide the way. Update looks at the current
 * state and moves on when the clock runs out in play, a continue key is taken, or the shoot-out is
 * settled. The SetState methods set up a phase, while the Enter methods wrap some of them and also
 * note frame numbers for the replay. During playback those frame numbers are read, not written.
 * The rules can also be packed into a fixed byte record and read back.
 */
#include "MatchCore/MatchState/GameState.h"

#include "Game/Camera/FsCamera.h"
#include "Game/Game/Game.h"
#include "Game/Game/MatchOfficials/MatchOfficials.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/Message/GameRulesMessage/GameRulesMessage.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/Replay.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "Game/Game/StateRecord/ReplayIntegrity.h"
#include "Game/Game/StateRecord/SnapShotHistory.h"
#include "MatchCore/MatchState/GameAssert.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Player/PlayerAnim.h"
#include "QvSystem/QvConfig/QvConfig.h"
#include "Team/Team.h"

namespace {

constexpr const char* c_szFile = "Source\\Game\\GameState";
constexpr uint32_t c_uEnterKey = 13;

// Indexed by state, so the order must follow the enum. A name added to the enum but not here would
// leave an empty string at the end, and a name may have at most 31 characters before its
// terminator.
constexpr char c_aszGameStateNames[eGameState_NumberOf][32] = {
    "BootCamp",
    "PreGame",
    "FirstHalf",
    "HalfTime",
    "SecondHalf",
    "FullTime",
    "ExtraTimePreGame",
    "ExtraTimeFirstHalf",
    "ExtraTimeSecondHalf",
    "ExtraTimeFullTime",
    "Penalties",
    "PostGame",
    "Waiting",
};

bool IsReplayPlayback() { return GameMode == eGameMode_ReplayPlayback; }

float FramesPerSecond() {
    // A missing or negative setting falls back to 50, so SetClock never divides by zero.
    const int32_t fps = QvConfig.DesiredFPS > 0 ? QvConfig.DesiredFPS : 50;
    return (float)fps;
}

// Empties the history and at once takes a snapshot, which becomes its first entry. It must
// therefore run after the phase is set up, or that entry would hold the phase before.
void RestartStateRecordHistory() {
    if (SnapShotHistory.IsDisabled()) return;
    SnapShotHistory.Reset();
    SnapShotHistory.TakeNow();
    ReplayIntegrity.NotePeriodStartRecord();
}

} // namespace

const char* GetGameStateName(int32_t state) {
    if (state < 0 || state >= eGameState_NumberOf) return "Unknown";
    return c_aszGameStateNames[state];
}

// The clock runs in seconds; phase lengths are given in minutes of GDM.
void CGameState::SetClock(float startMinutes, float endMinutes) {
    // With GDM at 10 the first half runs from 0 to 300 seconds, and at 50 frames per second one
    // step is worth 0.02 seconds.
    Seconds = startMinutes * 60.0f;
    EndSeconds = endMinutes * 60.0f;
    SecondsInc = 1.0f / FramesPerSecond();
}

// Measured against the whole of GDM, not the current half: with GDM at 10, the second half starts
// at 300 seconds and has 300 remaining.
float CGameState::GetRemainingSeconds() const { return GameRules.GDM * 60.0f - Seconds; }

void CGameState::SetState_BootCamp() {
    State = eGameState_BootCamp;
    SetClock(0.0f, 0.0f);
}

void CGameState::SetState_PreGame() {
    State = eGameState_PreGame;
    Game.Reset(true);
    GamePlayState.m_iRestartCountdown = 5;
    SetClock(0.0f, 0.0f);
    GamePlayState.SetState(eGamePlay_NotInPlay);
    FsCamera.PlaceGameEventCamera();
    PlayerAnim.ScatterPlayers();
}

void CGameState::SetState_FirstHalf() {
    // The state is written first, so the calls below already run under the new phase.
    State = eGameState_FirstHalf;
    Pitch.SetUpEnds();
    Game.Reset(true);
    SetClock(0.0f, GameRules.GDM * 0.5f);
    GamePlayState.SetKickOff(CTeam::eHome);
}

void CGameState::SetState_HalfTime() {
    State = eGameState_HalfTime;
    // Playback leaves the number alone, since it belongs to the recording being played.
    if (!IsReplayPlayback()) Replay.ExitFirstHalfFrameNumber = FrameNumber;
}

void CGameState::SetState_SecondHalf() {
    State = eGameState_SecondHalf;
    Pitch.SetUpEnds();
    Game.Reset(false);
    // The clock carries on from the middle: with GDM at 10 it runs from 300 to 600 seconds.
    SetClock(GameRules.GDM * 0.5f, GameRules.GDM);
    GamePlayState.SetKickOff(CTeam::eAway);
}

void CGameState::SetState_FullTime() {
    State = eGameState_FullTime;
    if (!IsReplayPlayback()) Replay.ExitSecondHalfFrameNumber = FrameNumber;
}

void CGameState::SetState_ExtraTimeFirstHalf() {
    State = eGameState_ExtraTimeFirstHalf;
    Pitch.SetUpEnds();
    // Each extra period is a sixth of GDM, so 90 minutes give 0 to 15 here and 15 to 30 in the
    // second. The clock starts again from zero.
    SetClock(0.0f, GameRules.GDM / 6.0f);
    GamePlayState.SetKickOff(CTeam::eHome);
}

void CGameState::SetState_ExtraTimeSecondHalf() {
    State = eGameState_ExtraTimeSecondHalf;
    Pitch.SetUpEnds();
    SetClock(GameRules.GDM / 6.0f, GameRules.GDM / 3.0f);
    GamePlayState.SetKickOff(CTeam::eAway);
}

void CGameState::SetState_Penalties() {
    State = eGameState_Penalties;
    Pitch.SetUpEnds();
    Game.Reset(false);
    SetClock(0.0f, 0.0f);
    PenaltyShootout.Enter();
}

void CGameState::SetState_PostGame() {
    State = eGameState_PostGame;
    GamePlayState.SetState(eGamePlay_NotInPlay);
    FsCamera.PlaceGameEventCamera();
    // Noted on any way into post-game, with or without a shoot-out. Playback waits in full time
    // for this very frame, so it must not overwrite the number.
    if (!IsReplayPlayback()) Replay.ExitPenaltiesHalfFrameNumber = FrameNumber;
}

void CGameState::SetState_Waiting() {
    State = eGameState_Waiting;
    GamePlayState.SetState(eGamePlay_NotInPlay);
    // The state has changed by now in any case; only the camera depends on these checks. It is
    // placed when the game is entered and the camera exists, otherwise the reason is reported.
    if (!Game.IsGameEntered())
        ParticipantServices.ReportEvent("Play", "CGameState::SetState_Waiting: Game is not entered!", 0);
    else if (!FsCamera.GameEventCamera())
        ParticipantServices.ReportEvent("Play", "CGameState::SetState_Waiting: GameEventCamera is NULL!", 0);
    else
        FsCamera.PlaceGameEventCamera();
}

void CGameState::EnterFirstHalf() {
    SetState_FirstHalf();
    // The integrity records start with the first half, as the history does.
    if (!SnapShotHistory.IsDisabled()) ReplayIntegrity.ClearRecords();
    // Comes after the clearing, because it notes the period's start record, which a later clear
    // would remove.
    RestartStateRecordHistory();
    if (!IsReplayPlayback()) Replay.EnterFirstHalfFrameNumber = FrameNumber;
    if (!IsReplayPlayback()) Replay.CopyPlayerNames();
}

void CGameState::EnterSecondHalf() {
    SetState_SecondHalf();
    RestartStateRecordHistory();
    if (!IsReplayPlayback()) Replay.EnterSecondHalfFrameNumber = FrameNumber;
}

void CGameState::EnterPenalties() {
    SetState_Penalties();
    if (!IsReplayPlayback()) Replay.EnterPenaltiesHalfFrameNumber = FrameNumber;
}

// The "press Enter to continue" key of the local phases. Re-simulated frames
// never take it: a key of the present must not act on frames of the past.
bool CGameState::TakeContinueKey() const {
    if (Replay.IsResimulating()) return false;
    // Only looks at the key and does not use it up, so a caller that needs it gone must clear it.
    // Enter is ignored while the in-match menu is open.
    return Game.LastKey() == c_uEnterKey && !Game.IsInMatchMenuOpen();
}

void CGameState::EndHalfInPlay(bool first) {
    MatchOfficials.PlayEndOfPeriodWhistle();
    GamePlayState.SetState(eGamePlay_NotInPlay);
    PlayerAnim.WalkOffPitch();
    if (first)
        SetState_HalfTime();
    else
        SetState_FullTime();
    FsCamera.PlaceGameEventCamera();
}

void CGameState::Update() {
    // Periods end only in play: if time runs out while a restart is pending, the whistle waits
    // until the ball is back in play.
    const bool inPlay = GamePlayState.State() == eGamePlay_InPlay;
    // Pre-game, half-time and post-game react to the key only in local matches; playback and
    // online matches do not leave them here.
    const bool localKeys = !IsReplayPlayback() && GameMode != eGameMode_OnlineMatch;
    switch (State) {
    case eGameState_PreGame:
        if (localKeys && TakeContinueKey()) {
            Game.ClearLastKey();
            CGameRulesMessage::EnterFirstHalf();
        }
        break;
    case eGameState_HalfTime:
        if (localKeys && TakeContinueKey()) CGameRulesMessage::EnterSecondHalf();
        break;
    case eGameState_PostGame:
        if (localKeys && TakeContinueKey()) Game.SetExitRequested();
        break;
    case eGameState_FullTime:
        // A local match left full time by a key and no message: its replay
        // leaves it at the frame the recording kept.
        if (IsReplayPlayback() ? FrameNumber == Replay.ExitPenaltiesHalfFrameNumber && FrameNumber > 0
                               : localKeys && TakeContinueKey()) {
            // At 1-1 with AET on, extra time follows; with AET off, 1-1 goes to post-game just as
            // 2-1 does.
            if (GameRules.AET && MatchScore.AreGoalsLevel())
                SetState_ExtraTimeFirstHalf();
            else
                SetState_PostGame();
        }
        break;
    case eGameState_FirstHalf:
    case eGameState_SecondHalf:
        // The comparison is made before the call, so the half that is ending decides between
        // half-time and full time.
        if (inPlay && Seconds >= EndSeconds) EndHalfInPlay(State == eGameState_FirstHalf);
        break;
    case eGameState_ExtraTimeFirstHalf:
        if (inPlay && Seconds >= EndSeconds) {
            MatchOfficials.PlayEndOfPeriodWhistle();
            // The second extra period kicks off at once, with no screen or key between.
            SetState_ExtraTimeSecondHalf();
        }
        break;
    case eGameState_ExtraTimeSecondHalf:
        if (inPlay && Seconds >= EndSeconds) {
            MatchOfficials.PlayEndOfPeriodWhistle();
            GamePlayState.SetState(eGamePlay_NotInPlay);
            State = eGameState_ExtraTimeFullTime;
        }
        break;
    case eGameState_ExtraTimeFullTime:
        if (TakeContinueKey()) {
            if (MatchScore.AreGoalsLevel()) {
                SetState_Penalties();
            } else {
                PlayerAnim.WalkOffPitch();
                SetState_PostGame();
            }
        }
        break;
    case eGameState_Penalties: {
        PenaltyShootout.Update();
        // The shoot-out's update may itself have ended the phase; the forfeit check must not then
        // add goals to a settled score.
        if (State != eGameState_Penalties) break;
        const bool home = CountHumanControlledPlayers(CTeam::eHome) > 0;
        const bool away = CountHumanControlledPlayers(CTeam::eAway) > 0;
        if (home && away) break;
        // A side without a human left forfeits: the other is given goals
        // until it leads.
        const int32_t winner = home ? CTeam::eHome : CTeam::eAway;
        // At 2-4 with only home still manned, home is raised to 5 and wins by one. A side that
        // already leads gets nothing.
        while (MatchScore.m_Teams[winner].m_iGoals <= MatchScore.m_Teams[1 - winner].m_iGoals)
            ++MatchScore.m_Teams[winner].m_iGoals;
        SetState_PostGame();
        break;
    }
    default: break;
    }
}

bool CGameRules::SetDurationFromType(int32_t type) {
    // A bad type changes nothing, so GDT and GDM stay a matching pair.
    if (type < 0 || type >= c_iNumDurationTypes) return false;
    GDT = type;
    GDM = c_afDurations[type];
    return true;
}

namespace {

void PutInt(uint8_t* p, uint32_t v) {
    // Lowest byte first whatever the machine's own order: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}

uint32_t GetInt(const uint8_t* p) {
    // Each byte is widened before the shift, as a byte of 128 or more moved up by 24 would not fit
    // a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t FloatBits(float f) {
    uint32_t u;
    static_assert(sizeof(u) == sizeof(f));
    // Copying the bytes keeps the exact bit pattern, where a cast would convert the value.
    __builtin_memcpy(&u, &f, 4);
    return u;
}

float BitsFloat(uint32_t u) {
    float f;
    __builtin_memcpy(&f, &u, 4);
    return f;
}

} // namespace

void CGameRules::WriteRecord(uint8_t (&b)[c_iRecordSize]) const {
    // Four integers take bytes 0 to 15, two floats 16 to 23 and twelve flags 24 to 35. ReadRecord
    // relies on the same offsets and flag order, so both must change together.
    PutInt(b + 0, (uint32_t)MP);
    PutInt(b + 4, (uint32_t)GDT);
    PutInt(b + 8, (uint32_t)RST);
    PutInt(b + 12, (uint32_t)KDT);
    PutInt(b + 16, FloatBits(GDM));
    PutInt(b + 20, FloatBits(GS));
    const uint8_t flags[12] = {IB, AKS, APS, IPU, AET, AP, TIE, CE, GKE, FE, OSRE, GE};
    for (int i = 0; i < 12; ++i) b[24 + i] = flags[i];
}

bool CGameRules::ReadRecord(const uint8_t (&b)[c_iRecordSize]) {
    // The clock and the players' timing divide and convert by these; the
    // comparisons fail for NaN too.
    const float minutes = BitsFloat(GetInt(b + 16));
    const float speed = BitsFloat(GetInt(b + 20));
    if (!(minutes > 0.0f && minutes <= c_fMaxDurationMinutes)) return false;
    if (!(speed >= c_fMinGameSpeed && speed <= c_fMaxGameSpeed)) return false;
    // Nothing is stored until both checks have passed, so a refused record leaves the current
    // rules whole.
    MP = (int32_t)GetInt(b + 0);
    GDT = (int32_t)GetInt(b + 4);
    RST = (int32_t)GetInt(b + 8);
    KDT = (int32_t)GetInt(b + 12);
    GDM = minutes;
    GS = speed;
    uint8_t* const flags[12] = {&IB, &AKS, &APS, &IPU, &AET, &AP, &TIE, &CE, &GKE, &FE, &OSRE, &GE};
    for (int i = 0; i < 12; ++i) *flags[i] = b[24 + i];
    return true;
}

void CMatchScore::Reset() {
    for (STeamScore& t : m_Teams) t = {};
}

bool CMatchScore::IsPenaltyShootoutNeeded() const {
    // A level score alone is not enough: both sides need at least one human player.
    return AreGoalsLevel() && CountHumanControlledPlayers(CTeam::eHome) > 0 &&
           CountHumanControlledPlayers(CTeam::eAway) > 0;
}

int32_t CMatchScore::Goals(int32_t team) const {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CMatchScore::Goals] iTeam = %d out of range!", team);
    // Anything but 1 reads team 0, so the index stays inside the array even if the assert lets a
    // bad team through.
    return m_Teams[team == 1 ? 1 : 0].m_iGoals;
}

int32_t CMatchScore::GetResultForTeam(int32_t team) const {
    GAME_ASSERT(team >= 0 && team < 2, c_szFile, "[CMatchScore::GetResultForTeam] iTeam = %d out of range!", team);
    const int32_t own = m_Teams[team == 1 ? 1 : 0].m_iGoals;
    const int32_t other = m_Teams[team == 1 ? 0 : 1].m_iGoals;
    // Level scores split in two: 0-0 is a goalless draw, 1-1 a score draw.
    if (own == other) return own == 0 ? eResult_GoallessDraw : eResult_ScoreDraw;
    // A draw has been returned above, so one team leads. At 1-3 the winner is 1, which gives team
    // 1 a win and team 0 a loss.
    const int32_t winner = m_Teams[0].m_iGoals > m_Teams[1].m_iGoals ? 0 : 1;
    return winner == (team == 1 ? 1 : 0) ? eResult_Win : eResult_Loss;
}
