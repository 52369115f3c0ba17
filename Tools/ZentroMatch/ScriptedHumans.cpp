#include "ScriptedHumans.h"

#include <cstdlib>
#include <cstring>

#include "AI/TeamAI/ZentroAI.h"
#include "Ball/Ball/Ball.h"
#include "Control/GameControl/AimWidget/AimWidget.h"
#include "Control/HumanControl/HumanControl.h"
#include "Control/PlayerSwitch/PlayerSwitch.h"
#include "Game/Game/Game.h"
#include "MatchRunner.h"
#include "Game/Game/Participants/GamePlayer.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Game/Game/PenaltyShootout/PenaltiesOverlayState.h"
#include "Game/Game/PenaltyShootout/PenaltyShootout.h"
#include "HeadlessInput.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GamePlay.h"
#include "MatchCore/MatchState/GameState.h"
#include "MatchCore/Pitch/Pitch.h"
#include "Game/Game/Message/Message.h"
#include "Game/Game/Message/Replay.h"
#include "Player/Player.h"
#include "Player/PlayerAction.h"
#include "Player/PlayerAnim.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "QvSystem/QvMaths/QvMathsFunc.h"
#include "QvSystem/QvMaths/QvRandom.h"

namespace ScriptedHumans {

namespace {

// Player ids of the scripted people: 1000 + team x 5 + player.
constexpr int32_t c_iFirstPlayerId = 1000;
// A scripted taker presses his button this many frames into his time.
constexpr int32_t c_iPressAfterFrames = 50;
// ... and lets go when his kick bar has charged to a chip to feet.
constexpr int32_t c_iChargeFrames = 10;
// Kickers aim somewhere across the goal mouth, now and then wide of it.
constexpr float c_fAimSpread = 640.0f;
constexpr float c_fAimPastGoalLine = 50.0f;
// Mouse counts per radian still to turn: a tenth of the turn a frame, which
// the input's delay of a few frames cannot make overshoot.
constexpr float c_fAimMouseGain = 25.0f;
// The same for the aim's reach: counts per unit of distance still to go.
constexpr float c_fReachMouseGain = 0.015f;

// What the people keep of one match.
struct SMatchState {
    int32_t iLastShootoutState = -1;
    int32_t aiGoalsAtKick[2] = {0, 0};
    int32_t iKicks = 0;
    float fAimY = 0.0f; // across the goal line, the kicker's chosen spot
};

struct SState {
    SOptions Options;
    bool bInstalled = false;
    SMatchState Match;
};

SState s;

// Every whole-match reset starts the people's match afresh.
void ResetMatchState(void*) { s.Match = SMatchState(); }

bool IsLocalSlot(int32_t team, int32_t player) { return LocalHumanControl.IsControlled(team, player); }

// After every match reset: the claimed slots become people's.
void ClaimSlots(void*) {
    if (s.Options.bForceDraw) {
        GameRules.GE = 0;
        GameRules.AET = 1;
    }
    auto claim = [](int32_t t, int32_t p, int32_t allocation) {
        PlayerIncarnation.Set(t, p, ePlayerIncarnation_Human);
        PlayerSlot(t, p).IsActive = true;
        MultiHumanControl.SetIsControlled(t, p, true);
        MultiHumanControl.SetAllocationNumber(t, p, allocation);
        ZentroAI.ExorciseAIFromPlayer(t, p);
        if (!IsLocalSlot(t, p)) PlayerAttribs.SetPlayerId(t, p, c_iFirstPlayerId + t * 5 + p);
    };
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t i = 0; i < s.Options.iHumansPerTeam; ++i) claim(t, 4 - i, 1 + i);
    for (const auto& [t, p] : s.Options.aInputSlots) claim(t, p, 1 + 4 - p);
}

// The kick's spot just past the goal line of the shoot-out's end, across
// the goal mouth and now and then wide of it; past the line, the aim is a
// shot.
QvVec3 KickSpot() {
    const bool plusX = Ball.GetPos().x > 0.0f;
    const float x =
        plusX ? Pitch.PlayAreaMaxPos().x + c_fAimPastGoalLine : Pitch.PlayAreaMinPos().x - c_fAimPastGoalLine;
    return {x, s.Match.fAimY, 0.0f};
}

bool IsPeopleTaker(int32_t team, int32_t player);

// As the kicker starts to tune his position he chooses his spot; a person
// aims there with the mouse. Nothing else aims a computer kicker (the AI
// frame does not run in the shoot-out), so his aim is set to the spot and he
// turns to it: unaimed, he never kicks.
void TuneKicker(int32_t team, int32_t player) {
    if (PenaltyShootout.CountdownTimer() == CPenaltyShootout::c_iCountdownFrames)
        s.Match.fAimY = QvRndFloatRange(-c_fAimSpread, c_fAimSpread);
    if (IsPeopleTaker(team, player)) return;
    const QvVec3 spot = KickSpot();
    AimWidget.SetTargetPos(team, player, spot);
    PlayerAnim.SetDesiredFacingAngleFromTargetPos(team, player, spot);
}

bool IsPeopleTaker(int32_t team, int32_t player) {
    return team >= 0 && team < 2 && player >= 0 && player < 5 && MultiHumanControl.IsControlled(team, player) &&
           !ZentroAI.IsPlayerAIControlled(team, player);
}

// Action1 is the left mouse button; the press reaches the slot's user at the
// next frame.
void SetButton(int32_t team, int32_t player, bool down) {
    HeadlessInput::SEvent e;
    e.eKind = HeadlessInput::SEvent::eKind_Button;
    e.iA = 0;
    e.bDown = down;
    HeadlessInput::PressNextFrame(team, player, e);
}

void PressButtons() {
    const int32_t team = PlayerAction.m_iTeamWithBall;
    const int32_t taker = PlayerAction.m_iActionPlayer;
    const bool taking =
        GamePlayState.IsRestartBeingTaken() && IsPeopleTaker(team, taker) && !HeadlessInput::HasFile(team, taker);
    const int32_t pressAt = CGamePlay::c_iHumanTakerFrames - c_iPressAfterFrames;
    const int32_t countdown = GamePlayState.RestartCountdown();
    if (taking && countdown == pressAt && !HeadlessInput::IsButtonDown(team, taker, 0)) SetButton(team, taker, true);
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            if (HeadlessInput::HasFile(t, p) || !HeadlessInput::IsButtonDown(t, p, 0)) continue;
            if (taking && t == team && p == taker && countdown > pressAt - c_iChargeFrames) continue;
            SetButton(t, p, false);
        }
}

// The shoot-out's kicker, a person without a file, aims with the mouse: he
// turns his aim to the spot and stretches it there a little every frame.
void AimKick() {
    const int32_t state = PenaltyShootout.CurrentState();
    if (state != CPenaltyShootout::eState_LetStrikerTunePosition && state != CPenaltyShootout::eState_CountDown) return;
    const int32_t team = PenaltyShootout.CurrentKickingTeam() == 1 ? 1 : 0;
    const int32_t kicker = PenaltyShootout.CurrentKicker();
    if (!IsPeopleTaker(team, kicker) || HeadlessInput::HasFile(team, kicker)) return;
    const QvVec3 spot = KickSpot();
    const QvVec3& pos = PlayerAnim.Pos(team, kicker);
    const float turn = WrapFacingAngle(FacingAngleTowards(pos, spot) - AimWidget.FacingAngle(team, kicker));
    const float dx = spot.x - pos.x, dy = spot.y - pos.y;
    const float reach = QvSqrt(dx * dx + dy * dy) - AimWidget.DistToTarget(team, kicker);
    HeadlessInput::SEvent e;
    e.eKind = HeadlessInput::SEvent::eKind_Mouse;
    e.iA = (int32_t)(turn * c_fAimMouseGain);
    e.iB = -(int32_t)(reach * c_fReachMouseGain); // the mouse pushed forward reaches further
    if (e.iA != 0 || e.iB != 0) HeadlessInput::PressNextFrame(team, kicker, e);
}

void ReportKicks() {
    if (Replay.IsResimulating() || !PenaltyShootout.IsActive()) return;
    const int32_t state = PenaltyShootout.CurrentState();
    const int32_t kicking = PenaltyShootout.CurrentKickingTeam() == 1 ? 1 : 0;
    if (state == CPenaltyShootout::eState_TakePenalty && s.Match.iLastShootoutState != state) {
        s.Match.aiGoalsAtKick[0] = MatchScore.m_Teams[0].m_iGoals;
        s.Match.aiGoalsAtKick[1] = MatchScore.m_Teams[1].m_iGoals;
    }
    if (s.Match.iLastShootoutState == CPenaltyShootout::eState_TakePenalty && state != s.Match.iLastShootoutState) {
        ++s.Match.iKicks;
        const bool scored = MatchScore.m_Teams[kicking].m_iGoals > s.Match.aiGoalsAtKick[kicking];
        // Seen before the next frame: the frame that settled it is the last one.
        if (s.Options.pOut)
            std::fprintf(s.Options.pOut, "frame %d: penalty %d%s, team %d player %d against player %d: %s, %d-%d\n",
                         FrameNumber - 1, s.Match.iKicks, PenaltyShootout.IsInSuddenDeath() ? " (sudden death)" : "",
                         kicking, PenaltyShootout.CurrentKicker(), PenaltyShootout.CurrentGoalkeeper(),
                         scored ? "scored" : "missed", MatchScore.m_Teams[0].m_iGoals, MatchScore.m_Teams[1].m_iGoals);
    }
    s.Match.iLastShootoutState = state;
}

bool ParseHumans(const char* text, int32_t& value) {
    int64_t v = 0;
    if (!ParseOptionInt(text, 1, 4, v)) return false;
    value = (int32_t)v;
    return true;
}

char ResultMark(int32_t result) {
    switch (result) {
    case ePenaltySlot_Scored: return 'o';
    case ePenaltySlot_Missed: return 'x';
    case ePenaltySlot_Taking: return '?';
    case ePenaltySlot_ToTake: return '.';
    default: return '-';
    }
}

} // namespace

bool TakeOptions(int& argc, char** argv, SOptions& options, std::string& error) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--force-draw") == 0) {
            options.bForceDraw = true;
        } else if (std::strcmp(argv[i], "--humans") == 0) {
            if (!ParseHumans(i + 1 < argc ? argv[i + 1] : nullptr, options.iHumansPerTeam)) {
                error = "--humans needs a number from 1 to 4";
                return false;
            }
            ++i;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    // A shoot-out needs a person on each side, else it is forfeited.
    if (options.bForceDraw && options.iHumansPerTeam == 0) options.iHumansPerTeam = 1;
    return true;
}

const char* Usage() {
    return "  --humans N           people play outfield players 4, 3, ... of each team (1 to 4)\n"
           "  --force-draw         no goals are given until a penalty shoot-out decides the match\n";
}

bool IsActive(const SOptions& options) {
    return options.iHumansPerTeam > 0 || options.bForceDraw || !options.aInputSlots.empty();
}

void Install(const SOptions& options) {
    s = SState();
    s.Options = options;
    if (!IsActive(options)) return;
    s.bInstalled = true;
    Game.AddResetHook(ResetMatchState, nullptr);
    ParticipantServices.SetUpHumanSlots = ClaimSlots;
    ParticipantServices.pHumanSlotsContext = nullptr;
    PenaltyShootoutServices.TuneKicker = TuneKicker;
}

void Uninstall() {
    if (s.bInstalled) {
        Game.RemoveResetHook(ResetMatchState, nullptr);
        ParticipantServices.SetUpHumanSlots = nullptr;
        PenaltyShootoutServices.TuneKicker = nullptr;
    }
    s = SState();
}

bool ClaimsSlot(const SOptions& options, int32_t team, int32_t player) {
    if (team < 0 || team > 1 || player < 0 || player > 4) return false;
    if (player > 4 - options.iHumansPerTeam) return true;
    for (const auto& [t, p] : options.aInputSlots)
        if (t == team && p == player) return true;
    // A person who took his keeper plays him.
    const int32_t holder = PlayerSwitch.PlayerControllingGK(team);
    return player == 0 && holder > 0 && ClaimsSlot(options, team, holder);
}

void BeforeFrame() {
    if (!s.bInstalled) return;
    PressButtons();
    if (GameState.State == eGameState_Penalties) AimKick();
    ReportKicks();
}

void PrintShootoutResult(std::FILE* out) {
    if (!out || !PenaltyShootout.IsActive()) return;
    std::fprintf(out, "result board%s:", PenaltyShootout.IsInSuddenDeath() ? " (sudden death)" : "");
    for (int32_t t = 0; t < 2; ++t) {
        std::fprintf(out, " team %d [", t);
        for (int32_t e = 0; e < CPenaltiesOverlayState::c_iNumSlots; ++e)
            std::fprintf(out, " %c", ResultMark(PenaltiesOverlayState.Slot(t, e)));
        std::fprintf(out, " ]");
    }
    const int32_t home = MatchScore.m_Teams[0].m_iGoals;
    const int32_t away = MatchScore.m_Teams[1].m_iGoals;
    std::fprintf(out, "\nshoot-out: %d kicks, %s, ", s.Match.iKicks, PenaltyShootout.GetCurrentStateName());
    if (home == away)
        std::fprintf(out, "no winner, %d-%d\n", home, away);
    else
        std::fprintf(out, "winner team %d, %d-%d\n", home > away ? 0 : 1, home, away);
}

} // namespace ScriptedHumans
