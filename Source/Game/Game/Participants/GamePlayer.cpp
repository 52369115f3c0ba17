/*
 * Fills the five slots of each of two teams with keepers, bots, dummies, the local human or
 * nobody, and logs a match's start and end. The SetPlayerAs methods go through FillSlot, which
 * puts a slot on neutral defaults, and then add what their kind needs. The kind stored in
 * PlayerIncarnation is what SetPresenceFromKinds and HandBotsToAI later work from. One stopwatch
 * measures loading up to LogMatchEntry and then play up to LogMatchExit, so the calls must come in
 * that order.
 */
#include "Game/Game/Participants/GamePlayer.h"

#include <cstdio>

#include "AI/TeamAI/ZentroAI.h"
#include "Control/HumanControl/HumanControl.h"
#include "Game/Game/Participants/ParticipantServices.h"
#include "MatchCore/MatchState/GameMode.h"
#include "MatchCore/MatchState/GameState.h"
#include "Player/MyPlayerAvatar.h"
#include "Player/Player.h"
#include "PlayerRecords/PlayerAbilities.h"
#include "Player/PlayerAttribs.h"
#include "Player/PlayerIncarnation.h"
#include "MatchCore/MatchState/PlayerSlotIndex.h"

CGamePlayer GamePlayer;

namespace {

constexpr const char* c_szFile = "Source\\Game\\GamePlayer";
constexpr double c_dMinSecondsForConnectionQuality = 20.0;
// Passed on as a figure in the connection-quality values; it sets no rate in this code.
constexpr double c_dPingFrequency = 500.0;

bool CheckSlot(int32_t team, int32_t player, const char* op) { return IsPlayerSlotInRange(team, player, op, c_szFile); }

// When no ReportEvent hook is set, the text is silently dropped.
void Report(const char* category, const char* text) {
    if (ParticipantServices.ReportEvent) ParticipantServices.ReportEvent(category, text, 0);
}

// The result is printed with %s, where a null pointer would be undefined behaviour, so null
// becomes an empty string.
const char* Text(const CSeam<const char*()>& entry) {
    const char* t = entry();
    return t ? t : "";
}

bool Ask(const CSeam<bool()>& entry) { return entry(); }

} // namespace

void SMatchStatistics::Reset() {
    uFramesInPlay = 0;
    Ping.Reset();
    Rollback.Reset();
    Rollback.SetFrames(0);
    SimulationTime.Reset();
}

// A string that is not found leaves the present name in place. The pointer is kept rather than the
// text, so what findString returns must live as long as the names are in use.
void CGamePlayer::LoadTextIDs(const char16_t* (*findString)(const char* key)) {
    if (!findString) return;
    if (const char16_t* t = findString("PNTKEEP")) m_pszKeeperName = t;
    if (const char16_t* t = findString("PNTBOT")) m_pszBotName = t;
}

// Puts a slot on a common base: no user id (-1), no power-ups and the default avatar. False means
// the slot is out of range and nothing was changed, so callers with more to set must stop there.
bool CGamePlayer::FillSlot(int32_t team, int32_t player, int32_t kind, const char16_t* name, const char* op) {
    if (!CheckSlot(team, player, op)) return false;
    MultiHumanControl.ResetPlayerController(team, player, true);
    PlayerIncarnation.Set(team, player, kind);
    // IsJoined is left alone here; SetPresenceFromKinds is what derives both flags.
    PlayerSlot(team, player).IsActive = kind != ePlayerIncarnation_None;
    PlayerAttribs.SetPlayerName(team, player, name);
    PlayerAttribs.SetPlayerId(team, player, -1);
    PlayerAttribs.SetPowerUpsUnlocked(team, player, false, false, false, false, false);
    PlayerAttribs.SetPlayerAvatarUniqueItemIDData(team, player,
                                                  CPlayerAttribs::DefaultRecord().PlayerAvatarUniqueItemIDData);
    // Keepers get no base values; SetPlayerAsKeeper sets their level through SetGoalkeeperLevel
    // instead.
    if (kind != ePlayerIncarnation_Keeper) PlayerAbilities.SetInGamePlayerValuesToBase(team, player);
    return true;
}

void CGamePlayer::SetPlayerAsNone(int32_t team, int32_t player) {
    FillSlot(team, player, ePlayerIncarnation_None, u"", "CGamePlayer::SetPlayerAsNone");
}

void CGamePlayer::SetPlayerAsKeeper(int32_t team, int32_t player) {
    if (!FillSlot(team, player, ePlayerIncarnation_Keeper, m_pszKeeperName, "CGamePlayer::SetPlayerAsKeeper")) return;
    if (ParticipantServices.SetGoalkeeperLevel) ParticipantServices.SetGoalkeeperLevel(team, GameRules.KDT);
}

void CGamePlayer::SetPlayerAsBot(int32_t team, int32_t player) {
    if (!FillSlot(team, player, ePlayerIncarnation_Bot, m_pszBotName, "CGamePlayer::SetPlayerAsBot")) return;
    // Must follow FillSlot, which would otherwise put the default avatar back over the bot's own.
    PlayerAttribs.SetPlayerAvatarUniqueItemIDData(team, player, MyPlayerAvatar.BotAvatar(team, player));
}

void CGamePlayer::SetPlayerAsDummy(int32_t team, int32_t player) {
    FillSlot(team, player, ePlayerIncarnation_Dummy, u"Dummy", "CGamePlayer::SetPlayerAsDummy");
}

void CGamePlayer::SetPlayerAsBotOrNoneByRules(int32_t team, int32_t player) {
    if (GameRules.IB)
        SetPlayerAsBot(team, player);
    else
        SetPlayerAsNone(team, player);
}

// The slot is the one local control points at. Without a local user it still becomes a controlled
// human slot, but keeps FillSlot's defaults: empty name, id -1, no power-ups and base abilities.
void CGamePlayer::SetPlayerAsHuman() {
    const int32_t team = LocalHumanControl.LocalTeam();
    const int32_t player = LocalHumanControl.LocalPlayer();
    const SLocalUser* user = ParticipantServices.LocalUser ? ParticipantServices.LocalUser() : nullptr;
    if (!FillSlot(team, player, ePlayerIncarnation_Human, user ? user->szName : u"", "CGamePlayer::SetPlayerAsHuman"))
        return;
    // These come after FillSlot because it resets the slot's controller.
    MultiHumanControl.SetAllocationNumber(team, player, 1);
    MultiHumanControl.SetIsControlled(team, player, true);
    if (!user) return;
    PlayerAttribs.SetPlayerId(team, player, user->iUserId);
    bool powerUps[5];
    user->PowerUps(powerUps);
    PlayerAttribs.SetPowerUpsUnlocked(team, player, powerUps[0], powerUps[1], powerUps[2], powerUps[3], powerUps[4]);
    PlayerAttribs.SetPlayerAvatarUniqueItemIDData(team, player, user->auAvatarItemIds);
    CPlayerAbilities::Values abilities;
    GetLocalPlayerAbilityValues(abilities);
    // Replaces the base values that FillSlot gave the slot.
    PlayerAbilities.SetInGamePlayerValues(team, player, abilities);
}

// Slot 0 of each team is the keeper and slots 1 to 4 are bots, whatever the rules say.
void CGamePlayer::SetDefaultSlots() {
    for (int32_t t = 0; t < 2; ++t) {
        SetPlayerAsKeeper(t, 0);
        for (int32_t p = 1; p < 5; ++p) SetPlayerAsBot(t, p);
    }
}

// Same layout as SetDefaultSlots, but slots 1 to 4 are left empty when GameRules.IB is off.
void CGamePlayer::SetDefaultSlotsByRules() {
    for (int32_t t = 0; t < 2; ++t) {
        SetPlayerAsKeeper(t, 0);
        for (int32_t p = 1; p < 5; ++p) SetPlayerAsBotOrNoneByRules(t, p);
    }
}

// The choice of slots is left wholly to the hook; without one the slots stay as they are.
void CGamePlayer::SetUpHumanSlots() {
    if (ParticipantServices.SetUpHumanSlots)
        ParticipantServices.SetUpHumanSlots(ParticipantServices.pHumanSlotsContext);
}

// Rebuilds both flags from the kind: an empty slot is neither active nor joined, a bot is active
// but not joined, and a keeper, human or dummy is both. Run over a restored replay start, it would
// mark keepers joined even where the recording had them not joined.
void CGamePlayer::SetPresenceFromKinds() {
    for (int32_t t = 0; t < 2; ++t) {
        for (int32_t p = 0; p < 5; ++p) {
            const int32_t kind = PlayerIncarnation.Get(t, p);
            CPlayer& slot = PlayerSlot(t, p);
            slot.IsActive = kind != ePlayerIncarnation_None;
            slot.IsJoined = kind != ePlayerIncarnation_None && kind != ePlayerIncarnation_Bot;
        }
    }
}

// Needs the kinds and IsActive to be set already: a bot whose slot is not active is passed over.
void CGamePlayer::HandBotsToAI() {
    for (int32_t t = 0; t < 2; ++t)
        for (int32_t p = 0; p < 5; ++p)
            if (PlayerSlot(t, p).IsActive && PlayerIncarnation.Get(t, p) == ePlayerIncarnation_Bot)
                ZentroAI.SetPlayerToBeAIControlled(t, p);
}

// Begins the loading span that LogMatchEntry reports as GameLoadTime.
void CGamePlayer::StartMatchLoadStopWatch() { m_StopWatch.Start(); }

void CGamePlayer::LogMatchEntry() {
    if (ParticipantServices.StoreLocalPlayerPoints) ParticipantServices.StoreLocalPlayerPoints();
    char text[256];
    // The stopwatch counts milliseconds, so 12340 is logged as 12.34s.
    std::snprintf(text, sizeof(text), "GameLoadTime = %.2fs", m_StopWatch.GetElapsed() / 1000.0);
    Report("Timers", text);
    if (GameMode == eGameMode_OnlineMatch) {
        if (Ask(ParticipantServices.IsLateJoiner))
            std::snprintf(text, sizeof(text), "Entered Game LATE%s, %s", Text(ParticipantServices.RoleDescription),
                          Text(ParticipantServices.HostStatusName));
        else
            std::snprintf(text, sizeof(text), "Entered Game%s", Text(ParticipantServices.RoleDescription));
        Report("Play", text);
    } else {
        Report("Play", GameMode == eGameMode_ReplayPlayback ? "Started Game Replay" : "Started Bootcamp Training");
    }
    // Restarted only after the loading time has been logged; from here the watch measures play.
    // The statistics are cleared with it, so the figures read at exit cover the same span as the
    // seconds played.
    m_StopWatch.Start();
    m_Statistics.Reset();
}

void CGamePlayer::LogMatchExit() {
    const double seconds = m_StopWatch.GetElapsed() / 1000.0;
    const bool online = GameMode == eGameMode_OnlineMatch;
    char text[256];
    if (online) {
        std::snprintf(text, sizeof(text), "Exiting Game as %s. Played for %.2fs",
                      Text(ParticipantServices.RoleDescription), seconds);
        Report("Play", text);
    } else {
        Report("Play", GameMode == eGameMode_ReplayPlayback ? "Ended Replay" : "Ended single player game");
    }
    const bool spectating = Ask(ParticipantServices.IsSpectating);
    // Spectators get no level-up check.
    if (!spectating && ParticipantServices.CheckForLevelUp) ParticipantServices.CheckForLevelUp();

    // Values are queued only for an online match of more than 20 seconds; exactly 20.0 is not
    // enough. The host is left out unless the game runs on a dedicated server, in which case its
    // role does not matter.
    if (online && seconds > c_dMinSecondsForConnectionQuality &&
        (Ask(ParticipantServices.IsDedicatedServerGame) || !Ask(ParticipantServices.IsHost)) &&
        ParticipantServices.QueueConnectionQuality) {
        const SLocalUser* user = ParticipantServices.LocalUser ? ParticipantServices.LocalUser() : nullptr;
        const SMatchStatistics& s = m_Statistics;
        // The receiver gets bare doubles and a count of 18, so position alone tells what a value
        // is: adding, removing or moving one changes the meaning of the rest. A missing user or
        // host id is given as -1 and a missing game id as 0.
        const double values[] = {
            ParticipantServices.GameId ? (double)ParticipantServices.GameId() : 0.0,
            user ? (double)user->iUserId : -1.0,
            ParticipantServices.HostUserId ? (double)ParticipantServices.HostUserId() : -1.0,
            c_dPingFrequency,
            (double)s.Ping.GetMinimum(),
            (double)s.Ping.GetMaximum(),
            s.Ping.GetMean(),
            s.Ping.GetStandardDeviation(),
            (double)s.Rollback.GetCount(),
            (double)s.Rollback.GetMaximum(),
            s.Rollback.GetMean(),
            seconds,
            s.Rollback.GetSamplePercentage(),
            (double)s.SimulationTime.GetMinimum(),
            (double)s.SimulationTime.GetMaximum(),
            s.SimulationTime.GetMean(),
            0.0, // late joins
            Ask(ParticipantServices.IsDedicatedServerGame) ? 1.0 : 0.0,
        };
        // The array lives on this method's stack, so its pointer is good only until the method
        // returns.
        ParticipantServices.QueueConnectionQuality(values, (int32_t)(sizeof(values) / sizeof(values[0])));
    }
    // Runs for each kind of match and for spectators too, after the values have been queued.
    if (ParticipantServices.AdvertisingMatchEnd) ParticipantServices.AdvertisingMatchEnd();
}
