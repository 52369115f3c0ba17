/*
 * Switches power-ups on for whole matches through three connections to the game: a reset hook, the
 * slot set-up service and the power-up event sink, which work on one static state. Install makes
 * the connections and Uninstall undoes them. In between, each reset clears the counts, events
 * raise them, and BeforeFrame keeps the latest checksum. PrintSummary reports both, so it must run
 * before the next match's reset.
 */
#include "PowerUpMatch.h"

#include <cstring>

#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Game.h"
#include "MatchCore/MatchState/GameState.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "Player/PlayerAttribs.h"
#include "Game/Game/PowerUpEffects/PowerUpGame.h"
#include "Game/Game/PowerUps/PowerUps.h"

namespace PowerUpMatch {

namespace {

struct SState {
    SOptions Options;
    bool bInstalled = false;
    bool bTrace = false;
    std::FILE* pOut = nullptr;
    void (*pfnPreviousSlots)(void*) = nullptr;
    void* pPreviousSlotsContext = nullptr;
    // Of the current match.
    int32_t aiCounts[4] = {};
    // Taken before a frame is simulated, so it describes the power-ups at the start of the last
    // frame sampled, not after it.
    uint32_t uLastCrc = 0;
};

SState s;

// Every whole-match reset starts the counts afresh.
void ResetMatchState(void*) {
    for (int32_t& n : s.aiCounts) n = 0;
    s.uLastCrc = 0;
}


void Trace(const SPowerUpEvent& e, void*) {
    // The event type is the index into the counts. Counting comes before the trace test, so the
    // summary has its figures without --trace as well.
    if (e.iType >= 0 && e.iType < 4) ++s.aiCounts[e.iType];
    if (!s.bTrace || !s.pOut) return;
    const char* kind = GetPowerUpKindName(e.iKind);
    switch (e.iType) {
    case SPowerUpEvent::eDrop:
        std::fprintf(s.pOut, "frame %d: power-up %d %s dropped at (%.1f, %.1f)\n", e.iFrame, e.iIndex, kind, e.vPos.x,
                     e.vPos.y);
        break;
    case SPowerUpEvent::eCollect:
        std::fprintf(s.pOut, "frame %d: power-up %d %s collected by team %d player %d\n", e.iFrame, e.iIndex, kind,
                     e.iTeam, e.iPlayer);
        break;
    case SPowerUpEvent::eUse:
        std::fprintf(s.pOut, "frame %d: power-up %d %s used by team %d player %d: %s\n", e.iFrame, e.iIndex, kind,
                     e.iTeam, e.iPlayer, e.pszWhat);
        break;
    case SPowerUpEvent::eExpire:
        // Only an expiry with both a team and a player is told by its slot; if either is negative,
        // the line gives the position instead.
        if (e.iTeam >= 0 && e.iPlayer >= 0)
            std::fprintf(s.pOut, "frame %d: power-up %d %s %s (team %d player %d)\n", e.iFrame, e.iIndex, kind,
                         e.pszWhat, e.iTeam, e.iPlayer);
        else
            std::fprintf(s.pOut, "frame %d: power-up %d %s %s at (%.1f, %.1f)\n", e.iFrame, e.iIndex, kind, e.pszWhat,
                         e.vPos.x, e.vPos.y);
        break;
    default: break;
    }
}

// After every match reset: power-ups on and the slots' unlocked kinds.
void SetUpSlots(void*) {
    // The replaced service runs first, so that the flags written below are the ones that stand.
    if (s.pfnPreviousSlots) s.pfnPreviousSlots(s.pPreviousSlotsContext);
    GameRules.IPU = 1;
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p) {
            // Written into the record, as this match locks kinds per slot.
            SPlayerAttribsRecord* r = PlayerAttribs.Record(t, p);
            // Locked kinds are written as 0, not skipped, so no flag from an earlier set-up
            // survives.
            for (int32_t k = 0; k < CPlayerAttribs::c_iNumPowerUps; ++k)
                *r->PowerUpFlag(k) = IsUnlockedInPowerUpMatch(t, p, k) ? 1 : 0;
        }
}

// The phases in which the match is played. After them the pitch ends are
// those of the last half until a rollback recomputes them from the phase, so
// the shields' rest places (and only they) may differ between two runs.
bool IsPlayingPhase(int32_t phase) {
    return phase == eGameState_FirstHalf || phase == eGameState_SecondHalf || phase == eGameState_ExtraTimeFirstHalf ||
           phase == eGameState_ExtraTimeSecondHalf || phase == eGameState_Penalties;
}

} // namespace

bool IsUnlockedInPowerUpMatch(int32_t team, int32_t player, int32_t kind) {
    if (team < 0 || team > 1 || player < 1 || player > 4) return false; // keepers collect nothing
    if (kind == CPlayerAttribs::c_iNumPowerUps - 1) return LocalHumanControl.IsControlled(team, player);
    // Each slot lacks the kind given by this remainder, so that locked kinds occur too. Team 0
    // player 2 and team 1 player 1 both sum to 2 and share the same one. The last kind never gets
    // here, as the line above decides it.
    return kind != (team + player) % ePowerUpKind_NumberOf;
}

void BeforeFrame() {
    // Outside the playing phases the last value is left standing, which keeps the shields' rest
    // places after the end out of the summary.
    if (s.bInstalled && IsPlayingPhase(GameState.State)) s.uLastCrc = PowerUpStateChecksum();
}

// Removes its own option from argv in place, so a later parser never meets it: "prog --powerups
// --trace" becomes "prog --trace" with argc 2. It never fails and leaves the error text alone.
bool TakeOptions(int& argc, char** argv, SOptions& options, std::string&) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--powerups") == 0)
            options.bPowerUps = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    // Keeps the list null-terminated. With nothing removed this writes at the old argc, so the
    // array needs room for argc + 1 pointers.
    argv[argc] = nullptr;
    return true;
}

const char* Usage() {
    return "  --powerups           power-ups drop and are collected and spent (with --trace: one line each)\n";
}

void Install(const SOptions& options, bool trace, std::FILE* out) {
    // Must come before the service is saved below: on a second Install, SetUpSlots would otherwise
    // be stored as its own predecessor and call itself without end.
    Uninstall();
    s = SState();
    s.Options = options;
    // The options are kept even when nothing is installed, since PrintSummary goes by them.
    if (!options.bPowerUps) return;
    s.bInstalled = true;
    Game.AddResetHook(ResetMatchState, nullptr);
    s.bTrace = trace;
    s.pOut = out;
    s.pfnPreviousSlots = ParticipantServices.SetUpHumanSlots.Get();
    s.pPreviousSlotsContext = ParticipantServices.pHumanSlotsContext;
    ParticipantServices.SetUpHumanSlots = SetUpSlots;
    ParticipantServices.pHumanSlotsContext = nullptr;
    PowerUps.SetEventSink(Trace, nullptr);
}

// Writes the saved service over whatever is set now, so anyone who replaced it after Install must
// put theirs back first. Counts, checksum and options stay, so the summary can still be printed
// afterwards.
void Uninstall() {
    if (!s.bInstalled) return;
    Game.RemoveResetHook(ResetMatchState, nullptr);
    ParticipantServices.SetUpHumanSlots = s.pfnPreviousSlots;
    ParticipantServices.pHumanSlotsContext = s.pPreviousSlotsContext;
    PowerUps.SetEventSink(nullptr, nullptr);
    s.bInstalled = false;
}

void PrintSummary(std::FILE* out) {
    if (!s.Options.bPowerUps || !out) return;
    std::fprintf(out, "power-ups: %d drops, %d collections, %d uses, %d expiries, power-up crc %08x\n",
                 s.aiCounts[SPowerUpEvent::eDrop], s.aiCounts[SPowerUpEvent::eCollect], s.aiCounts[SPowerUpEvent::eUse],
                 s.aiCounts[SPowerUpEvent::eExpire], s.uLastCrc);
}

} // namespace PowerUpMatch
